// The work sheet interface as a host drives it, on a document of three
// sheets: commands by their index, names compared without letter case.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "hostlib/CommandTable.h"
#include "model/VexelData.h"
#include "platform/MessageLoop.h"
#include "tests/hostlib/HostArgBuilders.h"
#include "tests/hostlib/TestHost.h"
#include "model/WorkForm.h"
#include "tests/support/ArchiveRoundTrip.h"
#include "tests/support/GbText.h"
#include "tests/support/ScopedConfigFolder.h"
#include "tests/support/ScriptedUiRunner.h"
#include "view/FrameMessages.h"
#include "view/OFrame.h"
#include "text/TextTool.h"
#include "view/TableView.h"

namespace {

// Sends numbered commands to one unit and checks what they did, mostly by reading the document
// behind it directly. The fixture brings the document to three named sheets with the first one
// current; each test then goes through the untyped interface pointer and compares return values,
// sheet names and the current sheet. Sheet indices passed to or returned by commands count from 1,
// with 0 for no match, while the document's own accessors count from 0. Tests that look at the
// current sheet or the shown view after adding sheets run the pending messages first.
enum Command {
  kInsert = 54,
  kNew = 55,
  kDelete = 56,
  kRename = 57,
  kGetCur = 58,
  kSetCur = 59,
  kEmptyCur = 62,
  kDeleteCur = 63,
  kCopy = 64,
  kPaste = 65,
  kGetCount = 67,
  kGetIndex = 68,
  kGetName = 69,
  kGetCharCount = 215,
};

class WorkSheetCommands : public testing::Test {
 protected:
  void SetUp() override {
    unit = host.Create();
    ASSERT_NE(unit, nullptr);
    CMessageLoop::Get().RunPending();
    objPtr = unit;
    doc = unit->GetDocData();
    // Tops up whatever a new document starts with. An empty result means no sheet was made; the
    // assertion then leaves SetUp instead of looping forever.
    while (doc->GetWorkFormCount() < 3) {
      ASSERT_FALSE(unit->GetFrame()->InsertWorkForm(SheetPosition::kLast, nullptr).empty());
    }
    const char* names[] = {"One", "Two", "Three"};
    for (int i = 0; i < 3; ++i) doc->RenameWorkForm(i, names[i]);
    ASSERT_EQ(unit->GetFrame()->ActivateWorkForm(0), 1);
  }
  void TearDown() override {
    // Runs even when SetUp failed, so the unit may still be null here.
    if (unit != nullptr) unit->DestroyWindow();
  }

  SHostArg Call(int command, std::vector<SHostArg> args = {}) {
    return CallOnInterface(command, objPtr, std::move(args));
  }
  // Reads the document and not the commands, so that a wrong command cannot hide its own mistake.
  std::vector<std::string> SheetNames() const {
    std::vector<std::string> names;
    for (int i = 0; i < doc->GetWorkFormCount(); ++i) names.push_back(doc->GetWorkFormName(i));
    return names;
  }
  std::string Current() { return ResultText(Call(kGetCur)); }

