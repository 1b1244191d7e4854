// Find and replace through the view's modeless dialogs: the keys that open
// them, the body text, and the walk over the sheet's tables and text boxes.

#include <gtest/gtest.h>

#include <cstdlib>

#include "dialogs/FindDlg.h"
#include "model/UpperServices.h"
#include "platform/Gb2312.h"
#include "platform/WndInput.h"
#include "table/TableCell.h"
#include "table/TableFrame.h"
#include "tests/support/KeyPress.h"
#include "tests/support/ScopedConfigFolder.h"
#include "tests/support/ScriptedUiRunner.h"
#include "tests/view/ViewHost.h"
#include "text/TextTool.h"
#include "view/ViewCommandIds.h"

namespace {

// Adds to the view host a click that puts the caret in the body text, and helpers to type, press
// control keys and place tables. Tests that work only on tables get the click as well.
struct SFindView : SViewHost {
  SFindView() : SViewHost(CSize(900, 700)) {
    view.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(200, 150));
    view.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(200, 150));
  }
  CTextTool& Tool() { return *static_cast<CTextTool*>(view.GetTextTool()); }
  // The cast to uint8_t keeps a byte above 0x7F from being sign-extended into a huge character
  // code.
  void Type(const char* text) {
    for (const char* p = text; *p != 0; ++p) view.SendMessage(WM_CHAR, uint8_t(*p));
  }
  void Ctrl(int vk) { PressKey(view, vk, true); }
  // A table of one row whose cells hold the texts, at the height given.
  CTableFrame* PlaceTable(int top, std::initializer_list<const char*> cells) {
    // The column count comes from the texts, each column 300 wide from x 100: three texts give a
    // table from 100 to 1000.
    const int cols = int(cells.size());
    auto made = std::make_unique<CTableFrame>(document.get(), CRect(100, top, 100 + cols * 300, top + 80), 1, cols);
    // The pointer is taken before ownership moves to the page. It stays valid only until the table
    // is removed from the page.
    CTableFrame* table = made.get();
    Sheet()->GetPage(0)->AddObject(&view, std::move(made), false);
    int col = 0;
    for (const char* text : cells) table->GetCell(0, col++)->SetText(&view, text);
    return table;
  }
  static std::string CellText(CTableFrame* table, int col) { return table->GetCell(0, col)->GetText(); }

  CScopedConfigFolder config;
};

TEST(FindCommands, CtrlFOpensOneDialogAndFindNextSelectsTheMatch) {
  // Declared before the view and so destroyed after it, which keeps the runner alive while the
  // view and its dialogs go away.
  ScriptedUiRunner ui;
  ui.ExpectModeless(CFindDlg::kTemplateName);
  SFindView h;
  h.Type("abcabc");
  h.Ctrl('F');
  CDialog* dlg = ui.OpenModeless(CFindDlg::kTemplateName);
  ASSERT_NE(dlg, nullptr);
  EXPECT_EQ(h.view.GetFindDlg(), dlg);
  // Its top on the top-level window's, its middle on that window's middle.
  CRect main;
  h.host.GetWindowRect(&main);
  ASSERT_TRUE(dlg->GetPlacedWindow().has_value());
  EXPECT_EQ(dlg->GetPlacedWindow()->y, 40);
  // Halving the two widths can round differently, so the middles may be one pixel apart.
  EXPECT_LE(std::abs(dlg->GetPlacedWindow()->x + dlg->GetWindowSize().cx / 2 - main.CenterPoint().x), 1);
  h.Ctrl('F');
  EXPECT_EQ(ui.OpenModelessCount(), 1u) << "the second Ctrl+F brings the same dialog forward";

  // Typing left the caret at the end. Moving it to the start puts the match ahead of the search.
  h.view.SendMessage(WM_COMMAND, ID_TEXT_MOVE_TO_DOC_START);
  ASSERT_TRUE(dlg->UserSetText(CFindDlg::kFindEdit, "bc"));
  ASSERT_TRUE(dlg->UserClick(CFindDlg::kFindNextButton));
  EXPECT_EQ(h.Tool().GetSelectedText(&h.view), "bc");

  // The find text is an argument of the message, never its format.
  for (const char* missing : {"x%sy", "%d%%"}) {
    ui.ExpectMessage(std::string("找不到字符串\"") + missing + "\"!");
    dlg->UserSetText(CFindDlg::kFindEdit, missing);
    dlg->UserClick(CFindDlg::kFindNextButton);
  }
  // An empty text does nothing.
  dlg->UserSetText(CFindDlg::kFindEdit, "");
  // No message is scripted for this click, unlike the two before it.
  dlg->UserClick(CFindDlg::kFindNextButton);

  // Closing the dialog must also clear the view's pointer to it.
  dlg->UserClick(IDCANCEL);
  EXPECT_EQ(h.view.GetFindDlg(), nullptr);
}

TEST(FindCommands, CtrlHOpensTheReplaceDialogWhichReplacesInTheBodyText) {
  ScriptedUiRunner ui;
  ui.ExpectModeless(CReplaceDlg::kTemplateName);
  SFindView h;
  h.Type("ab ab ab");
  h.Ctrl('H');
  CDialog* dlg = ui.OpenModeless(CReplaceDlg::kTemplateName);
  ASSERT_NE(dlg, nullptr);
  dlg->UserSetText(CFindDlg::kFindEdit, "ab");
  // The replacement contains the text searched for, so the search must go on after the inserted
  // text; starting again inside it would match for ever.
  dlg->UserSetText(CReplaceDlg::kReplaceEdit, "xaby");
  // One message is scripted for the whole run, not one for each of the three replacements.
  ui.ExpectMessage(41544);
  dlg->UserClick(CReplaceDlg::kReplaceAllButton);
  EXPECT_EQ(h.Tool().GetDocText(&h.view).substr(0, 14), "xaby xaby xaby");
  // A single undo must bring back all three places.
  h.view.UndoManager().Undo();
  EXPECT_EQ(h.Tool().GetDocText(&h.view).substr(0, 8), "ab ab ab") << "one undo step";
}

