/*
 * Runs a sample dialog and message boxes without a screen, to check how values travel between
 * members and controls and how user input is accepted or refused. A test queues expected boxes,
 * dialogs and steps on a ScriptedUiRunner, then calls DoModal or AfxMessageBox, which play them
 * back in that order. The runner must therefore exist and hold its script before the call. Other
 * tests skip the script and drive the dialog through BeginModal and its User methods. The last
 * test turns round and checks that the runner reports scripts that do not fit what happens.
 */
#include "platform/Dialog.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "platform/AppName.h"
#include "platform/DataExchange.h"
#include "platform/Gb2312.h"
#include "platform/HeadlessUiRunner.h"
#include "platform/MessageBox.h"
#include "tests/support/ScriptedUiRunner.h"

namespace {

enum { kName = 1001, kCount = 1002, kFlag = 1003, kRadioA = 1004, kRadioB = 1005, kRadioC = 1006, kList = 1007,
       kApply = 1008, kOther = 1009 };

// A dialog with one control of each kind the dialogs use, its values exchanged
// with members the way the class library's dialogs do.
class CSampleDlg : public CDialog {
 public:
  static SDialogTemplate Template() {
    SDialogTemplate t;
    t.name = "TEST_IDD_SAMPLE";
    t.caption = "示例";
    t.size = CSize(200, 120);
    // The flag true on kRadioA and kRadioC starts a new group, so A and B exclude each other while
    // C stands alone. The 9 on kName is its typing limit, the same number the exchange checks.
    t.controls = {
        DlgStatic("&N.名称:", DlgRect(7, 7, 40, 8)),
        DlgEdit(kName, DlgRect(50, 5, 100, 13), 9),
        DlgEdit(kCount, DlgRect(50, 22, 40, 13)),
        DlgCheckBox(kFlag, "&F.标志", DlgRect(7, 40, 60, 10)),
        DlgRadioButton(kRadioA, "A", DlgRect(7, 55, 30, 10), true),
        DlgRadioButton(kRadioB, "B", DlgRect(40, 55, 30, 10)),
        DlgRadioButton(kRadioC, "C", DlgRect(80, 55, 30, 10), true),
        DlgList(DlgControlKind::kDropList, kList, DlgRect(7, 70, 80, 60), {"大型", "标准", "小型"}),
        DlgButton(kApply, "应用", DlgRect(100, 100, 40, 14)),
        DlgDefButton(IDOK, "确定", DlgRect(145, 84, 50, 14)),
        DlgButton(IDCANCEL, "取消", DlgRect(145, 100, 50, 14)),
    };
    return t;
  }
  CSampleDlg() : CDialog(Template()) { MapCommand(kApply, &CSampleDlg::OnApply); }

  // One function serves both directions, and dx tells which. Each DDV check follows directly on
  // the DDX line whose value it tests; keep such pairs together when adding fields.
  void DoDataExchange(CDataExchange& dx) override {
    DDX_Text(dx, kName, m_strName);
    DDV_MaxChars(dx, m_strName, 9);
    DDX_Text(dx, kCount, m_nCount);
    DDV_MinMaxInt(dx, m_nCount, 0, 9999);
    DDX_Check(dx, kFlag, m_nFlag);
    // The member holds the place within the group that kRadioA starts, not a control id: 0 is A
    // and 1 is B.
    DDX_Radio(dx, kRadioA, m_nRadio);
    DDX_CBIndex(dx, kList, m_nSize);
  }
  void OnApply() {
    // Counted before the exchange, so a press whose values are refused counts as well.
    ++m_nApplied;
    // The new text goes into the control, while m_strName keeps the old one until the next
    // exchange. With "n" typed, the edit shows "n!" and a later OK brings that into the member.
    if (UpdateData(true)) SetDlgItemText(kName, m_strName + "!");
  }