  // Declared before the host, so it is constructed first and outlives it.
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
  // The cases build on each other: each starts from the list the one before left. Index 9 is past
  // the four sheets of that moment, so C lands before the last; index 3 then means Two, the third
  // of five. Index 0 is refused and changes nothing.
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
  // The nearest values outside 1 to 3 give an empty name.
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
  // The first pair clashes with Three but for case, the second names no sheet; both must leave the
  // list untouched.
  for (const SCase c : {SCase{"One", "THREE"}, SCase{"Four", "Five"}}) {
    EXPECT_EQ(Call(kRename, {Text(c.from), Text(c.to)}).m_int, 0) << c.to;
    EXPECT_EQ(SheetNames(), (Names{"One", Gb("报告"), "Three"}));
  }
  // Its own name in other letters is no clash.
  EXPECT_EQ(Call(kRename, {Text("one"), Text("ONE")}).m_int, 1);
  EXPECT_EQ(SheetNames()[0], "ONE");
  // A name that is not found leaves the current sheet where it was.
  EXPECT_EQ(Call(kSetCur, {Text("Four")}).m_int, 0);
  EXPECT_EQ(Current(), Gb("报告"));
}

TEST_F(WorkSheetCommands, NewTakesEveryPositionIncludingBeforeTheCurrentSheet) {
  ASSERT_EQ(Call(kSetCur, {Text("Two")}).m_int, 1);
  struct SCase {
    int16_t position;
    int at;  // where the new sheet stands, -1 for none
  };
  // Position 1 puts the new sheet at Two's place, zero-based 1, and Two moves up. Position 0
  // appends: four sheets exist by then, so the new one stands at 4. Position 7 makes none.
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
  CTableView* view = unit->GetActiveView();
  auto* tool = dynamic_cast<CTextTool*>(view->GetTextTool());
  ASSERT_NE(tool, nullptr);
  // Gives the sheet text of its own, so the comparison of stored forms below covers more than a
  // blank sheet.
  tool->AppendDocText(view, Gb("双肺纹理清晰。\r\n纵隔居中。"), nullptr, nullptr);
  Call(kCopy);
  Call(kPaste, {Short(1)});
  CMessageLoop::Get().RunPending();
  ASSERT_EQ(doc->GetWorkFormCount(), 4);
  EXPECT_EQ(Current(), doc->GetWorkFormName(1));
  EXPECT_EQ(SheetNames()[2], "Two");
  // The copy is the sheet, record for record, under an id and a name of its own.
  CWorkForm* copy = doc->GetWorkForm(1);
  CWorkForm* original = doc->GetWorkForm(2);
  ASSERT_NE(copy->GetId(), original->GetId());
  const int copyId = copy->GetId();
  const std::string copyName = copy->GetName();
  // The copy borrows the original's id and name, so the stored forms can differ only in the rest.
  // Both sheets are alike until the copy's own values are put back, which must happen before the
  // next command.
  copy->SetId(original->GetId());
  copy->SetName(original->GetName());
  EXPECT_EQ(StoreObject(copy), StoreObject(original));
  copy->SetId(copyId);
  copy->SetName(copyName);
  Call(kPaste, {Short(5)});
  EXPECT_EQ(doc->GetWorkFormCount(), 4);
}

TEST_F(WorkSheetCommands, DeleteTakesANamedSheetButNeverTheLastOne) {
  EXPECT_EQ(Call(kDelete, {Text("")}).m_int, 0);
  EXPECT_EQ(Call(kDelete, {Text("Four")}).m_int, 0);
  EXPECT_EQ(Call(kDelete, {Text("two")}).m_int, 1);
  EXPECT_EQ(SheetNames(), (Names{"One", "Three"}));
  EXPECT_EQ(Call(kDelete, {Text("ONE")}).m_int, 1);
  // Three is the only sheet left by now, so even its exact name is refused.
  EXPECT_EQ(Call(kDelete, {Text("Three")}).m_int, 0);
  EXPECT_EQ(SheetNames(), Names{"Three"});
  // The sheet that was current at the start is gone; the query is answered for the one remaining,
  // which is blank.
  EXPECT_EQ(Call(kGetCharCount).m_int, 0);
}

// A few hundred sheet commands in a random order, as a busy host might send
// them, never leave two sheets of one name, two of one id, or other than one
// view shown.
TEST_F(WorkSheetCommands, ARandomRunKeepsNamesIdsAndTheShownViewSound) {
  // Few names, some differing only in case and one empty, so that clashes, misses and refusals
  // come up often.
  const char* const pool[] = {"One", "ONE", "two", "Four", "four", "Five", ""};
  ScriptedUiRunner ui;
  // A fixed seed repeats the same run with the same standard library, so a failing step can be
  // reached again.
  std::mt19937 random(20261227);
  auto pick = [&](int n) { return int(std::uniform_int_distribution<int>(0, n - 1)(random)); };
  auto name = [&] { return std::string(pool[pick(std::size(pool))]); };
  for (int step = 0; step < 300; ++step) {
    const std::string a = name();
    const std::string b = name();
    switch (pick(10)) {
      case 0: Call(kInsert, {Short(int16_t(pick(6))), Text(a)}); break;
      case 1: Call(kNew, {Short(int16_t(pick(3)))}); break;
      case 2: Call(kDelete, {Text(a)}); break;
      case 3: Call(kRename, {Text(a), Text(b)}); break;
      case 4: Call(kSetCur, {Text(a)}); break;
      case 5: Call(kEmptyCur); break;
      case 6:
      case 7:
        // The answer is queued before the command, which asks while it runs. One time in three it
        // is Cancel.
        ui.ExpectMessage("真的要删除工作表？", pick(3) == 0 ? IDCANCEL : IDOK);
        Call(kDeleteCur);
        break;
      case 8: Call(kCopy); break;
      case 9: Call(kPaste, {Short(int16_t(pick(3)))}); break;
    }
    CMessageLoop::Get().RunPending();
    SCOPED_TRACE("step " + std::to_string(step));
    const int count = doc->GetWorkFormCount();
    ASSERT_GE(count, 1);
    // Names are folded to upper case before they go in, so One and ONE make a single entry and the
    // set comes out smaller than the sheet count.
    std::set<std::string> upperNames;
    std::set<int> ids;
    for (int i = 0; i < count; ++i) {
      std::string upper = doc->GetWorkFormName(i);
      // Taken as unsigned char because toupper is undefined for negative values, which bytes above
      // ASCII can be.
      std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
      upperNames.insert(upper);
      ids.insert(doc->GetWorkForm(i)->GetId());
    }
    ASSERT_EQ(int(upperNames.size()), count);
    ASSERT_EQ(int(ids.size()), count);
    // The frame may hold several views; just one of them may be visible, whichever sheet was
    // added, deleted or chosen last.
    int shown = 0;
    for (int i = 0; i < unit->GetFrame()->GetViewCount(); ++i) {
      if (unit->GetFrame()->GetView(i)->IsWindowVisible()) ++shown;
    }
    ASSERT_EQ(shown, 1);
  }
}

}  // namespace
