/*
 * Edits one string of instructions separated by semicolons, with a list of common ones as help.
 * Selecting an entry looks up its description, and double-clicking puts the entry in the edit. OK
 * passes the instructions one by one to the runner, and only a text that passes reaches m_strMacro
 * through the data exchange.
 */
#include "dialogs/SetMacroDlg.h"

#include "dialogs/CallDescriptions.h"
#include "graphics/AutoCommandParse.h"
#include "model/UpperServices.h"
#include "platform/DataExchange.h"
#include "platform/StringTable.h"

namespace {
constexpr int IDS_COMMON_INSTRUCTIONS = 41522;
// Descriptions, searched in this order.
constexpr int kDescriptionTables[] = {41523, 41563};
// Documents start no programs (the runner refuses it), so the list does not
// offer it; a typed or stored one still passes the check.
constexpr char kProgramStart[] = "WinExec()";
// A listed entry is a call with empty arguments: "Beep()".
constexpr size_t kEmptyArgumentsLength = 2;
}  // namespace

SDialogTemplate CSetMacroDlg::Template() {
  SDialogTemplate t;
  t.name = kTemplateName;
  t.caption = "自动指令";
  t.size = CSize(236, 150);
  t.controls = {
      DlgStatic("自动指令:", DlgRect(7, 9, 40, 8)),
      DlgEdit(kInstructionEdit, DlgRect(50, 7, 179, 13)),
      DlgStatic("常用自动指令:", DlgRect(7, 28, 60, 8)),
      DlgList(DlgControlKind::kListBox, kCommonList, DlgRect(7, 39, 90, 82)),
      DlgStatic("自动指令描述:", DlgRect(104, 28, 60, 8)),
      DlgStatic("", DlgRect(104, 39, 125, 34), kDescription),
      DlgDefButton(IDOK, "确定", DlgRect(123, 128, 50, 14)),
      DlgButton(IDCANCEL, "取消", DlgRect(179, 128, 50, 14)),
  };
  return t;
}

CSetMacroDlg::CSetMacroDlg(CViewServices* view, CWnd* parent) : CDialog(Template(), parent), m_pView(view) {
  MapCommand(kCommonList, &CSetMacroDlg::OnEntryChosen, LBN_SELCHANGE);
  MapCommand(kCommonList, &CSetMacroDlg::OnEntryDoubleClicked, LBN_DBLCLK);
}

std::vector<std::string> CSetMacroDlg::CommonInstructions() {
  std::vector<std::string> entries = SplitListItems(LoadStringRes(IDS_COMMON_INSTRUCTIONS));
  // The comparison is exact, so the constant has to match the list's spelling, parentheses
  // included.
  std::erase(entries, std::string(kProgramStart));
  return entries;
}

bool CSetMacroDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  ResetContent(kCommonList);
  for (const std::string& entry : CommonInstructions()) AddString(kCommonList, entry);
  return true;
}

void CSetMacroDlg::DoDataExchange(CDataExchange& dx) { DDX_Text(dx, kInstructionEdit, m_strMacro); }

void CSetMacroDlg::OnEntryChosen() {
  const int index = GetCurSel(kCommonList);
  if (index < 0) return;
  const std::string entry = GetLBText(kCommonList, index);
  // Cuts the empty parentheses, so "Beep()" is looked up as "Beep". The std::min keeps the length
  // from wrapping below zero for an entry shorter than two bytes.
  const std::string name = entry.substr(0, entry.size() - std::min(entry.size(), kEmptyArgumentsLength));
  std::string description;
  for (int table : kDescriptionTables)
    if (FindCallDescription(LoadStringRes(table), name, description)) break;
  SetDlgItemText(kDescription, description);
}

void CSetMacroDlg::OnEntryDoubleClicked() {
  const int index = GetCurSel(kCommonList);
  // The entry replaces the whole text of the edit; it is not inserted or appended.
  if (index >= 0) SetDlgItemText(kInstructionEdit, GetLBText(kCommonList, index));
}

bool CSetMacroDlg::CheckInstructions(const std::string& text) const {
  IAutoCommandRunner* runner = UpperServices().engines.autoCommands;
  // With no runner installed nothing can be checked, and the text is accepted as typed.
  if (runner == nullptr) return true;
  for (const std::string& instruction : SplitAutoCommands(text))
    if (runner->RunAutoCommand(m_pView, instruction, 1) == 0) return false;
  return true;
}

void CSetMacroDlg::OnOK() {
  std::string text = GetDlgItemText(kInstructionEdit);
  // One closing semicolon is dropped: "Beep();" becomes "Beep()". A text left empty skips the
  // check, so OK can remove the instructions.
  if (!text.empty() && text.back() == ';') text.pop_back();
  if (!text.empty() && !CheckInstructions(text)) {
    GotoDlgCtrl(kInstructionEdit);
    return;
  }
  // Written back because the base OnOK, as in MFC, reads the edit again; otherwise m_strMacro
  // would keep the semicolon.
  SetDlgItemText(kInstructionEdit, text);
  CDialog::OnOK();
}
