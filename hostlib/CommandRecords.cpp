#include "hostlib/CommandRecords.h"

#include <algorithm>
#include <array>
#include <iterator>

#include "hostlib/CommandTable.h"
#include "hostlib/HostText.h"

namespace {

struct SNames {
  const char* chinese;
  const char* english;
  const char* function;
};
const SNames kNames[] = {
#include "hostlib/CommandNames.inc"
};
static_assert(std::size(kNames) == kCommandCount);

constexpr int16_t kMemberCategory = -1;
constexpr uint16_t kStateCommand = 0x8000;
constexpr uint16_t kStateFlag4 = 0x8004;
constexpr uint16_t kStateReturnsArray = 0x8040;
constexpr int kArrayCommand = 233;
constexpr int kFlag4Commands[] = {32, 66, 77, 206, 211, 212, 223, 224, 225, 232, 276, 279};
// Commands of grade 2, as ranges; all others are grade 1.
constexpr std::pair<int, int> kGrade2[] = {{7, 8},     {70, 123},  {125, 134}, {138, 138},
                                           {259, 277}, {281, 281}, {283, 284}};
const char kEmpty[] = "";

SArgInfo g_openFileArgs[] = {
    {"文件名", kEmpty, 0, kHostTypeText, 0, 0},
    {"密码", kEmpty, 0, kHostTypeText, 0, kArgOptional},
    {"是否显示打开文件对话框", kEmpty, 0, kHostTypeLogical, 1, kArgHasDefault | kArgOptional},
    {"是否显示密码对话框", kEmpty, 0, kHostTypeLogical, 1, kArgHasDefault | kArgOptional},
};
SArgInfo g_fileNameArgs[] = {{"文件名", kEmpty, 0, kHostTypeText, 0, 0}};
const char kAnonymous[] = "anonymous";
SArgInfo g_ftpArgs[] = {
    {"FTP服务器地址", kEmpty, 0, kHostTypeText, 0, 0},
    {"用户名", kEmpty, 0, kHostTypeText, reinterpret_cast<intptr_t>(kAnonymous), kArgHasDefault | kArgOptional},
    {"密码", kEmpty, 0, kHostTypeText, 0, kArgOptional},
    {"文件名", kEmpty, 0, kHostTypeText, 0, 0},
};
SArgInfo g_fileBytesArgs[] = {{"文件内容", kEmpty, 0, kHostTypeBytes, 0, 0}};
SArgInfo g_modifiedArgs[] = {{"是否已修改", kEmpty, 0, kHostTypeLogical, 0, 0}};
SArgInfo g_protectTypeArgs[] = {{"保护类型", kEmpty, 0, kHostTypeInt, 0, 0}};
SArgInfo g_landscapeArgs[] = {{"是否置为横向", kEmpty, 0, kHostTypeLogical, 1, kArgHasDefault}};
SArgInfo g_scaleArgs[] = {{"显示比例", kEmpty, 0, kHostTypeInt, 0, 0}};
SArgInfo g_printArgs[] = {{"是否设置打印参数", kEmpty, 0, kHostTypeLogical, 0, kArgHasDefault | kArgOptional}};

// What the built commands declare: their result and arguments.
struct SDeclared {
  int command;
  uint32_t result;
  SArgInfo* args;
  int argCount;
};
const SDeclared kDeclared[] = {
    {0, kHostTypeLogical, g_openFileArgs, int(std::size(g_openFileArgs))},
    {1, kHostTypeLogical, g_fileNameArgs, 1},
    {3, kHostTypeNone, g_fileNameArgs, 1},
    {4, kHostTypeLogical, g_fileNameArgs, 1},
    {5, kHostTypeLogical, g_ftpArgs, int(std::size(g_ftpArgs))},
    {6, kHostTypeText, g_fileNameArgs, 1},
    {7, kHostTypeBytes, nullptr, 0},
    {8, kHostTypeText, g_fileBytesArgs, 1},
    {11, kHostTypeNone, g_modifiedArgs, 1},
    {12, kHostTypeLogical, nullptr, 0},
    {13, kHostTypeText, nullptr, 0},
    {25, kHostTypeLogical, nullptr, 0},
    // The interface getters answer the interface types 1 to 5.
    {26, LibraryTypeWord(1), nullptr, 0},
    {52, kHostTypeLogical, g_protectTypeArgs, 1},
    {53, LibraryTypeWord(2), nullptr, 0},
    {70, LibraryTypeWord(3), nullptr, 0},
    {138, LibraryTypeWord(4), nullptr, 0},
    {259, LibraryTypeWord(5), nullptr, 0},
    {242, kHostTypeInt, nullptr, 0},
    {243, kHostTypeNone, g_scaleArgs, 1},
    {273, kHostTypeNone, g_printArgs, 1},
    {276, kHostTypeNone, g_landscapeArgs, 1},
};

template <size_t N>
void ConvertArgNames(SArgInfo (&args)[N]) {
  for (SArgInfo& arg : args) arg.m_szName = ToHostText(arg.m_szName);
}

int16_t GradeOf(int command) {
  for (const auto& [first, last] : kGrade2)
    if (command >= first && command <= last) return 2;
  return 1;
}

uint16_t StateOf(int command) {
  if (command == kArrayCommand) return kStateReturnsArray;
  return std::ranges::find(kFlag4Commands, command) != std::end(kFlag4Commands) ? kStateFlag4 : kStateCommand;
}

std::array<SCmdInfo, kCommandCount> MakeRecords() {
  // Argument records are shared between commands: each array once.
  ConvertArgNames(g_openFileArgs);
  ConvertArgNames(g_fileNameArgs);
  ConvertArgNames(g_ftpArgs);
  ConvertArgNames(g_fileBytesArgs);
  ConvertArgNames(g_modifiedArgs);
  ConvertArgNames(g_protectTypeArgs);
  ConvertArgNames(g_landscapeArgs);
  ConvertArgNames(g_scaleArgs);
  ConvertArgNames(g_printArgs);
  std::array<SCmdInfo, kCommandCount> records{};
  for (int n = 0; n < kCommandCount; ++n) {
    SCmdInfo& r = records[size_t(n)];
    r.m_szName = ToHostText(kNames[n].chinese);
    r.m_szEgName = ToHostText(kNames[n].english);
    r.m_szExplain = kEmpty;
    r.m_shtCategory = kMemberCategory;
    r.m_wState = StateOf(n);
    r.m_shtGrade = GradeOf(n);
  }
  for (const SDeclared& d : kDeclared) {
    SCmdInfo& r = records[size_t(d.command)];
    r.m_dtRetType = d.result;
    r.m_nArgCount = d.argCount;
    r.m_pArgInfo = d.args;
  }
  return records;
}

}  // namespace

const CHostBuffer& CommandNameList() {
  static const CHostBuffer list = [] {
    CHostBuffer names;
    for (const SNames& n : kNames) names.AppendAddress(n.function);
    return names;
  }();
  return list;
}

const SCmdInfo* CommandRecords() {
  static const std::array<SCmdInfo, kCommandCount> records = MakeRecords();
  return records.data();
}
