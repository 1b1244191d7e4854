/*
 * Drives a frame with its document through sheet commands, messages and direct calls, and checks
 * that sheets, views and tab bar stay in step. A test builds its own SFrameHost, changes the
 * sheets through the frame, then reads the names and counts from the document and the current
 * index from the tab bar. Where the frame is to ask something, the answer is queued on a
 * ScriptedUiRunner before the call, since the call does not return until the box is closed.
 * ExpectFrameInvariants then checks the ids and the single visible view.
 */
#include <gtest/gtest.h>

#include <random>

#include "model/TablePage.h"
#include "platform/Clipboard.h"
#include "platform/Dialog.h"
#include "platform/Gb2312.h"
#include "tests/support/ScriptedUiRunner.h"
#include "tests/view/FrameHost.h"

namespace {

// The document keeps names in GB2312 while the literals here are UTF-8, so a name is converted
// before it is compared.
std::string SheetName(CVexelData& doc, int index) { return Gb2312ToUtf8(doc.GetWorkFormName(index)); }

TEST(FrameSheets, ANewFrameShowsOneSheetInOneView) {
  SFrameHost host;
  ASSERT_TRUE(host.created);
  EXPECT_EQ(host.Doc().GetWorkFormCount(), 1);
  EXPECT_EQ(SheetName(host.Doc(), 0), "工作表1");
  EXPECT_EQ(host.frame.GetViewCount(), 1);
  ExpectFrameInvariants(host.frame);
}

// Covers both the place a new sheet takes and the name it gets, for the three commands, for a
// sheet passed by message and for direct calls.
TEST(FrameSheets, InsertPositionsAndGeneratedNames) {
  struct SCase {
    UINT command;
    int expectedIndex;  // of the new sheet, which becomes current
  };
  // From two sheets with the first current.
  const SCase cases[] = {
      {ID_INSERT_WORKFORM_BEFORE, 0},
      {ID_INSERT_WORKFORM_AFTER, 1},
      {ID_INSERT_WORKFORM_LAST, 2},
  };
  for (const SCase& c : cases) {
    SFrameHost host;
    host.Command(ID_INSERT_WORKFORM_LAST);
    // An insert makes its new sheet current, so the first has to be activated again. With the
    // second still current, AFTER and LAST would both land at index 2 and the cases could not tell
    // them apart.
    host.frame.ActivateWorkForm(0);
    host.Command(c.command);
    ASSERT_EQ(host.Doc().GetWorkFormCount(), 3) << c.command;
    EXPECT_EQ(host.frame.SheetTabBar().GetCurrentIndex(), c.expectedIndex) << c.command;
    // The generated number follows the count of sheets made, not the position: the document starts
    // with 1, the setup insert takes 2, so the tested one is 3 even when it stands at index 0.
    EXPECT_EQ(SheetName(host.Doc(), c.expectedIndex), "工作表3") << c.command;
    ExpectFrameInvariants(host.frame);
  }
  // A sheet handed over by message goes in before the current one.
  {
    SFrameHost host;
    // The sheet comes with id 0 and the name "given"; the frame has to give it a place among the
    // ids and a generated name, which is why index 0 reads 工作表2 below.
    auto sheet = std::make_unique<CWorkForm>(&host.Doc(), 0, "given");
    sheet->Initialize();
    // The message carries a raw pointer, so the test gives up its ownership with release() and
    // does not delete the sheet after the frame has answered 1.
    EXPECT_EQ(host.frame.SendMessage(kMessageInsertWorkForm, 0, LPARAM(sheet.release())), 1);
    EXPECT_EQ(SheetName(host.Doc(), 0), "工作表2");
    // A null sheet pointer is answered with 0 and leaves the frame's invariants intact.
    EXPECT_EQ(host.frame.SendMessage(kMessageInsertWorkForm, 0, 0), 0);
    ExpectFrameInvariants(host.frame);
  }
  // The counter runs on: the fourth sheet inserted into a new document is the fifth name.
  SFrameHost host;
  std::string name;
  // The direct call returns the name it gave, in GB2312. The four rounds give 2, 3, 4 and 5, and
  // the variable keeps the last.
  for (int i = 0; i < 4; ++i) name = host.frame.InsertWorkForm(SheetPosition::kLast, nullptr);
  EXPECT_EQ(Gb2312ToUtf8(name), "工作表5");
  EXPECT_EQ(host.Doc().IsModified(), 1);
}

// Deleting the current sheet at index 0 is the delicate case, because the sheet that moves up must
// get a view and take over the id that the active sheet carries.
TEST(FrameSheets, DeletingSheetZeroShowsTheFormerSecondSheet) {
  SFrameHost host;
  host.Command(ID_INSERT_WORKFORM_LAST);
  host.frame.ActivateWorkForm(0);
  ScriptedUiRunner ui;
  // Queued before the command, because the question is answered while the command is still
  // running.
  ui.ExpectMessage("真的要删除工作表？", IDOK);
  host.Command(ID_DELETE_WORKFORM);
  ASSERT_EQ(host.Doc().GetWorkFormCount(), 1);
  EXPECT_EQ(SheetName(host.Doc(), 0), "工作表2");
  EXPECT_EQ(host.frame.GetViewCount(), 1);
  ExpectFrameInvariants(host.frame);
  // Cancel keeps the sheet; the last sheet is never deleted.
  host.Command(ID_INSERT_WORKFORM_LAST);
  ui.ExpectMessage("真的要删除工作表？", IDCANCEL);
  host.Command(ID_DELETE_WORKFORM);
  EXPECT_EQ(host.Doc().GetWorkFormCount(), 2);
  // Called directly, the deletion asks nothing: no answer is queued here, so the question belongs
  // to the command and not to this method. It brings the count from 2 to 1, and the next call is
  // refused with 0.
  host.frame.DeleteCurrentWorkForm();
  EXPECT_EQ(host.frame.DeleteCurrentWorkForm(), 0);
  EXPECT_EQ(host.Doc().GetWorkFormCount(), 1);
}

TEST(FrameSheets, PreviousAndNextStopAtTheEnds) {
  SFrameHost host;
  host.Command(ID_INSERT_WORKFORM_LAST);
  host.Command(ID_INSERT_WORKFORM_LAST);
  // The second insert left index 2 current, the last of three, so next has nowhere to go and does
  // not wrap round to 0.
  host.Command(ID_NEXT_WORKFORM);
  EXPECT_EQ(host.frame.SheetTabBar().GetCurrentIndex(), 2);
  host.Command(ID_PREV_WORKFORM);
  host.Command(ID_PREV_WORKFORM);
  EXPECT_EQ(host.frame.SheetTabBar().GetCurrentIndex(), 0);
  // The two steps before went from 2 to 1 to 0; this third one must stay at 0.
  host.Command(ID_PREV_WORKFORM);
  EXPECT_EQ(host.frame.SheetTabBar().GetCurrentIndex(), 0);
  ExpectFrameInvariants(host.frame);
}

TEST(FrameSheets, ActivationByMessageIndexNameAndTheViewsSwitchCommand) {
  SFrameHost host;
  host.Command(ID_INSERT_WORKFORM_LAST);
  host.Command(ID_INSERT_WORKFORM_LAST);
  // With a zero LPARAM the WPARAM is the index of the sheet, here 0.
  host.frame.SendMessage(kMessageActiveWorkForm, 0, 0);
  EXPECT_EQ(host.frame.SheetTabBar().GetCurrentIndex(), 0);
  const std::string name = Utf8ToGb2312("工作表2");
  // With a name in the LPARAM the name decides: WPARAM is still 0, yet the sheet at index 1
  // becomes current. The string must be GB2312 and must live until SendMessage returns.
  host.frame.SendMessage(kMessageActiveWorkForm, 0, LPARAM(name.c_str()));
  EXPECT_EQ(host.frame.SheetTabBar().GetCurrentIndex(), 1);
  // The view takes its switch commands before the frame and hands them back.
  host.Command(CTableView::ID_SWITCH_WORKFORM_FIRST + 2);
  EXPECT_EQ(host.frame.SheetTabBar().GetCurrentIndex(), 2);
  ExpectFrameInvariants(host.frame);

  ScriptedUiRunner ui;
  // An unknown name is reported to the user as well as through the result 0.
  ui.ExpectMessage("工作表不存在!");
  EXPECT_EQ(host.frame.ActivateWorkFormByName(Utf8ToGb2312("没有")), 0);
  // The mask strips the button bits from the flags, leaving the icon to compare.
  EXPECT_EQ(ui.Messages().at(0).flags & MB_ICONMASK, MB_ICONSTOP);
}

TEST(FrameSheets, ASheetNeverShownAsksItsPasswordAndARefusalKeepsTheOldSheet) {
  // A document of two sheets, the second never shown, with a password.
  auto doc = std::make_unique<CVexelData>();
  // NewDocument supplies the first sheet, which holds kFirstWorkFormId, so the added one takes the
  // next id to keep ids unique.
  doc->NewDocument();
  doc->CreateWorkForm(kFirstWorkFormId + 1, "second")->SetSheetPassword("pw");
  // The host's frame takes the document over and doc is null from here on; the document is reached
  // through host.Doc().
  SFrameHost host(CSize(640, 480), std::move(doc));
  ScriptedUiRunner ui;
  ui.ExpectDialog("VEXEL_IDD_INPUT_PASSWORD_DLG")
      .Inspect([](CDialog& d) { EXPECT_EQ(Gb2312ToUtf8(d.GetWindowText()), "工作表密码"); })
      .Click(IDCANCEL);
  // A refused password must leave no trace: the result is 0, the tab stays at 0 and the view count
  // stays 1, so no view is left behind for the locked sheet.
  EXPECT_EQ(host.frame.ActivateWorkForm(1), 0);
  EXPECT_EQ(host.frame.SheetTabBar().GetCurrentIndex(), 0);
  EXPECT_EQ(host.frame.GetViewCount(), 1);
  ExpectFrameInvariants(host.frame);
  // The refusal is not remembered, so the same activation asks again, and the right password lets
  // it through.
  ui.ExpectDialog("VEXEL_IDD_INPUT_PASSWORD_DLG").SetText(1018, "pw").Click(IDOK);
  EXPECT_EQ(host.frame.ActivateWorkForm(1), 1);
  EXPECT_EQ(host.View().GetCurrentWorkForm()->GetName(), "second");
  ExpectFrameInvariants(host.frame);
}

TEST(FrameSheets, RenameRefusesAnotherSheetsNameInAnyCase) {
  SFrameHost host;
  // Sheet 0 gets a Latin name because the generated ones have no letters whose case could differ.
  host.Doc().RenameWorkForm(0, "Alpha");
  host.Command(ID_INSERT_WORKFORM_LAST);
  ScriptedUiRunner ui;
  ui.ExpectDialog("VEXEL_IDD_RNAMEWFORM")
      .Inspect([](CDialog& d) { EXPECT_EQ(Gb2312ToUtf8(d.GetDlgItemText(1016)), "工作表2"); })
      .SetText(1016, "ALPHA")
      .Click(IDOK);
  // Queued after the dialog because the clash is reported once OK has been clicked. The rename
  // then ends with the old name kept, and another try needs a new command.
  ui.ExpectMessage("已有同名的工作表，请换一个名称。");
  host.Command(ID_RENAME_WORKFORM);
  EXPECT_EQ(SheetName(host.Doc(), 1), "工作表2");
  ui.ExpectDialog("VEXEL_IDD_RNAMEWFORM").SetText(1016, "Beta").Click(IDOK);
  host.Command(ID_RENAME_WORKFORM);
  EXPECT_EQ(SheetName(host.Doc(), 1), "Beta");
  // Its own name in another case is no clash.
  EXPECT_EQ(host.frame.RenameCurrentWorkForm("BETA"), 1);
  // An empty name is refused with 0, and no message is queued for it.
  EXPECT_EQ(host.frame.RenameCurrentWorkForm(""), 0);
}

TEST(FrameSheets, AProtectedDocumentRefusesSheetChangesSilently) {
  SFrameHost host;
  // Inserted before protection is set: with two sheets, a delete that did nothing can be put down
  // to protection and not to the rule about the last sheet.
  host.Command(ID_INSERT_WORKFORM_LAST);
  host.Doc().m_nProtectMode = kProtectReadOnly;
  ScriptedUiRunner ui;  // no box may show
  host.Command(ID_INSERT_WORKFORM_LAST);
  host.Command(ID_DELETE_WORKFORM);
  host.Command(ID_RENAME_WORKFORM);
  EXPECT_EQ(host.Doc().GetWorkFormCount(), 2);
  // Asks the frame for the state of the command as a menu would, so the item is seen to be greyed
  // as well as refused when sent.
  CCmdUI state(ID_INSERT_WORKFORM_AFTER);
  state.DoUpdate(&host.frame, true);
  EXPECT_FALSE(state.m_bEnabled);
}

TEST(FrameSheets, APastedSheetGetsANewNameAndItsOwnPages) {
  SFrameHost host;
  host.View().AppendPage();
  // A name unlike the generated ones shows that the pasted sheet does not keep the name of its
  // source.
  host.Doc().RenameWorkForm(0, "copied");
  host.Command(ID_COPY_WORKFORM);
  host.Command(ID_PASTE_WORKFORM_BEFORE);
  ASSERT_EQ(host.Doc().GetWorkFormCount(), 2);
  EXPECT_EQ(SheetName(host.Doc(), 0), "工作表2");
  EXPECT_EQ(host.Doc().GetWorkForm(0)->GetPageCount(), 2);
  // The pages must point back to the pasted sheet that holds them. A pointer still leading to the
  // source sheet would pass the page count above and go wrong later.
  EXPECT_EQ(host.Doc().GetWorkForm(0)->GetPage(0)->GetWorkForm(), host.Doc().GetWorkForm(0));
  ExpectFrameInvariants(host.frame);
}

TEST(FrameSheets, ADamagedClipboardSheetIsRefusedWithAMessage) {
  SFrameHost host;
  host.Command(ID_COPY_WORKFORM);
  // Takes a copy of the bytes, since the clipboard is emptied for each case below.
  std::string block = *GetClipboardData(RegisterClipboardFormat("Vexel WorkForm"));
  // The damaged blocks are made from a real one where possible. The last gives its length, 14,
  // because it holds zero bytes at which a plain literal would end, and it is split before
  // "CBasicOb" because the letters C, B and a would otherwise be read as part of the hex escape.
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"truncated", block.substr(0, block.size() / 2)},
      {"trailing bytes", block + std::string(4, '\0')},
      {"not a sheet", std::string("\xFF\xFF\x01\x00\x08\x00" "CBasicOb", 14)},
  };
  for (const auto& c : cases) {
    OpenClipboard();
    EmptyClipboard();
    SetClipboardData(RegisterClipboardFormat("Vexel WorkForm"), c.bytes);
    CloseClipboard();
    // A new runner for each case, so that a message missing in one case cannot be made up for by
    // another.
    ScriptedUiRunner ui;
    ui.ExpectMessage("剪贴板中的工作表数据无效。");
    host.Command(ID_PASTE_WORKFORM_LAST);
    EXPECT_EQ(host.Doc().GetWorkFormCount(), 1) << c.what;
    // Nothing pending means that the expected message was really shown.
    EXPECT_EQ(ui.Pending(), 0u) << c.what;
  }
}

