// The view's revision commands: marking on and off, and the modeless review
// dialog, which stays open while the view works and goes with the view.

#include <gtest/gtest.h>

#include "platform/Gb2312.h"
#include "tests/support/ScriptedUiRunner.h"
#include "tests/view/ViewHost.h"
#include "text/TextTool.h"
#include "view/ViewCommandIds.h"

namespace {

struct SReviewView : SViewHost {
  SReviewView() : SViewHost(CSize(900, 700), 1, 1, 100) {
    view.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(200, 150));
    view.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(200, 150));
  }
  CTextTool& Tool() { return *static_cast<CTextTool*>(view.GetTextTool()); }
  void Type(const char* gb) {
    for (const char* p = gb; *p != 0; ++p) view.SendMessage(WM_CHAR, uint8_t(*p));
  }
  void Command(UINT id) { view.SendMessage(WM_COMMAND, id); }
};

TEST(TableViewRevisionCommands, MarkingTogglesAndItsItemIsCheckedWhileOn) {
  SReviewView h;
  h.Type("ab");  // not yet marked
  CCmdUI ui(ID_TRACK_REVISIONS);
  for (int expected : {1, 0, 1}) {
    h.Command(ID_TRACK_REVISIONS);
    ASSERT_TRUE(h.view.OnCmdMsg(ID_TRACK_REVISIONS, CN_UPDATE_COMMAND_UI, &ui));
    EXPECT_EQ(ui.m_nCheck, expected);
    EXPECT_EQ(h.document->GetDocInfo()->m_bTrackRevisions, expected);
  }
  // Typed text is now a revision.
  h.Type("\xD2\xBB");  // 一
  EXPECT_EQ(h.document->CountRevisions(), 1);
}

TEST(TableViewRevisionCommands, TheFirstTextTypedIntoAnEmptyBodyIsMarked) {
  SReviewView h;
  h.Command(ID_TRACK_REVISIONS);
  h.Type("a");
  EXPECT_EQ(h.document->CountRevisions(), 1);
  h.Type("\xD2\xBB");  // 一: another class, so a run of its own, marked too
  EXPECT_EQ(h.document->CountRevisions(), 2);
}

TEST(TableViewRevisionCommands, TheReviewDialogOpensOnceWorksOnTheViewAndGoesWithIt) {
  ScriptedUiRunner ui;
  const std::string name = CCheckEmendDlg::kTemplateName;
  ui.ExpectModeless(name);
  {
    SReviewView h;
    h.Type("b");
    h.Command(ID_TRACK_REVISIONS);
    h.Type("\xD2\xBB");  // 一, marked inserted
    h.Command(ID_TRACK_REVISIONS);
    h.Command(ID_TEXT_MOVE_TO_DOC_START);

    h.Command(ID_CHECK_EMENDS);
    CCheckEmendDlg* dlg = h.view.GetCheckEmendDlg();
    ASSERT_NE(dlg, nullptr);
    EXPECT_EQ(ui.OpenModeless(name), dlg);
    h.Command(ID_CHECK_EMENDS);
    EXPECT_EQ(h.view.GetCheckEmendDlg(), dlg) << "one dialog at a time";
    EXPECT_EQ(ui.OpenModelessCount(), 1u);

    // The view goes on working while the dialog is open, and the dialog on the view.
    h.Type("a");
    ASSERT_TRUE(dlg->UserClick(CCheckEmendDlg::kFindNext));
    EXPECT_EQ(Gb2312ToUtf8(h.Tool().GetSelectedText(&h.view)), "一");
    ui.ExpectMessage("文档中没有修订。");
    dlg->UserClick(CCheckEmendDlg::kAccept);
    EXPECT_EQ(h.document->CountRevisions(), 0);

    // Closed by its user, the next command opens a new one.
    dlg->UserClick(IDCANCEL);
    EXPECT_EQ(h.view.GetCheckEmendDlg(), nullptr);
    EXPECT_EQ(ui.OpenModelessCount(), 0u);
    ui.ExpectModeless(name);
    h.Command(ID_CHECK_EMENDS);
    ASSERT_NE(h.view.GetCheckEmendDlg(), nullptr);
    EXPECT_EQ(ui.OpenModelessCount(), 1u);
  }
  EXPECT_EQ(ui.OpenModelessCount(), 0u) << "the dialog went with its view";
}

}  // namespace
