#include <gtest/gtest.h>

#include "base/XmlDocument.h"
#include "model/Attribute.h"
#include "model/UndoAction.h"
#include "model/UndoActionBuilder.h"
#include "model/UpperServices.h"
#include "tests/support/ScopedUpperServices.h"
#include "tests/model/ObjectTestView.h"
#include "tests/text/TextLayoutFixture.h"
#include "platform/Profile.h"
#include "tests/support/ScopedConfigFolder.h"
#include "text/Sentence.h"
#include "text/TextFrame.h"

namespace {

// Keeps the text each snapshot would restore; files no record.
class CSnapshotSpy : public CUndoActionBuilder {
 public:
  // The text is read when the snapshot is asked for, so it shows whether that came before the
  // change. The cast relies on being handed text objects only.
  std::unique_ptr<CUndoAction> BuildTextObj(CUndoManager&, CBasicObj* textObj) override {
    std::string plain = static_cast<CTextObj*>(textObj)->GetText();
    texts.push_back(plain);
    return nullptr;
  }
  std::vector<std::string> texts;
};

class TextQuickInputTest : public TextLayoutTest {
 protected:
  // "x" then a run "a" carrying the instruction, then "y".
  void FillWithMenu(CTextObj& obj, const std::string& instruction) {
    Fill(obj, C("xay"));
    obj.SetActive(&m_view, 1);
    // Bytes 2 to 4 are the cell of "a". Applying the instruction splits the row into runs, so the
    // caret is placed after the reflow, by looking for the run.
    obj.ApplyAttributeToRange(&m_view, kAttribMacro, CAttribValue(instruction), TextPos{0, 0, 2}, TextPos{0, 0, 4});
    obj.Reflow(&m_view, 0, false);
    PutCaretInMenuRun(obj);
  }
  // Stops at the first run with an instruction and leaves the caret alone if there is none.
  static void PutCaretInMenuRun(CTextObj& obj) {
    for (int k = 0; k < obj.GetFirstRow()->GetRunCount(); ++k) {
      if (!obj.GetFirstRow()->GetSentence(k)->Format().m_strMacro.empty()) {
        obj.SetCaretPosition(TextPos{0, k, 0});
        return;
      }
    }
  }
  static std::string MacroAt(const CTextObj& obj, const std::string& text) {
    for (const auto& run : obj.GetFirstRow()->Runs()) {
      std::string plain = run->GetSenText();
      CellsToText(plain);
      if (plain == text) return run->Format().m_strMacro;
    }
    return "<none>";
  }
};

TEST_F(TextQuickInputTest, MenuChoiceReplacesTheRunAndKeepsItsInstruction) {
  CSnapshotSpy spy;
  // A copy of the current services is changed in one field, so the others keep working while it is
  // installed.
  SUpperServices services = UpperServices();
  services.engines.textUndo = &spy;
  const CScopedUpperServices installed(services);
  CTextObj obj(nullptr, CRect(0, 0, 2000, 500));
  FillWithMenu(obj, "MENU(one|two|three)");
  obj.OnMacroMenu(&m_view, 1);  // item 1 is the second list item
  EXPECT_EQ(obj.GetText(), "xtwoy");
  // The new text must inherit the instruction, or the menu could be used just once.
  EXPECT_EQ(MacroAt(obj, "two"), "MENU(one|two|three)");
  // The choice is undoable, so no stale record outlives the old text.
  EXPECT_EQ(spy.texts, std::vector<std::string>{"xay"});
  // The first choice replaced the run, so the caret is placed in the new one before choosing
  // again.
  PutCaretInMenuRun(obj);
  obj.OnMacroMenu(&m_view, 2);
  EXPECT_EQ(obj.GetText(), "xthreey");
  // Item 7 is beyond the three entries and must leave the text alone.
  obj.OnMacroMenu(&m_view, 7);  // no such item
  EXPECT_EQ(obj.GetText(), "xthreey");
}

TEST_F(TextQuickInputTest, CtrlORoundTripsBetweenMenuAndBraces) {
  for (const char* separator : {",", "\xA3\xAC"}) {  // "," and "，"
    CTextObj obj(nullptr, CRect(0, 0, 3000, 500));
    FillWithMenu(obj, "MENU(a|b|c)");
    obj.ShowMacroMenu(&m_view);
    EXPECT_EQ(obj.GetText(), "x{a,b,c}y");
    // The lookup finds the whole text as one run with an empty instruction, so the braces have
    // merged with x and y.
    EXPECT_EQ(MacroAt(obj, "x{a,b,c}y"), "");

    std::string braces = std::string("{a") + separator + "b" + separator + "c}";
    // Cells is used here because the separator is already in GBK bytes.
    Fill(obj, Cells("x" + braces + "y"));
    obj.SetActive(&m_view, 1);
    // Byte 6 lies behind "x{a", inside the braces. The way back shows the first option as text and
    // puts all three in the instruction, joined by bars whichever comma stood between them.
    obj.SetCaretPosition(TextPos{0, 0, 6});
    obj.ShowMacroMenu(&m_view);
    EXPECT_EQ(obj.GetText(), "xay");
    EXPECT_EQ(MacroAt(obj, "a"), "MENU(a|b|c)");
  }
}

TEST_F(TextQuickInputTest, DropDownListsShowAtMostThirtyItemsFromTheFirstCommand) {
  std::string forty = "|";
  for (int i = 0; i < 40; ++i) forty += "i" + std::to_string(i) + "|";
  struct Case {
    std::string list;
    size_t shown;
  } cases[] = {{"|a|b|c|", 3}, {"", 0}, {"|", 0}, {"a", 0}, {forty, 30}};
  for (const Case& c : cases) {
    CObjectTestView view;
    CTextObj obj(nullptr, CRect(0, 0, 400, 200));
    obj.SetDropString(c.list);
    obj.ShowFastInputMenu(&view);
    // A list without items must open no menu at all, not an empty one.
    if (c.shown == 0) {
      EXPECT_TRUE(view.window.ShownMenus().empty()) << c.list;
      continue;
    }
    ASSERT_EQ(view.window.ShownMenus().size(), 1u);
    const CMenuData& menu = view.window.ShownMenus()[0].menu;
    ASSERT_EQ(menu.size(), c.shown);
    EXPECT_EQ(menu.front().id, 33190u);
    // Command ids run on from 33190: three items end at 33192, and the forty are cut at 33219.
    EXPECT_EQ(menu.back().id, 33190u + UINT(c.shown) - 1);
  }
}

TEST_F(TextQuickInputTest, ListChoiceReplacesOrAppends) {
  CTextObj obj(nullptr, CRect(0, 0, 2000, 500));
  obj.SetDropString("|one|two|");
  obj.SetText(&m_view, "old");
  // Without an instruction or an active caret, the item comes from the object's own list and
  // replaces "old" as a whole.
  obj.OnMacroMenu(&m_view, 1);
  EXPECT_EQ(obj.GetText(), "two");
  // With the flag at 0 the choice is added at the end: "two" and then "one".
  obj.EditTextBox().m_nReplaceOnChoice = 0;
  obj.OnMacroMenu(&m_view, 0);
  EXPECT_EQ(obj.GetText(), "twoone");
  // A locked object ignores the choice.
  obj.SetLock(1);
  obj.OnMacroMenu(&m_view, 0);
  EXPECT_EQ(obj.GetText(), "twoone");
}

TEST_F(TextQuickInputTest, HoverAnswersOnlyOverInstructionsSoPlainTextKeepsTheIBeam) {
  CObjectTestView view;
  view.SetResolution(254, 254);
  CTextObj obj(nullptr, CRect(0, 0, 2000, 500));
  Fill(obj, C("xay"));
  obj.ApplyAttributeToRange(&view, kAttribMacro, CAttribValue(std::string("MENU(a|b)")), TextPos{0, 0, 2},
                            TextPos{0, 0, 4});
  obj.Reflow(&view, 0, false);
  const CTextRow* row = obj.GetFirstRow();
  const int y = row->GetRect().top + 5;
  const CSentence* plain = row->GetSentence(0);
  // A run's rectangle is relative to its row, so the row's left edge is added. The answer 0 leaves
  // the cursor to the caller.
  EXPECT_EQ(obj.OnHover(&view, 1, CPoint(row->GetRect().left + plain->GetRect().CenterPoint().x, y)), 0);
  for (const auto& run : row->Runs()) {
    if (run->Format().m_strMacro.empty()) continue;
    EXPECT_EQ(obj.OnHover(&view, 1, CPoint(row->GetRect().left + run->GetRect().CenterPoint().x, y)), 1);
    EXPECT_EQ(view.window.GetCursor(), CCursorId::Named("VEXEL_IDC_HANDCUR"));
  }
}

TEST_F(TextQuickInputTest, InactiveTextBoxTakesItsItemFromTheMenuFile) {
  CScopedConfigFolder config;
  // The type name is the key under which the list is looked up. The scoped folder has to exist
  // first, so that the entry is written there.
  ASSERT_TRUE(WritePrivateProfileString("MenuData", "Kind", "|first|second|", ConfigFilePath("MenuData.ini")));
  CTextFrame frame(nullptr, CRect(0, 0, 2000, 500));
  frame.SetQuickMenuType("Kind");
  frame.OnMacroMenu(&m_view, 1);
  EXPECT_EQ(frame.GetText(), "second");
  // A type without an entry yields no items, and the text stays.
  frame.SetQuickMenuType("Other");
  frame.OnMacroMenu(&m_view, 0);
  EXPECT_EQ(frame.GetText(), "second");
}

}  // namespace

