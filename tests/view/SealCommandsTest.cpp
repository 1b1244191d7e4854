/*
 * Runs the seal commands of a table view and checks where a new seal lands, what it looks like,
 * how many undo records result and how its passwords behave. The tests insert a seal by command
 * and pick it up as the view's first selected object. The services object notes the seal dialogs
 * it is asked for and answers password questions from a list; two tests script the dialogs
 * themselves instead. The press point and the pending tool kind are static members of CDrawTool,
 * so they outlive a test unless they are reset.
 */
#include <gtest/gtest.h>

#include "dialogs/SealDialogs.h"
#include "graphics/RectSeal.h"
#include "graphics/Seal.h"
#include "model/DrawTool.h"
#include "model/TablePage.h"
#include "model/UndoManager.h"
#include "model/VexelData.h"
#include "tests/graphics/SealTestServices.h"
#include "tests/support/GbText.h"
#include "tests/support/ScriptedUiRunner.h"
#include "view/TableView.h"

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);

class SealCommandsTest : public testing::Test {
 protected:
  SealCommandsTest() { view.SetCurrentPage(&page, 0); }
  // Without this reset, a press point or kind set by one test would decide where the next test's
  // seal goes.
  ~SealCommandsTest() override {
    CDrawTool::s_ptDown = CPoint();
    CDrawTool::s_nKind = 0;
  }

  // Declared first, so it exists before the page and view and is destroyed after them.
  CTestSealServices services;
  CTablePage page;
  CTableView view;
};

// The pending kind is the selection tool's, which the composition registered.
TEST_F(SealCommandsTest, ARoundSealGoesToThePressPointWithOneUndoRecordThenItsDialog) {
  CDrawTool::s_ptDown = CPoint(300, 400);
  view.OnInsertRoundSeal();
  auto* seal = DynamicDowncast<CSeal>(view.GetFirstSelected());
  ASSERT_NE(seal, nullptr);
  // The side is 390, twice the ring radius of 195 noted with the dialog: 300 + 390 = 690 and 400 +
  // 390 = 790.
  EXPECT_EQ(seal->GetRect(), CRect(300, 400, 690, 790));
  EXPECT_EQ(seal->GetUpperText(), Gb("你的公司名称"));
  EXPECT_EQ(view.UndoManager().GetUndoCount(), 1);
  ASSERT_EQ(services.dialogs.size(), 1u);
  EXPECT_EQ(services.dialogs[0].upperRadius, 150);
  EXPECT_EQ(services.dialogs[0].ringRadius, 195);
  EXPECT_EQ(services.dialogs[0].number, seal->GetAntiForgeryNumber());
  // A selected object gives the next seal its top-left corner.
  view.OnInsertRoundSeal();
  EXPECT_EQ(view.GetFirstSelected()->GetRect(), CRect(300, 400, 690, 790));
  EXPECT_EQ(page.Objects().size(), 2u);
  EXPECT_EQ(view.UndoManager().GetUndoCount(), 2) << "one record each";
}

TEST_F(SealCommandsTest, WithoutAToolOfThePendingKindOrASelectionASealGoesToTheOrigin) {
  CDrawTool::s_ptDown = CPoint(300, 400);
  CDrawTool::s_nKind = 5;  // no tool has it
  view.OnInsertSquareSeal();
  auto* seal = DynamicDowncast<CRectSeal>(view.GetFirstSelected());
  ASSERT_NE(seal, nullptr);
  EXPECT_EQ(seal->GetRect(), CRect(0, 0, 200, 230));
  EXPECT_EQ(seal->GetText(), Gb("方型印章"));
  EXPECT_EQ(seal->GetFontSize(), 24);
  EXPECT_EQ(seal->GetFontColor(), kRed);
  EXPECT_EQ(seal->GetLineStyle(0), 104);
  EXPECT_EQ(seal->GetLineColor(0), kRed);
  EXPECT_EQ(seal->GetAlignment(), 1);
  EXPECT_EQ(seal->GetAntiForgeryNumber(), 1);
  EXPECT_EQ(view.UndoManager().GetUndoCount(), 1);
}

