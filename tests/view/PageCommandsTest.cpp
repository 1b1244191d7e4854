// The view's page commands: pages inserted, copied, pasted and deleted with
// their undo, the header and footer, page numbers and the sheet password.

#include <gtest/gtest.h>

#include "dialogs/PageNumDlg.h"
#include "text/TextFrame.h"
#include "platform/Archive.h"
#include "platform/Clipboard.h"
#include "platform/CmdTarget.h"
#include "tests/support/ScopedConfigFolder.h"
#include "tests/support/ScriptedUiRunner.h"
#include "tests/view/ViewHost.h"
#include "view/ViewCommandIds.h"

namespace {

// What a command's update handler left behind: whether the item can be chosen and its check mark,
// 0 or 1 in these tests.
struct SUpdateState {
  bool enabled;
  int check;
};

// A view on a sheet of two pages unless told otherwise, with short ways to send a command, ask for
// its state and take the sheet's contents.
struct SPageView : SViewHost {
  explicit SPageView(int pages = 2) : SViewHost(CSize(700, 500), pages) {}

  void Command(UINT id) { view.SendMessage(WM_COMMAND, id); }
  // Sends the update request straight to the view's command routing, so the state can be read with
  // no menu open.
  SUpdateState Update(UINT id) {
    CCmdUI ui(id);
    view.OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &ui);
    return {ui.m_bEnabled, ui.m_nCheck};
  }
  // An object named as given on the page at the index.
  CBasicObj* Put(int index, const std::string& name, const CRect& rect = CRect(10, 10, 200, 100)) {
    // The page takes the object over, so the raw pointer is fetched before the move and is good
    // for as long as the object lives.
    auto obj = std::make_unique<CTextFrame>(document.get(), rect);
    obj->SetFieldName(name);
    CBasicObj* raw = obj.get();
    Sheet()->GetPage(index)->AddObject(&view, std::move(obj), true);
    return raw;
  }
  // The sheet written out as it would be stored. Comparing two of these covers everything the
  // sheet writes, pages and objects included, without naming the fields.
  std::vector<uint8_t> Bytes() const {
    CArchive ar(CArchive::store);
    ar.WriteObject(Sheet());
    return ar.TakeBytes();
  }
  int CurrentIndex() const { return Sheet()->GetPageIndex(view.GetCurrentPage()); }
  void Undo() { view.UndoManager().Undo(); }

  CScopedConfigFolder config;
};

// Puts a block on the clipboard in the format that a page copy uses, after emptying it so that
// nothing older remains. A failed ASSERT leaves this helper only, and the calling test goes on.
void PutPageBlock(const std::string& bytes) {
  ASSERT_TRUE(OpenClipboard());
  EmptyClipboard();
  SetClipboardData(RegisterClipboardFormat("TablePage"), bytes);
  CloseClipboard();
}

// Runs a chain of page edits, keeps the sheet's bytes after each, then walks back through them
// with undo.
TEST(PageCommands, InsertPasteAndDeleteUndoToTheBytesBeforeEach) {
  ScriptedUiRunner ui;
  SPageView h;
  h.Put(0, "First");
  h.Put(1, "Second", CRect(50, 50, 300, 300));
  // State 0 is taken after both objects are in place, so it is what the last undo must give back.
  std::vector<std::vector<uint8_t>> states{h.Bytes()};

  // The page count and the index of the current page are those expected after the command.
  struct SStep {
    UINT command;
    int pages, current;
  };
  // The steps build on one another. From two pages with index 0 current, the two inserts give 3
  // and then 4 pages with index 1 current; the paste goes after the current page, to index 2 of 5;
  // the delete takes that page away and index 1 is current again.
  const SStep steps[] = {
      {ID_INSERT_PAGE_AFTER, 3, 1},   // after the first page, and current
      {ID_INSERT_PAGE_BEFORE, 4, 1},  // before the new one
      {ID_COPY_PAGE, 4, 1},
      {ID_PASTE_PAGE, 5, 2},
      {ID_DELETE_PAGE, 4, 1},
  };
  for (const SStep& step : steps) {
    h.Command(step.command);
    EXPECT_EQ(h.Sheet()->GetPageCount(), step.pages) << step.command;
    EXPECT_EQ(h.CurrentIndex(), step.current) << step.command;
    // Copying changes nothing and records no undo step. Keeping a state for it would put the list
    // one ahead of the undo steps.
    if (step.command != ID_COPY_PAGE) states.push_back(h.Bytes());
  }
  // Each edit is one step: undoing them newest first gives each state back.
  for (size_t i = states.size() - 1; i > 0; --i) {
    h.Undo();
    EXPECT_EQ(h.Bytes(), states[i - 1]) << "undo to state " << i - 1;
  }
  // Nothing left after four undos shows that no edit recorded more than one step, and that the
  // objects put in by the setup recorded none.
  EXPECT_FALSE(h.view.UndoManager().CanUndo());
  EXPECT_EQ(h.Sheet()->GetPage(0)->Objects().front()->GetFieldName(), "First");
}