namespace {

class CRecordingRunner : public IAutoCommandRunner {
 public:
  int RunAutoCommand(CViewServices*, const std::string& instruction, int checkOnly) override {
    // A query that only checks is marked with "?", so it cannot pass for a real run.
    runs.push_back(instruction + (checkOnly != 0 ? "?" : ""));
    return 1;
  }
  std::vector<std::string> runs;
};

TEST_F(TextQuickInputTest, InstructionSetOnTheSelectionRunsFromHoverModeZero) {
  CRecordingRunner runner;
  SUpperServices services = UpperServices();
  services.engines.autoCommands = &runner;
  const CScopedUpperServices installed(services);
  CTextObj obj(nullptr, CRect(0, 0, 2000, 500));
  Fill(obj, C("abcd"));
  // Inactive: nothing changes.
  obj.SetAutoCommand(&m_view, "PRINT()");
  EXPECT_EQ(obj.GetFirstRow()->GetRunCount(), 1);
  obj.SetActive(&m_view, 1);
  // The anchor is set before the caret; together they select bytes 2 to 6, "bc", which splits the
  // row into three runs.
  obj.SetAnchor(TextPos{0, 0, 2});
  obj.SetCaretPosition(TextPos{0, 0, 6});
  obj.SetAutoCommand(&m_view, "PRINT()");
  EXPECT_EQ(MacroAt(obj, "bc"), "PRINT()");
  const CTextRow* row = obj.GetFirstRow();
  for (const auto& run : row->Runs()) {
    // The point adds up three nested origins: the object in the view, the row in the object and
    // the run in the row.
    const CPoint at(obj.GetRect().left + row->GetRect().left + run->GetRect().CenterPoint().x,
                    obj.GetRect().top + row->GetRect().top + 5);
    obj.OnHover(&m_view, 0, at);
  }
  // All three runs are hovered, yet one entry is expected, without "?": the command ran once, over
  // its own run.
  EXPECT_EQ(runner.runs, std::vector<std::string>{"PRINT()"});
}

}  // namespace

namespace {

class CNoOpAction : public CUndoAction {
 public:
  using CUndoAction::CUndoAction;
  bool Execute(CUndoManager&) override { return true; }
};

// Body text is recorded only by the text tool, by index: a menu choice that
// changes it cannot be recorded here, so no older record may survive it.
TEST_F(TextQuickInputTest, MenuChoiceInBodyTextEmptiesTheUndoLists) {
  CTextObj obj(nullptr, CRect(0, 0, 2000, 500));
  FillWithMenu(obj, "MENU(one|two)");
  // A chain id of 0 or more makes the object part of the body text.
  obj.SetChainId(0);
  // Something must be on the undo list first, or its being empty afterwards would prove nothing.
  m_view.UndoManager().File(UndoMode::NewEdit, std::make_unique<CNoOpAction>(m_view.UndoManager()));
  ASSERT_TRUE(m_view.UndoManager().CanUndo());
  obj.OnMacroMenu(&m_view, 1);
  EXPECT_EQ(obj.GetText(), "xtwoy");
  EXPECT_FALSE(m_view.UndoManager().CanUndo());
}

}  // namespace
