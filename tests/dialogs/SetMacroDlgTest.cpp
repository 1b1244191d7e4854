// The auto-instruction dialog: each instruction of the text is checked by the
// runner on OK, the first fault keeps the dialog open with the runner's
// message, and every listed entry finds its description.

#include <gtest/gtest.h>

#include "dialogs/SetMacroDlg.h"
#include "platform/Gb2312.h"
#include "tests/support/ScriptedUiRunner.h"

namespace {

constexpr int kEdit = CSetMacroDlg::kInstructionEdit;

TEST(SetMacroDlg, OkChecksEachInstructionAndKeepsTheDialogOpenOnAFault) {
  struct SCase {
    const char* typed;
    const char* message;  // the runner's, shown once; null when the text passes
    const char* kept;     // what the dialog gives back after OK
  } const cases[] = {
      // Two instructions each ended by ";": as one they would hold two arguments.
      {"Beep();Beep();", nullptr, "Beep();Beep()"},
      {"", nullptr, ""},
      {"Beep();Print(", "自动指令错误，缺少\")\"!", nullptr},
      {"Beep();Nothing()", "自动指令错误或不存在!", nullptr},
      {"Beep", "自动指令错误，缺少\"(\"!", nullptr},
      // Stored documents keep theirs: the check passes what the runner would refuse to run.
      {"WinExec(ls)", nullptr, "WinExec(ls)"},
  };
  for (const SCase& c : cases) {
    ScriptedUiRunner ui;
    ScriptedDialog& script = ui.ExpectDialog(CSetMacroDlg::kTemplateName).SetText(kEdit, c.typed).Click(IDOK);
    if (c.message != nullptr) script.ExpectMessage(c.message).Click(IDCANCEL);
    CSetMacroDlg dialog(nullptr);
    const int result = dialog.DoModal();
    EXPECT_EQ(result, c.message != nullptr ? IDCANCEL : IDOK) << c.typed;
    if (c.kept != nullptr) {
      EXPECT_EQ(dialog.m_strMacro, c.kept) << c.typed;
    }
    EXPECT_EQ(ui.Pending(), 0u) << c.typed;
  }
}

TEST(SetMacroDlg, EveryListedEntryFindsItsDescriptionAndADoubleClickTakesIt) {
  const std::vector<std::string> entries = CSetMacroDlg::CommonInstructions();
  ASSERT_EQ(entries.size(), 18u);
  EXPECT_EQ(std::find(entries.begin(), entries.end(), "WinExec()"), entries.end());
  ScriptedUiRunner ui;
  ScriptedDialog& script = ui.ExpectDialog(CSetMacroDlg::kTemplateName);
  for (size_t i = 0; i < entries.size(); ++i) {
    const std::string name = entries[i].substr(0, entries[i].size() - 2);
    script.Select(CSetMacroDlg::kCommonList, int(i)).Inspect([name](CDialog& d) {
      const std::string description = d.GetDlgItemText(CSetMacroDlg::kDescription);
      // The call form with its arguments, a line break, a text.
      EXPECT_EQ(description.rfind(name + "(", 0), 0u) << name << ": " << Gb2312ToUtf8(description);
      EXPECT_NE(description.find("\r\n"), std::string::npos) << name;
    });
  }
  script.DoubleClick(CSetMacroDlg::kCommonList).Click(IDOK);
  CSetMacroDlg dialog(nullptr);
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(dialog.m_strMacro, entries.back());
}

}  // namespace