TEST_F(SealCommandsTest, EditingAsksTheEditPasswordAndRecordsOnce) {
  view.OnEditSeal();  // nothing selected
  view.OnInsertSquareSeal();
  view.OnEditSeal();  // not a round seal
  EXPECT_TRUE(services.dialogs.empty());
  view.OnInsertRoundSeal();
  auto* seal = DynamicDowncast<CSeal>(view.GetFirstSelected());
  seal->SetEditPassword("Pw");
  // Counted after both inserts, so the comparisons below measure the edits alone.
  const int records = view.UndoManager().GetUndoCount();
  // One answer is used per edit, in order: the first edit is refused, the second goes on to the
  // dialog.
  services.passwordAnswers = {false, true};
  view.OnEditSeal();
  EXPECT_EQ(view.UndoManager().GetUndoCount(), records) << "cancelled: nothing recorded";
  services.onDialog = [](CViewServices* v, CSeal& s) { s.SetUpperText(v, "AB"); };
  view.OnEditSeal();
  EXPECT_EQ(view.UndoManager().GetUndoCount(), records + 1);
  // One dialog came from inserting the round seal and one from the accepted edit; the refused edit
  // opened none.
  EXPECT_EQ(services.dialogs.size(), 2u);
  // Through the command: a dialog that changes nothing leaves no step, and a
  // protected document opens none.
  services.onDialog = nullptr;
  services.passwordAnswers = {true};
  view.OnCmdMsg(33225, CN_COMMAND, nullptr);
  EXPECT_EQ(view.UndoManager().GetUndoCount(), records + 1);
  EXPECT_EQ(services.dialogs.size(), 3u);
  CVexelData document;
  document.m_nProtectMode = kProtectFormFill;
  view.SetDocData(&document);
  view.OnCmdMsg(33225, CN_COMMAND, nullptr);
  EXPECT_EQ(services.dialogs.size(), 3u);
  // The document is a local and dies before the fixture's view, so the view has to let go of it
  // here.
  view.SetDocData(nullptr);
}

// A seal with a usage password is edited without that password being
// asked; undo brings back what the dialog changed, redo takes it again.
TEST_F(SealCommandsTest, UndoingAnEditRestoresTheSealWithoutAskingItsUsagePassword) {
  view.OnInsertRoundSeal();
  auto* seal = DynamicDowncast<CSeal>(view.GetFirstSelected());
  seal->SetPassword("use");
  CSealDialogs dialogs;
  // Puts the scripted seal dialog in place of the recording one and keeps the shape services that
  // are already installed.
  InstallSealServices({SealServices().shapes, &dialogs, nullptr});
  ScriptedUiRunner ui;
  ui.ExpectDialog("VEXEL_IDD_SEAL_DLG").SetText(1231, "AB").Click(IDCANCEL);
  view.OnEditSeal();
  // Cancel does not take the typed text back; undo does.
  EXPECT_EQ(seal->GetUpperText(), "AB");
  view.UndoManager().Undo();
  EXPECT_EQ(seal->GetUpperText(), Gb("你的公司名称"));
  EXPECT_EQ(seal->GetPassword(), "use");
  view.UndoManager().Redo();
  EXPECT_EQ(seal->GetUpperText(), "AB");
}

TEST_F(SealCommandsTest, TheSealPasswordCommandSetsTheObjectsPassword) {
  view.OnInsertSquareSeal();
  auto* seal = DynamicDowncast<CRectSeal>(view.GetFirstSelected());
  ScriptedUiRunner ui;
  // The password is typed twice, the second time in a dialog that opens from the first one's OK.
  // The whole script is queued before the command, which runs the dialogs before it returns.
  ui.ExpectDialog("VEXEL_IDD_SET_FILE_PASSWORD_DLG")
      .SetText(1018, "Ed")
      .Click(IDOK)
      .ExpectDialog("VEXEL_IDD_CONFIG_PASSWORD_DLG", ScriptedDialog().SetText(1018, "Ed").Click(IDOK));
  view.OnSetSealPassword();
  EXPECT_EQ(seal->GetEditPassword(), "Ed");
  ui.ExpectDialog("VEXEL_IDD_SET_FILE_PASSWORD_DLG").Click(3);  // clear
  view.OnSetSealPassword();
  EXPECT_EQ(seal->GetEditPassword(), "");
}

}  // namespace