TEST(PageCommands, InsertingAfterTheLastPageMakesTheNewLastPageCurrent) {
  SPageView h(1);
  h.Command(ID_INSERT_PAGE_AFTER);
  ASSERT_EQ(h.Sheet()->GetPageCount(), 2);
  EXPECT_EQ(h.view.GetCurrentPage(), h.Sheet()->GetPage(1));
  // The new page takes its column count from the sheet's setup as the existing page has it.
  EXPECT_EQ(h.Sheet()->GetPage(1)->GetColumnCount(), h.Sheet()->GetPage(0)->GetColumnCount());
  EXPECT_TRUE(h.view.UndoManager().CanUndo());
}

TEST(PageCommands, APastedPageTakesItsPlaceInItsObjectsNames) {
  ScriptedUiRunner ui;
  SPageView h(3);
  h.Put(0, "Page1Name");
  h.view.SetCurrentPage(h.Sheet()->GetPage(0), 1);
  h.Command(ID_COPY_PAGE);
  // The paste goes in after the current page, so the last page is made current to bring the copy
  // to index 3.
  h.view.SetCurrentPage(h.Sheet()->GetPage(2), 1);
  h.Command(ID_PASTE_PAGE);
  ASSERT_EQ(h.Sheet()->GetPageCount(), 4);
  EXPECT_EQ(h.CurrentIndex(), 3);
  // Fatal because front() on an empty list is undefined.
  ASSERT_EQ(h.Sheet()->GetPage(3)->Objects().size(), 1u);
  // The number in the name follows the new place: pasted at index 3, "Page1Name" becomes
  // "Page3Name", while the object on the source page keeps its name.
  EXPECT_EQ(h.Sheet()->GetPage(3)->Objects().front()->GetFieldName(), "Page3Name");
  EXPECT_EQ(h.Sheet()->GetPage(0)->Objects().front()->GetFieldName(), "Page1Name");
}

TEST(PageCommands, APastedBlockThatIsNotOneWholePageIsRefusedWithItsMessage) {
  SPageView h;
  // Writes a page the way a copied one is stored, to have a valid block that the cases can cut or
  // lengthen.
  CArchive ar(CArchive::store);
  ar.WriteObject(h.Sheet()->GetPage(0));
  const std::vector<uint8_t> page = ar.TakeBytes();
  // Built from iterators, so the zero bytes within the page are kept.
  const std::string whole(page.begin(), page.end());
  const std::string cases[] = {
      "",                                 // empty
      "\xFF\xFF\x00\x00",                 // a class record cut short
      whole.substr(0, whole.size() / 2),  // a page cut in the middle
      whole + "x",                        // something after the page
  };
  const std::vector<uint8_t> before = h.Bytes();
  for (const std::string& block : cases) {
    // A new runner for each block, so each one has to bring its own message.
    ScriptedUiRunner ui;
    ui.ExpectMessage(42130);
    PutPageBlock(block);
    // The item is enabled by the format on the clipboard and not by its contents, so a bad block
    // is found out when it is pasted.
    EXPECT_TRUE(h.Update(ID_PASTE_PAGE).enabled);
    h.Command(ID_PASTE_PAGE);
    EXPECT_EQ(h.Bytes(), before) << block.size();
    // The refusal must come before anything is recorded, or the user would be offered an undo for
    // an edit that did not happen.
    EXPECT_FALSE(h.view.UndoManager().CanUndo());
  }
}

TEST(PageCommands, ACopiedPageIsAloneOnTheClipboard) {
  SPageView h;
  ASSERT_TRUE(OpenClipboard());
  EmptyClipboard();
  // Two older formats, one private and one standard, which the copy has to clear away; otherwise a
  // later paste could pick up something that does not belong to the page.
  SetClipboardData(RegisterClipboardFormat("Vexel Object"), "older");
  SetClipboardData(CF_TEXT, "older text");
  CloseClipboard();
  h.Command(ID_COPY_PAGE);
  EXPECT_FALSE(IsClipboardFormatAvailable(RegisterClipboardFormat("Vexel Object")));
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
  EXPECT_TRUE(IsClipboardFormatAvailable(RegisterClipboardFormat("TablePage")));
  // The copy also offers a bitmap, which other programs can paste.
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_DIB));
}

