// The work sheet interface as a host drives it, on a document of three
// sheets: commands by their index, names compared without letter case.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "hostlib/CommandTable.h"
#include "model/VexelData.h"
#include "platform/MessageLoop.h"
#include "tests/hostlib/HostArgBuilders.h"
#include "tests/hostlib/TestHost.h"
#include "tests/support/GbText.h"
#include "tests/support/ScopedConfigFolder.h"
#include "view/FrameMessages.h"
#include "view/OFrame.h"

namespace {

enum Command {
  kInsert = 54,
  kNew = 55,
  kDelete = 56,
  kRename = 57,
  kGetCur = 58,
  kSetCur = 59,
  kCopy = 64,
  kPaste = 65,
  kGetCount = 67,
  kGetIndex = 68,
  kGetName = 69,
  kGetCharCount = 215,
};

SHostArg Short(int16_t value) {
  SHostArg arg{};
  arg.m_short = value;
  arg.m_dtDataType = kHostTypeShort;
  return arg;
}

class WorkSheetCommands : public testing::Test {
 protected:
  void SetUp() override {
    unit = host.Create();
    ASSERT_NE(unit, nullptr);
    CMessageLoop::Get().RunPending();
    objPtr = unit;
    doc = unit->GetDocData();
    while (doc->GetWorkFormCount() < 3) {
      ASSERT_FALSE(unit->GetFrame()->InsertWorkForm(SheetPosition::kLast, nullptr).empty());
    }
    const char* names[] = {"One", "Two", "Three"};
    for (int i = 0; i < 3; ++i) doc->RenameWorkForm(i, names[i]);
    ASSERT_EQ(unit->GetFrame()->ActivateWorkForm(0), 1);
  }
  void TearDown() override {
    if (unit != nullptr) unit->DestroyWindow();
  }

  SHostArg Call(int command, std::vector<SHostArg> args = {}) {
    return CallOnInterface(command, objPtr, std::move(args));
  }
  std::vector<std::string> SheetNames() const {
    std::vector<std::string> names;
    for (int i = 0; i < doc->GetWorkFormCount(); ++i) names.push_back(doc->GetWorkFormName(i));
    return names;
  }
  std::string Current() { return ResultText(Call(kGetCur)); }

  CScopedConfigFolder config;
  CTestHost host;
  CUnitWnd* unit = nullptr;
  CVexelData* doc = nullptr;
  void* objPtr = nullptr;
};

using Names = std::vector<std::string>;

TEST_F(WorkSheetCommands, InsertGoesBeforeTheSheetOfTheIndexOrBeforeTheLast) {
  struct SCase {
    int index;
    const char* name;
    bool done;
    Names after;
  };
  const SCase cases[] = {
      {1, "A", true, {"A", "One", "Two", "Three"}},
      {9, "C", true, {"A", "One", "Two", "C", "Three"}},
      {3, "B", true, {"A", "One", "B", "Two", "C", "Three"}},
      {0, "D", false, {"A", "One", "B", "Two", "C", "Three"}},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Call(kInsert, {Short(int16_t(c.index)), Text(c.name)}).m_int, c.done ? 1 : 0);
    EXPECT_EQ(SheetNames(), c.after);
  }
  EXPECT_EQ(Call(kGetCount).m_int, 6);
}

TEST_F(WorkSheetCommands, NamesAreFoundWithoutCaseAndARenameNeverMakesTwoAlike) {
  EXPECT_EQ(Call(kGetIndex, {Text("tWO")}).m_int, 2);
  EXPECT_EQ(Call(kGetIndex, {Text("Four")}).m_int, 0);
  EXPECT_EQ(ResultText(Call(kGetName, {Int(3)})), "Three");
  for (int outside : {0, 4}) EXPECT_EQ(ResultText(Call(kGetName, {Int(outside)})), "") << outside;

  EXPECT_EQ(Call(kRename, {Text("two"), Text(Gb("报告"))}).m_int, 1);
  EXPECT_EQ(SheetNames(), (Names{"One", Gb("报告"), "Three"}));
  // Found again under its new name, in any case.
  EXPECT_EQ(Call(kSetCur, {Text(Gb("报告"))}).m_int, 1);
  EXPECT_EQ(Current(), Gb("报告"));
  EXPECT_EQ(Call(kGetIndex, {Text(Gb("报告"))}).m_int, 2);

  struct SCase {
    const char* from;
    const char* to;
  };
  for (const SCase c : {SCase{"One", "THREE"}, SCase{"Four", "Five"}}) {
    EXPECT_EQ(Call(kRename, {Text(c.from), Text(c.to)}).m_int, 0) << c.to;
    EXPECT_EQ(SheetNames(), (Names{"One", Gb("报告"), "Three"}));
  }
  // Its own name in other letters is no clash.
  EXPECT_EQ(Call(kRename, {Text("one"), Text("ONE")}).m_int, 1);
  EXPECT_EQ(SheetNames()[0], "ONE");
  EXPECT_EQ(Call(kSetCur, {Text("Four")}).m_int, 0);
  EXPECT_EQ(Current(), Gb("报告"));
}

TEST_F(WorkSheetCommands, NewTakesEveryPositionIncludingBeforeTheCurrentSheet) {
  ASSERT_EQ(Call(kSetCur, {Text("Two")}).m_int, 1);
  struct SCase {
    int16_t position;
    int at;  // where the new sheet stands, -1 for none
  };
  for (const SCase c : {SCase{1, 1}, SCase{0, 4}, SCase{7, -1}}) {
    const int before = doc->GetWorkFormCount();
    Call(kNew, {Short(c.position)});
    CMessageLoop::Get().RunPending();
    EXPECT_EQ(doc->GetWorkFormCount(), before + (c.at >= 0 ? 1 : 0)) << c.position;
    if (c.at >= 0) {
      EXPECT_EQ(Current(), doc->GetWorkFormName(c.at)) << c.position;
    }
  }
}

TEST_F(WorkSheetCommands, APastedCopyGoesBeforeTheCurrentSheetToo) {
  ASSERT_EQ(Call(kSetCur, {Text("Two")}).m_int, 1);
  Call(kCopy);
  Call(kPaste, {Short(1)});
  CMessageLoop::Get().RunPending();
  ASSERT_EQ(doc->GetWorkFormCount(), 4);
  EXPECT_EQ(Current(), doc->GetWorkFormName(1));
  EXPECT_EQ(SheetNames()[2], "Two");
  Call(kPaste, {Short(5)});
  EXPECT_EQ(doc->GetWorkFormCount(), 4);
}

TEST_F(WorkSheetCommands, DeleteTakesANamedSheetButNeverTheLastOne) {
  EXPECT_EQ(Call(kDelete, {Text("")}).m_int, 0);
  EXPECT_EQ(Call(kDelete, {Text("Four")}).m_int, 0);
  EXPECT_EQ(Call(kDelete, {Text("two")}).m_int, 1);
  EXPECT_EQ(SheetNames(), (Names{"One", "Three"}));
  EXPECT_EQ(Call(kDelete, {Text("ONE")}).m_int, 1);
  EXPECT_EQ(Call(kDelete, {Text("Three")}).m_int, 0);
  EXPECT_EQ(SheetNames(), Names{"Three"});
  EXPECT_EQ(Call(kGetCharCount).m_int, 0);
}

}  // namespace
