/*
 * Lists the clipboard formats a paste can take and reports the one picked. The list is filled in
 * the order of m_entries, so a list index is also an entry index. ShowResult keeps the sentence at
 * the bottom in step with the selection, and OnOK stores the format before it closes the dialog.
 */
#include "dialogs/PasteSpecialDlg.h"

#include "platform/Gb2312.h"

SDialogTemplate CPasteSpecialDlg::Template() {
  SDialogTemplate t;
  t.name = kTemplateName;
  t.caption = "选择性粘贴";
  t.size = CSize(294, 118);
  t.controls = {
      DlgRadioButton(kPaste, "粘贴(&P)", DlgRect(7, 22, 58, 10), true),
      DlgRadioButton(kPasteLink, "粘贴链接(&L)", DlgRect(7, 38, 58, 10)),
      DlgStatic("作为(&A):", DlgRect(72, 8, 100, 8)),
      DlgList(DlgControlKind::kListBox, kFormatList, DlgRect(72, 20, 150, 56)),
      DlgDefButton(IDOK, "确定", DlgRect(232, 8, 55, 14)),
      DlgButton(IDCANCEL, "取消", DlgRect(232, 26, 55, 14)),
      DlgGroupBox("结果", DlgRect(7, 80, 280, 31)),
      DlgStatic("", DlgRect(14, 92, 266, 16), kResult),
  };
  return t;
}

CPasteSpecialDlg::SEntry CPasteSpecialDlg::Entry(unsigned format, const std::string& nameAndResult) {
  const size_t split = nameAndResult.find('\n');
  // Without a newline the whole text serves as both name and result.
  if (split == std::string::npos) return {format, nameAndResult, nameAndResult};
  return {format, nameAndResult.substr(0, split), nameAndResult.substr(split + 1)};
}

CPasteSpecialDlg::CPasteSpecialDlg(std::vector<SEntry> entries, CWnd* parent)
    : CDialog(Template(), parent), m_entries(std::move(entries)) {
  MapCommand(kFormatList, &CPasteSpecialDlg::ShowResult, LBN_SELCHANGE);
}

bool CPasteSpecialDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  CheckRadioButton(kPaste, kPasteLink, kPaste);
  EnableDlgItem(kPasteLink, false);
  ResetContent(kFormatList);
  for (const SEntry& entry : m_entries) AddString(kFormatList, entry.name);
  SetCurSel(kFormatList, m_entries.empty() ? -1 : 0);
  EnableDlgItem(IDOK, !m_entries.empty());
  // Selecting an entry from code sends no LBN_SELCHANGE, so the first result line is set here.
  ShowResult();
  return true;
}

void CPasteSpecialDlg::ShowResult() {
  const int chosen = GetCurSel(kFormatList);
  const bool valid = chosen >= 0 && chosen < int(m_entries.size());
  // The entry texts are already in code page 936, so the UTF-8 literals are converted before they
  // are joined.
  SetDlgItemText(kResult, valid ? Utf8ToGb2312("将剪贴板中的内容以") + m_entries[size_t(chosen)].result +
                                      Utf8ToGb2312("粘贴到文档中。")
                                : std::string());
}

void CPasteSpecialDlg::OnOK() {
  const int chosen = GetCurSel(kFormatList);
  // With nothing selected the dialog stays open and m_nFormat is unchanged.
  if (chosen < 0 || chosen >= int(m_entries.size())) return;
  m_nFormat = m_entries[size_t(chosen)].format;
  EndDialog(IDOK);
}
