// The host's side of a call against a small library made here: values laid
// out by the command's records, defaults and omissions, variables passed by
// reference, results read by their declared type, and refusals.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "korvel/GbText.h"
#include "korvel/HostCall.h"
#include "korvel/HostServices.h"
#include "korvel/SupportLibrary.h"

namespace {

// What the last command saw: each argument's type word and value, and the
// texts, which live only as long as the call.
std::vector<SHostArg> g_seen;
std::vector<std::string> g_seenTexts;

void Remember(int32_t count, SHostArg* args) {
  g_seen.assign(args, args + count);
  g_seenTexts.clear();
  for (const SHostArg& arg : g_seen)
    g_seenTexts.emplace_back(arg.m_dtDataType == kHostTypeText && arg.m_pText != nullptr ? arg.m_pText : "");
}

void* Alloc(size_t size) { return reinterpret_cast<void*>(CHostServices::Notify(kHostAlloc, intptr_t(size), 0)); }

// 0: echoes its text argument upper-cased in host memory.
void EchoText(SHostArg* result, int32_t count, SHostArg* args) {
  Remember(count, args);
  std::string text = count > 1 && args[1].m_pText != nullptr ? args[1].m_pText : "";
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  char* block = static_cast<char*>(Alloc(text.size() + 1));
  std::memcpy(block, text.c_str(), text.size() + 1);
  result->m_pText = block;
}
// 1: a double.
void Half(SHostArg* result, int32_t count, SHostArg* args) {
  Remember(count, args);
  result->m_double = double(args[1].m_int) / 2;
}
// 2: a short whose high bytes hold garbage: only the low sixteen bits count.
void ShortMinusTwo(SHostArg* result, int32_t count, SHostArg* args) {
  Remember(count, args);
  result->m_int = 0x1234fffe;
}
// 3: doubles the caller's variable; an omitted one stays unwritten.
void DoubleVariable(SHostArg*, int32_t count, SHostArg* args) {
  Remember(count, args);
  if (count > 1 && args[1].m_dtDataType != kHostTypeNone) *static_cast<int32_t*>(args[1].m_pBlock) *= 2;
}
// 4: an interface command answering a page margin from the unit's address.
void MarginOf(SHostArg* result, int32_t count, SHostArg* args) {
  Remember(count, args);
  auto* margin = static_cast<SHostPageMargin*>(Alloc(sizeof(SHostPageMargin)));
  *margin = {1, -2, 3, args[1].m_int};
  result->m_pBlock = margin;
}
// 5: a byte set of its font's points and bold flag, and a wild result block
// for command 6, which the host must not read.
void FontBytes(SHostArg* result, int32_t count, SHostArg* args) {
  Remember(count, args);
  const auto* font = static_cast<const SHostFont*>(args[1].m_pBlock);
  auto* block = static_cast<uint8_t*>(Alloc(sizeof(SHostBytesHeader) + 2));
  const SHostBytesHeader header{1, 2};
  std::memcpy(block, &header, sizeof header);
  block[8] = uint8_t(font->m_nPoints);
  block[9] = uint8_t(font->m_bBold);
  result->m_pBlock = block;
}
void WildText(SHostArg* result, int32_t count, SHostArg* args) {
  Remember(count, args);
  static const char kNotHostMemory[] = "stack";
  result->m_pText = kNotHostMemory;
}

// The descriptor's texts are GB2312, as a library's are.
SArgInfo g_textArgs[] = {{"\xce\xc4\xb1\xbe" /* 文本 */, "", 0, kHostTypeText, 0, 0}};
SArgInfo g_numberArgs[] = {{"\xca\xfd" /* 数 */, "", 0, kHostTypeInt, 0, 0}, {"\xbf\xaa\xb9\xd8" /* 开关 */, "", 0, kHostTypeLogical, 1, 3},
                           {"\xc3\xfb" /* 名 */, "", 0, kHostTypeText, 0, kArgOptional}};
SArgInfo g_variableArgs[] = {{"\xb1\xe4\xc1\xbf" /* 变量 */, "", 0, kHostTypeInt, 0, kArgOptional | kArgByReference}};
SArgInfo g_fontArgs[] = {{"\xd7\xd6\xcc\xe5" /* 字体 */, "", 0, kHostTypeCoreFont, 0, 0}};
const char kDefaultText[] = "\xc4\xac\xc8\xcf";  // 默认
SArgInfo g_shortArgs[] = {{"\xb6\xcc" /* 短 */, "", 0, kHostTypeShort, 0, 0},
                          {"\xc8\xb1\xca\xa1" /* 缺省 */, "", 0, kHostTypeText, reinterpret_cast<intptr_t>(kDefaultText), kArgHasDefault}};

SCmdInfo g_commands[] = {
    {"a", "EchoText", "", -1, 0x8000, kHostTypeText, 0, 1, 0, 1, g_textArgs},
    {"b", "Half", "", -1, 0x8000, kHostTypeDouble, 0, 1, 0, 3, g_numberArgs},
    {"c", "ShortMinusTwo", "", -1, 0x8000, kHostTypeShort, 0, 1, 0, 2, g_shortArgs},
    {"d", "DoubleVariable", "", -1, 0x8000, kHostTypeNone, 0, 1, 0, 1, g_variableArgs},
    {"e", "MarginOf", "", -1, 0x8000, LibraryTypeWord(6), 0, 1, 0, 0, nullptr},
    {"f", "FontBytes", "", -1, 0x8000, kHostTypeBytes, 0, 1, 0, 1, g_fontArgs},
    {"g", "WildText", "", -1, 0x8000, kHostTypeText, 0, 1, 0, 0, nullptr},
};
const PFN_HOST_COMMAND g_functions[] = {EchoText, Half, ShortMinusTwo, DoubleVariable, MarginOf, FontBytes, WildText};
const int32_t g_unitMembers[] = {0, 1, 2, 3, 5, 6};
const int32_t g_pageMembers[] = {4};
void* NoInterface(int32_t) { return nullptr; }
SDataTypeInfo g_types[] = {
    {"单元", "Unit", "", 6, g_unitMembers, 0x80000040, 0, 0, nullptr, 0, nullptr, &NoInterface, 0, nullptr},
    {"页面接口", "IPage", "", 1, g_pageMembers, 0x80000000, 0, 0, nullptr, 0, nullptr, nullptr, 0, nullptr},
};
intptr_t NotifyLib(int32_t, intptr_t, intptr_t) { return 0; }
SLibInfo MakeInfo() {
  SLibInfo info{};
  info.m_dwLibFormatVer = kDescriptorFormat;
  info.m_szGuid = kLibraryIdentity;
  info.m_nRqSysMajorVer = 3;
  info.m_nRqSysMinorVer = 8;
  info.m_nRqSysKrnlLibMajorVer = 3;
  info.m_nRqSysKrnlLibMinorVer = 8;
  info.m_nDataTypeCount = 2;
  info.m_pDataType = g_types;
  info.m_nCmdCount = 7;
  info.m_pBeginCmdInfo = g_commands;
  info.m_pCmdsFunc = g_functions;
  info.m_pfnNotify = &NotifyLib;
  return info;
}
const SLibInfo g_info = MakeInfo();

struct SHostCall : testing::Test {
  void SetUp() override {
    ASSERT_EQ(library.Use(g_info, &CHostServices::Notify), "");
    services.SetCallLog(&log);
    g_seen.clear();
  }
  SHostCallOutcome Call(int command, std::vector<SHostValue>& args) {
    return CallHostCommand({library, services, 7, 3}, command, args);
  }
  CHostServices services;
  CSupportLibrary library;
  std::ostringstream log;
};

TEST_F(SHostCall, ValuesGoOutAsTheRecordsDeclareAndResultsComeBackByTheirType) {
  int unit = 0;
  const SHostInterface page{1, &unit, 7, 3};
  struct SCase {
    int command;
    std::vector<SHostValue> args;
    SHostValue result;
    std::vector<uint32_t> words;  // the type words the library saw, the unit's first
    const char* logged;
  } cases[] = {
      {0, {SHostValue::Text("中文")}, SHostValue::Text("中文"), {1, kHostTypeText}, "call 0 \"中文\" -> \"中文\""},
      {0, {SHostValue::Text("ab")}, SHostValue::Text("AB"), {1, kHostTypeText}, "call 0 \"ab\" -> \"AB\""},
      // The logical's default goes with its word; the optional text with 0.
      {1, {SHostValue::Int(5)}, SHostValue::Double(2.5), {1, kHostTypeInt, kHostTypeLogical, 0}, "call 1 5 -> 2.5"},
      {2, {SHostValue::Int(-7)}, SHostValue::Short(-2), {1, kHostTypeShort, kHostTypeText}, "call 2 -7 -> -2"},
      {3, {SHostValue::Int(21)}, SHostValue::None(), {1, kHostTypeInt}, "call 3 42 -> none"},
      {3, {}, SHostValue::None(), {1, 0}, "call 3 -> none"},
      // An interface command: the interface goes first, its block naming the
      // unit; an argument the records do not declare goes with its own type.
      {4, {SHostValue::Interface(page), SHostValue::Int(9)}, SHostValue::PageMargin({1, -2, 3, 9}),
       {LibraryTypeWord(1), kHostTypeInt}, "call 4 IPage(7.3) 9 -> {1, -2, 3, 9}"},
      {5, {SHostValue::Font({true, false, false, false, 12, "宋体"})}, SHostValue::Bytes({12, 1}),
       {1, kHostTypeCoreFont}, "call 5 {true, false, false, false, 12, \"宋体\"} -> #0c01"},
      // A text outside host memory is never read.
      {6, {}, SHostValue::Text(""), {1}, "call 6 -> \"\""},
  };
  for (SCase& c : cases) {
    log.str("");
    const SHostCallOutcome outcome = Call(c.command, c.args);
    EXPECT_TRUE(outcome.called) << c.command << outcome.refusal;
    EXPECT_EQ(FormatHostValue(outcome.result), FormatHostValue(c.result)) << c.command;
    EXPECT_EQ(outcome.result, c.result) << c.command;
    std::vector<uint32_t> words;
    for (const SHostArg& arg : g_seen) words.push_back(arg.m_dtDataType);
    EXPECT_EQ(words, c.words) << c.command;
    EXPECT_EQ(log.str(), std::string(c.logged) + "\n");
  }
  EXPECT_EQ(services.BlockCount(), 0u);  // every result block copied and given back
}

TEST_F(SHostCall, TheRecordsTheLibrarySeesHoldTheHostsForms) {
  std::vector<SHostValue> args = {SHostValue::Text("中文")};
  Call(0, args);
  ASSERT_EQ(g_seen.size(), 2u);
  const int64_t unit = g_seen[0].m_int64;
  EXPECT_EQ(unit, int64_t(7) | (int64_t(3) << 32));  // window id low, unit id high
  EXPECT_EQ(g_seenTexts[1], "\xd6\xd0\xce\xc4");  // GB2312
  args = {SHostValue::Int(-7)};
  Call(2, args);
  const int64_t shortValue = g_seen[1].m_int64;
  EXPECT_EQ(shortValue, 0xfffffff9);  // four bytes, the upper half zero
  EXPECT_EQ(g_seenTexts[2], kDefaultText);
  args = {SHostValue::Int(8)};
  Call(1, args);
  const int32_t logical = g_seen[2].m_int;
  EXPECT_EQ(logical, 1);  // the logical's default
}

TEST_F(SHostCall, AWrongOrMissingValueIsRefusedAndNothingIsCalled) {
  struct SCase {
    int command;
    std::vector<SHostValue> args;
    const char* refusal;
  } cases[] = {
      {0, {}, "文本 is missing"},
      {0, {SHostValue::Int(1)}, "文本 takes text"},
      {1, {SHostValue::Int(1), SHostValue::Int(1)}, "开关 takes logical"},
      {2, {SHostValue::Int(40000)}, "短 takes short"},
      {4, {SHostValue::Int(1)}, "an interface goes first"},
      {4, {SHostValue::Interface({2, nullptr, 0, 0})}, "command 4 is no member of IWorkSheete"},
      {9, {}, "the library has no command 9"},
  };
  for (SCase& c : cases) {
    g_seen.clear();
    log.str("");
    const SHostCallOutcome outcome = Call(c.command, c.args);
    EXPECT_FALSE(outcome.called) << c.refusal;
    EXPECT_EQ(outcome.refusal, c.refusal);
    EXPECT_TRUE(g_seen.empty()) << c.refusal;
    EXPECT_EQ(log.str().find("refused: "), log.str().find(" -> ") + 4) << log.str();
  }
}

// Every field alike, not only those of the value's kind.
bool AlikeThrough(const SHostValue& a, const SHostValue& b) {
  return a.kind == b.kind && a.number == b.number && a.real == b.real && a.text == b.text && a.bytes == b.bytes &&
         a.texts == b.texts && a.object == b.object && std::memcmp(&a.margin, &b.margin, sizeof a.margin) == 0 &&
         a.font == b.font;
}

// An outcome kept from call to call reads after each call as a fresh one
// of the same call: nothing of the last result, refusal or record stays.
TEST_F(SHostCall, AKeptOutcomeReadsAfterEveryCallAsAFreshOne) {
  int unit = 0;
  const SHostInterface page{1, &unit, 7, 3};
  const std::vector<std::pair<int, std::vector<SHostValue>>> calls = {
      {0, {SHostValue::Text("ab")}},
      {0, {SHostValue::Text("中文")}},
      {1, {SHostValue::Int(5)}},
      {0, {SHostValue::Text("cd")}},
      {0, {SHostValue::Int(1)}},
      {2, {SHostValue::Int(-7)}},
      {4, {SHostValue::Interface(page), SHostValue::Int(9)}},
      {5, {SHostValue::Font({true, false, false, false, 12, "宋体"})}},
      {0, {SHostValue::Text("ef")}},
      {9, {}},
      {3, {SHostValue::Int(21)}},
      {6, {}},
  };
  SHostCallOutcome kept;
  for (const auto& [command, given] : calls) {
    std::vector<SHostValue> freshArgs = given;
    std::vector<SHostValue> keptArgs = given;
    const SHostCallOutcome fresh = Call(command, freshArgs);
    CallHostCommand({library, services, 7, 3}, command, keptArgs, kept);
    EXPECT_EQ(kept.called, fresh.called) << command;
    EXPECT_EQ(kept.refusal, fresh.refusal) << command;
    EXPECT_EQ(kept.record, fresh.record) << command;
    EXPECT_TRUE(AlikeThrough(kept.result, fresh.result)) << command << " " << FormatHostValue(kept.result);
    EXPECT_EQ(keptArgs, freshArgs) << command;
  }
}

// Result texts of every length about the copy's widths, longer and shorter
// by turns, read into one kept outcome: each comes back whole, nothing of
// the one before it left.
TEST_F(SHostCall, EveryResultTextComesBackWholeIntoAKeptOutcome) {
  SHostCallOutcome kept;
  size_t first = 0;  // each text starts elsewhere in the alphabet
  for (size_t length : {0, 1, 2, 3, 4, 5, 7, 8, 9, 3, 16, 17, 2, 40, 6, 0, 12}) {
    std::string text;
    for (size_t i = 0; i < length; ++i) text += char('a' + (first + i) % 26);
    first += 7;
    std::vector<SHostValue> args = {SHostValue::Text(text)};
    CallHostCommand({library, services, 7, 3}, 0, args, kept);
    std::string upper = text;
    for (char& c : upper) c = char(c - 'a' + 'A');
    EXPECT_EQ(kept.result, SHostValue::Text(upper)) << length;
  }
}

}  // namespace