TEST(PageCommands, ProtectionRefusesPageEditsWithoutABox) {
  for (int mode : {kProtectReadOnly, kProtectFormFill}) {
    ScriptedUiRunner ui;  // any box fails the test
    SPageView h;
    // Copied while the document is still open to edits, so that a page is on the clipboard and the
    // refused paste is refused for protection, not for want of data.
    h.Command(ID_COPY_PAGE);
    h.document->m_nProtectMode = mode;
    const std::vector<uint8_t> before = h.Bytes();
    for (UINT command : {ID_INSERT_PAGE_BEFORE, ID_INSERT_PAGE_AFTER, ID_PASTE_PAGE, ID_DELETE_PAGE, ID_HEADER,
                         ID_FOOTER, ID_PAGE_BACKGROUND, ID_SHEET_PASSWORD}) {
      h.Command(command);
      EXPECT_EQ(h.Bytes(), before) << "mode " << mode << ", command " << command;
    }
    // Copying is greyed too, although it would not change the sheet.
    for (UINT command : {ID_COPY_PAGE, ID_PASTE_PAGE, ID_DELETE_PAGE})
      EXPECT_FALSE(h.Update(command).enabled) << "mode " << mode << ", command " << command;
    EXPECT_FALSE(h.view.UndoManager().CanUndo());
  }
}

TEST(PageCommands, DeletingTheOnlyPageDoesNothingAndIsGreyed) {
  SPageView h(1);
  EXPECT_FALSE(h.Update(ID_DELETE_PAGE).enabled);
  // Sent in spite of the greyed item, since a command can arrive by other ways than the menu and
  // the handler has to refuse it itself.
  h.Command(ID_DELETE_PAGE);
  EXPECT_EQ(h.Sheet()->GetPageCount(), 1);
  EXPECT_FALSE(h.view.UndoManager().CanUndo());
}

TEST(PageCommands, TheHeaderIsAddedCheckedAndRemovedOnlyWhenTheUserAgrees) {
  // One command both adds and removes its band, so header and footer go through the same steps and
  // differ in the question asked.
  for (auto [command, question] : {std::pair{ID_HEADER, 41628}, std::pair{ID_FOOTER, 41629}}) {
    ScriptedUiRunner ui;
    SPageView h;
    const CWorkForm::Band band = command == ID_HEADER ? CWorkForm::Band::kHeader : CWorkForm::Band::kFooter;
    EXPECT_EQ(h.Update(command).check, 0);
    h.Command(command);
    // The pointer is kept to tell later whether the very same object is still there or has come
    // back.
    CBasicObj* made = h.Sheet()->GetBand(band);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(h.view.GetFirstSelected(), made);
    EXPECT_EQ(h.Update(command).check, 1);

    ui.ExpectMessage(question, IDCANCEL);
    h.Command(command);
    EXPECT_EQ(h.Sheet()->GetBand(band), made) << "cancelled: the band stays";

    ui.ExpectMessage(question, IDOK);
    h.Command(command);
    EXPECT_EQ(h.Sheet()->GetBand(band), nullptr);
    h.Undo();
    // Undo puts back the same object and not a copy, so the removed band has to stay alive while
    // its undo step exists.
    EXPECT_EQ(h.Sheet()->GetBand(band), made);
    // The second undo takes back the adding, the first edit of all.
    h.Undo();
    EXPECT_EQ(h.Sheet()->GetBand(band), nullptr);
    // Two questions in total: adding the band and undoing either edit asks nothing.
    EXPECT_EQ(ui.Messages().size(), 2u);
  }
}

