// The script of answers korvel-call's plug-in reads, read into the scripted
// runner and run against a real dialog; and the lines it refuses.

#include "tests/support/UiScript.h"

#include <gtest/gtest.h>

#include "platform/DataExchange.h"
#include "platform/Gb2312.h"
#include "platform/MessageBox.h"

namespace {

// The scripts below address the controls by these numbers, so a change here must be made in their
// set, select and check lines too.
enum { kName = 1001, kKind = 1002, kUrgent = 1003 };

// Refuses OK while the name is empty, with a message.
class CNameDlg : public CDialog {
 public:
  // Template() is static because it runs before the base class and the members are constructed.
  CNameDlg() : CDialog(Template()) {}
  static SDialogTemplate Template() {
    SDialogTemplate t;
    t.name = "TEST_IDD_NAME";
    t.caption = "名称";
    t.size = CSize(160, 80);
    t.controls = {
        DlgEdit(kName, DlgRect(7, 7, 100, 13)),
        DlgList(DlgControlKind::kDropList, kKind, DlgRect(7, 24, 80, 60), {"平扫", "增强"}),
        DlgCheckBox(kUrgent, "急诊", DlgRect(7, 40, 60, 10)),
        DlgDefButton(IDOK, "确定", DlgRect(105, 60, 50, 14)),
        DlgButton(IDCANCEL, "取消", DlgRect(50, 60, 50, 14)),
    };
    return t;
  }
  // OnOK's UpdateData(true) comes through here to carry the controls' contents into the members,
  // which the first test reads after DoModal.
  void DoDataExchange(CDataExchange& dx) override {
    DDX_Text(dx, kName, m_name);
    DDX_CBIndex(dx, kKind, m_kind);
    DDX_Check(dx, kUrgent, m_urgent);
  }
  void OnOK() override {
    // A failed exchange returns before EndDialog, so the dialog stays open.
    if (!UpdateData(true)) return;
    if (m_name.empty()) {
      // Message texts and m_name are GB2312 while this source is UTF-8, hence the conversions here
      // and in the checks.
      AfxMessageBox(Utf8ToGb2312("请输入名称。"));
      return;
    }
    EndDialog(IDOK);
  }
  std::string m_name;
  int m_kind = 0;
  int m_urgent = 0;
};

TEST(UiScript, AnswersMessagesAndDialogsInTheScriptsOrder) {
  // Neither the dialogs nor AfxMessageBox are handed ui, yet its script answers them, so it has to
  // outlive every call below.
  ScriptedUiRunner ui;
  std::string error;
  // In the first dialog, click ok finds the name empty, so the message must be answered before the
  // next step. The set, select and check lines then fill the controls, and click 1, which is IDOK,
  // ends the dialog. The second dialog needs no block, as its answer stands on the same line.
  ASSERT_TRUE(ReadUiScript("# answers\n"
                           "message \"保存修改吗？\" no\n"
                           "dialog TEST_IDD_NAME\n"
                           "  click ok\n"
                           "  message \"请输入名称。\"\n"
                           "  set 1001 \"张\\\"三\"   # quote kept\n"
                           "  select 1002 1\n"
                           "  check 1003 1\n"
                           "  click 1\n"
                           "end\n"
                           "dialog \"TEST_IDD_NAME\" cancel\n"
                           "file \"/tmp/报告.pdf\"\n"
                           "file cancel\n"
                           "colour 255 0 16\n",
                           ui, error))
      << error;
  EXPECT_EQ(AfxMessageBox(Utf8ToGb2312("保存修改吗？"), MB_YESNO), IDNO);
  CNameDlg named;
  EXPECT_EQ(named.DoModal(), IDOK);
  EXPECT_EQ(Gb2312ToUtf8(named.m_name), "张\"三");
  EXPECT_EQ(named.m_kind, 1);
  EXPECT_EQ(named.m_urgent, 1);
  CNameDlg cancelled;
  EXPECT_EQ(cancelled.DoModal(), IDCANCEL);
  // The two file statements are used up in order: the path goes to the first request, the cancel
  // to the second.
  SFileDialogRequest chosen, dropped;
  EXPECT_EQ(GetUiRunner().RunFileDialog(chosen), IDOK);
  EXPECT_EQ(Gb2312ToUtf8(chosen.fileName), "/tmp/报告.pdf");
  EXPECT_EQ(GetUiRunner().RunFileDialog(dropped), IDCANCEL);
  SColourDialogRequest colour;
  EXPECT_EQ(GetUiRunner().RunColourDialog(colour), IDOK);
  EXPECT_EQ(colour.colour, RGB(255, 0, 16));
  // Nothing may be left over: a remaining answer would mean that a window the script expects was
  // not shown.
  EXPECT_EQ(ui.Pending(), 0u);
}

// The steps run as the dialog shows; it stays open after them, and what it
// shows meanwhile is answered from inside its block.
TEST(UiScript, AModelessDialogTakesItsStepsAsItShowsAndStaysOpen) {
  ScriptedUiRunner ui;
  std::string error;
  ASSERT_TRUE(ReadUiScript("modeless TEST_IDD_NAME\n"
                           "  click ok\n"
                           "  message \"请输入名称。\"\n"
                           "  set 1001 \"肝\"\n"
                           "end\n",
                           ui, error))
      << error;
  CNameDlg named;
  named.CreateModeless();
  EXPECT_FALSE(named.IsEnded());
  // Read from the control and not from m_name: the script sets the name after its only click on
  // OK, so OnOK has not carried it over.
  EXPECT_EQ(Gb2312ToUtf8(named.GetDlgItemText(kName)), "肝");
  EXPECT_EQ(ui.OpenModeless("TEST_IDD_NAME"), &named);
  EXPECT_EQ(ui.Pending(), 0u);
  // No step ended the dialog, so it is destroyed by hand while the runner still exists.
  named.DestroyWindow();
}

TEST(UiScript, RefusesALineThatDoesNotReadAndAddsNothing) {
  const std::pair<const char*, const char*> cases[] = {
      {"message \"a\"\nmessage \"b\" maybe\n", "line 2: no answer named maybe"},
      {"message b\n", "line 1: message takes a quoted text and an answer"},
      {"message \"open\n", "line 1: a text without its closing quote"},
      {"dialog X\n  set 1001 \"a\"\n", "line 1: dialog X without its end"},
      {"dialog X\n  set a1 \"a\"\nend\n", "line 2: set takes a control id and a quoted text"},
      {"dialog X\n  select 1002\nend\n", "line 2: select takes a control id and a number"},
      {"dialog X\n  click later\nend\n", "line 2: click takes a control id"},
      {"dialog X\n  menu 5\nend\n", "line 2: a popup menu is not shown from a dialog"},
      {"dialog X\n  wave 5\nend\n", "line 2: no statement named wave"},
      {"end\n", "line 1: no statement named end"},
      {"file /tmp/a\n", "line 1: file takes a quoted path or cancel"},
      {"colour 256 0 0\n", "line 1: colour takes red, green and blue (0 to 255) or cancel"},
      {"menu\n", "line 1: menu takes a command id"},
      {"modeless\n", "line 1: modeless takes a name"},
      {"modeless X\n  click 1\n", "line 1: dialog X without its end"},
      {"dialog X\n  modeless Y\n  end\nend\n", "line 2: a modeless dialog is not shown from a dialog"},
  };
  for (const auto& [script, why] : cases) {
    // A fresh runner for each case, so that Pending counts this script's answers alone.
    ScriptedUiRunner ui;
    std::string error;
    EXPECT_FALSE(ReadUiScript(script, ui, error)) << script;
    EXPECT_EQ(error, why) << script;
    EXPECT_EQ(ui.Pending(), 0u) << script;
  }
}

}  // namespace