  std::string m_strName;
  int m_nCount = 1;
  int m_nFlag = 0;
  int m_nRadio = 1;
  int m_nSize = 1;
  int m_nApplied = 0;
};

TEST(MessageBox, CaptionIsTheProgramNameAndAnswersComeBack) {
  ScriptedUiRunner ui;
  // Scripts hold their texts in UTF-8, whereas the program passes GB2312; the call below converts
  // for that reason.
  ui.ExpectMessage("真的要删除工作表？", IDCANCEL);
  ui.ExpectMessage(41668, IDOK);
  EXPECT_EQ(AfxMessageBox(Utf8ToGb2312("真的要删除工作表？"), MB_OKCANCEL | MB_TASKMODAL), IDCANCEL);
  SetAppName("Radmere");
  EXPECT_EQ(AfxMessageBox(41668, MB_ICONERROR), IDOK);
  // The name is shared by the whole program, so it is put back for the tests that follow. The
  // captions checked below were recorded when each box was shown and do not change with it.
  SetAppName("zozi");
  ASSERT_EQ(ui.Messages().size(), 2u);
  EXPECT_EQ(ui.Messages()[0].Utf8Caption(), "zozi");
  EXPECT_EQ(ui.Messages()[0].flags, MB_OKCANCEL | MB_TASKMODAL);
  EXPECT_EQ(ui.Messages()[1].Utf8Caption(), "Radmere");
  // The second box was given a number alone; the text it showed was looked up from that number.
  EXPECT_EQ(ui.Messages()[1].Utf8Text(), "密码错误!");
}

TEST(MessageBox, AnswersOfEachButtonSet) {
  // The icon bits share the flags word with the button set and must not affect the answer.
  EXPECT_EQ(DefaultCloseAnswer(MB_OK | MB_ICONERROR), IDOK);
  EXPECT_EQ(DefaultCloseAnswer(MB_YESNO), IDNO);
  EXPECT_EQ(DefaultCloseAnswer(MB_YESNOCANCEL), IDCANCEL);
  EXPECT_TRUE(IsAnswerOf(MB_YESNOCANCEL | MB_ICONQUESTION, IDNO));
  EXPECT_FALSE(IsAnswerOf(MB_OK, IDYES));
  EXPECT_FALSE(IsAnswerOf(MB_OKCANCEL, IDNO));
  // Nobody there to answer: the box closes as Esc would.
  HeadlessUiRunner headless;
  // Capturing has to start before RunModal, because the runner names the dialog it closed on
  // stderr.
  testing::internal::CaptureStderr();
  EXPECT_EQ(headless.ShowMessage("x", "zozi", MB_YESNO), IDNO);
  CSampleDlg dlg;
  EXPECT_EQ(headless.RunModal(dlg), IDCANCEL);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("TEST_IDD_SAMPLE"), std::string::npos);
}

TEST(Dialog, ExchangesMembersWithControls) {
  ScriptedUiRunner ui;
  CSampleDlg dlg;
  dlg.m_strName = Utf8ToGb2312("表");
  dlg.m_nRadio = 1;
  // Inspect runs while the dialog is open, so it sees what the first exchange put into the
  // controls: index 1 checks radio B and selects the second list entry.
  ui.ExpectDialog("TEST_IDD_SAMPLE")
      .Inspect([](CDialog& d) {
        EXPECT_EQ(Gb2312ToUtf8(d.GetWindowText()), "示例");
        EXPECT_EQ(Gb2312ToUtf8(d.GetDlgItemText(kName)), "表");
        EXPECT_EQ(d.GetDlgItemText(kCount), "1");
        EXPECT_EQ(d.IsDlgButtonChecked(kRadioB), 1);
        EXPECT_EQ(Gb2312ToUtf8(d.GetDlgItemText(kList)), "标准");
        EXPECT_EQ(d.GetLimitText(kName), 9);
      })
      .SetText(kName, "abc")
      .SetText(kCount, "25")
      .Click(kFlag)
      .Click(kRadioA)
      .Select(kList, 2)
      .Click(IDOK);
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.m_strName, "abc");
  EXPECT_EQ(dlg.m_nCount, 25);
  EXPECT_EQ(dlg.m_nFlag, 1);
  // Clicking A unchecked B, so the group reads back as index 0.
  EXPECT_EQ(dlg.m_nRadio, 0);
  EXPECT_EQ(dlg.m_nSize, 2);
  ASSERT_EQ(ui.Dialogs().size(), 1u);
  EXPECT_EQ(ui.Dialogs()[0].result, IDOK);
}

TEST(Dialog, RadioGroupsAndTypingLimit) {
  ScriptedUiRunner ui;
  CSampleDlg dlg;
  // The limit counts bytes, and a Chinese character takes two. "a表格表格" is 1+8=9 and fits whole;
  // "表格表格表" is 10, and a cut at 9 would split the last character, so 8 bytes remain.
  ui.ExpectDialog("TEST_IDD_SAMPLE")
      .Click(kRadioA)
      .Click(kRadioC)  // another group: A stays checked
      .Inspect([](CDialog& d) {
        EXPECT_EQ(d.IsDlgButtonChecked(kRadioA), 1);
        EXPECT_EQ(d.IsDlgButtonChecked(kRadioB), 0);
        EXPECT_EQ(d.IsDlgButtonChecked(kRadioC), 1);
        EXPECT_EQ(d.RadioGroup(kRadioA), (std::vector<int>{kRadioA, kRadioB}));
      })
      // Typing stops at the limit, never inside a two-byte character.
      .SetText(kName, "abcdefghijkl")
      .Inspect([](CDialog& d) { EXPECT_EQ(d.GetDlgItemText(kName), "abcdefghi"); })
      .SetText(kName, "a表格表格")
      .Inspect([](CDialog& d) { EXPECT_EQ(Gb2312ToUtf8(d.GetDlgItemText(kName)), "a表格表格"); })
      .SetText(kName, "表格表格表")
      .Inspect([](CDialog& d) { EXPECT_EQ(Gb2312ToUtf8(d.GetDlgItemText(kName)), "表格表格"); })
      .Click(IDCANCEL);
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

TEST(Dialog, RefusedValuesKeepItOpenAndHandlersRunByControl) {
  ScriptedUiRunner ui;
  CSampleDlg dlg;
  // Both refused values leave the dialog open, so the same script can correct the field and go on.
  // "x1" is no number and 10000 lies one above the upper bound 9999.
  ui.ExpectDialog("TEST_IDD_SAMPLE")
      .SetText(kCount, "x1")
      .Click(IDOK)
      .ExpectMessage("请输入一个整数。")
      .SetText(kCount, "10000")
      .Click(IDOK)
      .ExpectMessage("请输入一个介于 0 和 9999 之间的整数。")
      .SetText(kCount, "7")
      .SetText(kName, "n")
      .Click(kApply)  // a custom button that does not end the dialog
      .Inspect([](CDialog& d) { EXPECT_EQ(d.GetDlgItemText(kName), "n!"); })
      .Click(IDOK);
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.m_nCount, 7);
  EXPECT_EQ(dlg.m_nApplied, 1);
  EXPECT_EQ(dlg.m_strName, "n!");
  // A text the code set beyond the typing limit is refused on OK, not cut.
  CSampleDlg longer;
  // Twelve characters set by code pass the edit's limit, which applies to typing; the check on OK
  // is what stops them.
  longer.m_strName = "0123456789AB";
  ui.ExpectDialog("TEST_IDD_SAMPLE")
      .Click(IDOK)
      .ExpectMessage("请输入不超过 9 个字符。")
      .Close();
  EXPECT_EQ(longer.DoModal(), IDCANCEL);
  // The refused OK and the close that follows leave the member as it was.
  EXPECT_EQ(longer.m_strName, "0123456789AB");
}