TEST(PageCommands, PageNumbersComeFromTheDialogAndCancelKeepsThem) {
  ScriptedUiRunner ui;
  SPageView h(3);
  ui.ExpectDialog(CPageNumDlg::kTemplateName)
      .Select(CPageNumDlg::kFormatList, 5)
      .Select(CPageNumDlg::kPositionList, 2)
      .SetText(CPageNumDlg::kFirstNumberEdit, "7")
      .SetCheck(CPageNumDlg::kShowOnFirstCheck, 0)
      .SetCheck(CPageNumDlg::kShowTotalCheck, 1)
      .Click(IDOK);
  h.Command(ID_PAGE_NUMBER);
  // A copy, taken before the dialog is opened again, so the last line compares against what was
  // set and not against the sheet itself.
  const SPageNumbering set = h.Sheet()->GetPageNumbering();
  EXPECT_EQ(set.style, 5);
  EXPECT_EQ(set.position, 2);
  EXPECT_EQ(set.firstNumber, 7);
  // The stored flag is the reverse of the check box: "show on first" cleared is kept as unnumbered
  // 1, and so page 0 has no number frame while page 1 has one.
  EXPECT_EQ(set.firstPageUnnumbered, 1);
  EXPECT_EQ(set.showTotal, 1);
  EXPECT_EQ(h.Sheet()->GetPage(0)->GetPageNumberFrame(), nullptr);
  EXPECT_NE(h.Sheet()->GetPage(1)->GetPageNumberFrame(), nullptr);

  // The dialog opens with what the sheet holds; Cancel changes nothing.
  ui.ExpectDialog(CPageNumDlg::kTemplateName)
      .Inspect([](CDialog& dlg) {
        EXPECT_EQ(dlg.GetCurSel(CPageNumDlg::kFormatList), 5);
        EXPECT_EQ(dlg.GetCurSel(CPageNumDlg::kPositionList), 2);
        EXPECT_EQ(dlg.GetDlgItemInt(CPageNumDlg::kFirstNumberEdit), 7);
        EXPECT_EQ(dlg.IsDlgButtonChecked(CPageNumDlg::kShowOnFirstCheck), 0);
        EXPECT_EQ(dlg.IsDlgButtonChecked(CPageNumDlg::kShowTotalCheck), 1);
      })
      .Select(CPageNumDlg::kFormatList, 0)
      .Click(IDCANCEL);
  h.Command(ID_PAGE_NUMBER);
  // The second dialog selected format 0 before Cancel; the sheet must still hold 5.
  EXPECT_EQ(h.Sheet()->GetPageNumbering(), set);
}

TEST(PageCommands, TheSheetPasswordIsForEverySheetButTheFirst) {
  ScriptedUiRunner ui;
  SPageView h;
  EXPECT_FALSE(h.Update(ID_SHEET_PASSWORD).enabled);
  // One more than the highest id in use cannot clash with an existing sheet.
  h.document->CreateWorkForm(h.document->GetMaxWorkFormId() + 1, "second");
  CWorkForm* second = h.document->GetWorkForm(1);
  // The sheet is set before the page, as the page belongs to the new sheet. The command's state
  // depends on the sheet the view shows: disabled on the first, enabled here.
  h.view.SetCurrentWorkForm(second);
  h.view.SetCurrentPage(second->GetPage(0), 0);
  EXPECT_TRUE(h.Update(ID_SHEET_PASSWORD).enabled);
  // The confirming dialog opens while the OK of the first is being handled, so its script is
  // nested in the first one's. Both are given the same text, and that is what the sheet keeps.
  ui.ExpectDialog("VEXEL_IDD_SET_FILE_PASSWORD_DLG")
      .SetText(1018, "abc")
      .Click(IDOK)
      .ExpectDialog("VEXEL_IDD_CONFIG_PASSWORD_DLG", ScriptedDialog().SetText(1018, "abc").Click(IDOK));
  h.Command(ID_SHEET_PASSWORD);
  EXPECT_EQ(second->GetSheetPassword(), "abc");
  // The view is put back on the host's own sheet and page before the host is torn down.
  h.view.SetCurrentWorkForm(h.Sheet());
  h.view.SetCurrentPage(h.Sheet()->GetPage(0), 0);
}

}  // namespace

namespace {

// The right-button menu's 页操作 items are live: each is chosen there as the
// user would, which the runner allows only for an enabled item.
TEST(PageCommands, ThePagePopupCopiesPastesAndDeletesAPage) {
  SPageView h(1);
  struct SStep {
    UINT item;
    int pages;
  };
  // The order matters: the copy supplies the page to paste, and the paste makes the second page
  // without which the delete item would be greyed. The page count goes 1, 2, 1.
  for (const SStep& step : {SStep{ID_COPY_PAGE, 1}, SStep{ID_PASTE_PAGE, 2}, SStep{ID_DELETE_PAGE, 1}}) {
    ScriptedUiRunner ui;
    ui.ExpectMenu(step.item);
    h.view.ShowBuiltinMenu(CPoint(200, 150));
    // The message loop runs before the count is read, so that a command still waiting in the queue
    // has been carried out.
    RunLoop();
    EXPECT_EQ(h.Sheet()->GetPageCount(), step.pages) << step.item;
  }
}

}  // namespace