TEST(FindCommands, ReplaceAllInTablesReplacesEachMatchOnceAndSaysSoOnce) {
  ScriptedUiRunner ui;
  ui.ExpectModeless(CReplaceDlg::kTemplateName);
  SFindView h;
  // The cells cover a single match, no match and two matches in one cell; the second table adds a
  // match inside a word and one in capitals.
  CTableFrame* first = h.PlaceTable(100, {"ab", "x", "abab"});
  CTableFrame* second = h.PlaceTable(400, {"cab", "AB"});
  h.view.Select(second, false);  // the walk starts here and wraps to the first
  h.view.SendMessage(WM_COMMAND, ID_EDIT_REPLACE);
  CDialog* dlg = ui.OpenModeless(CReplaceDlg::kTemplateName);
  ASSERT_NE(dlg, nullptr);
  dlg->UserSetCheck(CFindDlg::kInTablesCheck, 1);
  EXPECT_TRUE(dlg->IsDlgItemEnabled(CFindDlg::kDirectionList));
  dlg->UserSetText(CFindDlg::kFindEdit, "ab");
  // Contains the search text again: "abab" must become "[ab][ab]", with no match replaced a second
  // time inside its own brackets.
  dlg->UserSetText(CReplaceDlg::kReplaceEdit, "[ab]");
  ui.ExpectMessage(41544);
  dlg->UserClick(CReplaceDlg::kReplaceAllButton);
  // The walk covers two tables, yet the message must come once, at its end.
  EXPECT_EQ(ui.Messages().size(), 1u);
  EXPECT_EQ(SFindView::CellText(first, 0), "[ab]");
  EXPECT_EQ(SFindView::CellText(first, 1), "x");
  EXPECT_EQ(SFindView::CellText(first, 2), "[ab][ab]");
  EXPECT_EQ(SFindView::CellText(second, 0), "c[ab]");
  EXPECT_EQ(SFindView::CellText(second, 1), "[ab]") << "without match case";
}

// The dialog remembers the object of its last match between clicks, and that object can be deleted
// while the modeless dialog is open. The next click must notice this without reading the old
// table.
TEST(FindCommands, TheCurrentTableDeletedBetweenClicksRestartsAtTheFirstFrame) {
  ScriptedUiRunner ui;
  ui.ExpectModeless(CFindDlg::kTemplateName);
  SFindView h;
  CTableFrame* first = h.PlaceTable(100, {"none"});
  CTableFrame* doomed = h.PlaceTable(400, {"ab"});
  h.view.SendMessage(WM_COMMAND, ID_EDIT_FIND);
  CFindDlg* dlg = h.view.GetFindDlg();
  ASSERT_NE(dlg, nullptr);
  dlg->UserSetCheck(CFindDlg::kInTablesCheck, 1);
  dlg->UserSetText(CFindDlg::kFindEdit, "ab");
  dlg->UserClick(CFindDlg::kFindNextButton);
  // The first table holds no match, so the walk must have passed it and stopped at the second. The
  // rest of the test depends on this.
  ASSERT_EQ(dlg->GetCurrentObject(), doomed);

  // The selection and the undo list are emptied before the removal, so that neither still refers
  // to the table when it is deleted.
  h.view.Select(nullptr, false);
  h.view.UndoManager().ClearUndo();
  h.Sheet()->GetPage(0)->RemoveObject(&h.view, doomed, true);
  dlg->UserClick(CFindDlg::kFindNextButton);  // under ASan: the deleted table is never touched
  // The first table becomes the current object although its text does not match.
  EXPECT_EQ(dlg->GetCurrentObject(), first);
}

TEST(FindCommands, FindInTablesWithoutTablesDoesNothing) {
  ScriptedUiRunner ui;  // no message expected
  ui.ExpectModeless(CFindDlg::kTemplateName);
  SFindView h;
  // The body text does contain the search text, which shows that a search in tables does not fall
  // back to it.
  h.Type("ab");
  h.view.SendMessage(WM_COMMAND, ID_EDIT_FIND);
  CFindDlg* dlg = h.view.GetFindDlg();
  ASSERT_NE(dlg, nullptr);
  dlg->UserSetCheck(CFindDlg::kInTablesCheck, 1);
  dlg->UserSetText(CFindDlg::kFindEdit, "ab");
  dlg->UserClick(CFindDlg::kFindNextButton);
  EXPECT_EQ(dlg->GetCurrentObject(), nullptr);
  // The empty selection shows that the click selected no object either.
  EXPECT_TRUE(h.view.Selection().empty());
}

TEST(FindCommands, ButtonInstructionsOpenTheDialogsAndAddAPage) {
  ScriptedUiRunner ui;
  ui.ExpectModeless(CFindDlg::kTemplateName);
  ui.ExpectModeless(CReplaceDlg::kTemplateName);
  SFindView h;
  // The instructions are run one after another, and the results are read only after the loop below
  // has handled whatever they posted.
  for (const char* instruction : {"FIND()", "REPLACE()", "ADDNEWPAGE()"}) RunAutoCommand(&h.view, instruction, 0);
  RunLoop();
  EXPECT_NE(h.view.GetFindDlg(), nullptr);
  EXPECT_NE(h.view.GetReplaceDlg(), nullptr);
  EXPECT_EQ(h.Sheet()->GetPageCount(), 2);
}

}  // namespace