TEST(Dialog, DisabledControlsTakeNoInput) {
  CSampleDlg dlg;
  // No runner takes part here: the dialog is started and the User methods are called directly,
  // their result telling whether the input was taken.
  dlg.BeginModal();
  dlg.EnableDlgItem(kApply, false);
  EXPECT_FALSE(dlg.UserClick(kApply));
  EXPECT_EQ(dlg.m_nApplied, 0);
  dlg.ShowDlgItem(kName, false);
  EXPECT_FALSE(dlg.UserSetText(kName, "x"));
  EXPECT_FALSE(dlg.UserClick(9999));
  // The check box is enabled and visible, but it is not a control that one types into.
  EXPECT_FALSE(dlg.UserSetText(kFlag, "x"));
  dlg.UserClose();
  EXPECT_TRUE(dlg.IsEnded());
  EXPECT_EQ(dlg.GetModalResult(), IDCANCEL);
  EXPECT_FALSE(dlg.UserClick(IDOK));
}

// The runner itself must catch scripts that do not match what the code does.
TEST(ScriptedUiRunner, FailsOnWhatItWasNotToldToExpect) {
  // The runner lives inside the tested statement, so failures reported by its destructor are
  // caught as well. The macro wants exactly one failure, which means the other expectations within
  // such a block must hold.
  EXPECT_NONFATAL_FAILURE(
      {
        ScriptedUiRunner ui;
        AfxMessageBox("surprise");
      },
      "unexpected message \"surprise\"");
  // No box is shown at all, so the complaint comes when the runner goes out of scope with its
  // script unused.
  EXPECT_NONFATAL_FAILURE(
      {
        ScriptedUiRunner ui;
        ui.ExpectMessage("one");
      },
      "was never shown");
  EXPECT_NONFATAL_FAILURE(
      {
        ScriptedUiRunner ui;
        ui.ExpectMessage("one");
        AfxMessageBox("two");
      },
      "where message \"one\" was expected");
  EXPECT_NONFATAL_FAILURE(
      {
        ScriptedUiRunner ui;
        ui.ExpectDialog("VEXEL_IDD_OTHER");
        CSampleDlg dlg;
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
      },
      "where dialog VEXEL_IDD_OTHER was expected");
  // Apply does not end the dialog, so the script runs out while it is open; the runner then closes
  // it with IDCANCEL.
  EXPECT_NONFATAL_FAILURE(
      {
        ScriptedUiRunner ui;
        ui.ExpectDialog("TEST_IDD_SAMPLE").Click(kApply);
        CSampleDlg dlg;
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
      },
      "still open after its script");
  // OK ends the dialog and leaves the click on kApply over, which is the one step in the message.
  EXPECT_NONFATAL_FAILURE(
      {
        ScriptedUiRunner ui;
        ui.ExpectDialog("TEST_IDD_SAMPLE").Click(IDOK).Click(kApply);
        CSampleDlg dlg;
        dlg.DoModal();
      },
      "ended with 1 steps");
  EXPECT_NONFATAL_FAILURE(
      {
        ScriptedUiRunner ui;
        ui.ExpectDialog("TEST_IDD_SAMPLE").ExpectMessage("never").Click(IDOK);
        CSampleDlg dlg;
        dlg.DoModal();
      },
      "did not show the expected message \"never\"");
  // An answer must belong to the buttons shown: IDYES does not exist on a box with OK and Cancel.
  EXPECT_NONFATAL_FAILURE(
      {
        ScriptedUiRunner ui;
        ui.ExpectMessage("q", IDYES);
        AfxMessageBox("q", MB_OKCANCEL);
      },
      "is not a button of");
}

}  // namespace