// Both sheets get four pages so that either can scroll. Switching away and back makes the bars
// change views twice before the page-down is sent to the bar itself.
TEST(FrameSheets, TheSharedScrollBarsServeTheActiveView) {
  SFrameHost host;
  for (int i = 0; i < 3; ++i) host.View().AppendPage();
  host.frame.InsertWorkForm(SheetPosition::kLast, nullptr);
  for (int i = 0; i < 3; ++i) host.View().AppendPage();
  host.frame.ActivateWorkForm(0);
  host.frame.ActivateWorkForm(1);
  CMessageLoop::Get().RunPending();
  host.frame.VerScrollBar().OnUserAction(SB_PAGEDOWN, 0);
  EXPECT_GT(host.View().GetScrollPosition().y, 0);
}

// After every step of a random run of inserts, switches, deletes and pastes.
TEST(FrameSheets, InvariantsHoldThroughARandomRun) {
  SFrameHost host;
  // Copied once before the run, so that a paste finds a sheet on the clipboard at whatever step it
  // is drawn.
  host.Command(ID_COPY_WORKFORM);
  // A fixed seed gives the same sequence on each run, so a failing step number can be reproduced.
  std::mt19937 random(22);
  ScriptedUiRunner ui;
  const UINT inserts[] = {ID_INSERT_WORKFORM_LAST, ID_INSERT_WORKFORM_BEFORE, ID_INSERT_WORKFORM_AFTER};
  const UINT pastes[] = {ID_PASTE_WORKFORM_LAST, ID_PASTE_WORKFORM_BEFORE, ID_PASTE_WORKFORM_AFTER};
  for (int step = 0; step < 120; ++step) {
    switch (random() % 4) {
      case 0: host.Command(inserts[random() % 3]); break;
      // The count is at least 1, since the last sheet cannot be deleted, so the remainder is
      // defined and the index lies within the sheets.
      case 1: host.frame.ActivateWorkForm(int(random() % unsigned(host.Doc().GetWorkFormCount()))); break;
      case 2:
        // With one sheet left the step does nothing; an answer queued then would wait for a
        // question that does not come.
        if (host.Doc().GetWorkFormCount() > 1) {
          ui.ExpectMessage("真的要删除工作表？", IDOK);
          host.Command(ID_DELETE_WORKFORM);
        }
        break;
      default: host.Command(pastes[random() % 3]); break;
    }
    CMessageLoop::Get().RunPending();
    ExpectFrameInvariants(host.frame);
    // An ASSERT inside the helper leaves only the helper, and an EXPECT leaves nothing, so the run
    // is stopped here at the first bad step, before later steps bury it.
    if (::testing::Test::HasFailure()) FAIL() << "at step " << step;
  }
}

}  // namespace
