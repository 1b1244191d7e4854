/*
 * Both length dialogs are built from one template function and differ only in name, caption, label
 * and edit id; CLengthDlg does the exchange and the blank start for either.
 */
#include "dialogs/RowColSizeDlg.h"

#include "dialogs/TenthsExchange.h"

namespace {
SDialogTemplate LengthTemplate(const char* name, const char* caption, const char* label, int editId) {
  SDialogTemplate t;
  t.name = name;
  t.caption = caption;
  t.size = CSize(170, 60);
  t.controls = {
      DlgStatic(label, DlgRect(8, 12, 40, 8)),
      DlgEdit(editId, DlgRect(50, 10, 50, 13)),
      DlgStatic("毫米", DlgRect(104, 12, 20, 8)),
      DlgDefButton(IDOK, "确定", DlgRect(26, 36, 50, 14)),
      DlgButton(IDCANCEL, "取消", DlgRect(94, 36, 50, 14)),
  };
  return t;
}
}  // namespace

CLengthDlg::CLengthDlg(SDialogTemplate dialogTemplate, int editId, CWnd* parent)
    : CDialog(std::move(dialogTemplate), parent), m_nEditId(editId) {}

bool CLengthDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  // Comes after the base call, which fills the edit, or the blank would be overwritten. A length
  // of 19 opens blank while 20 shows as 2.0 mm; m_nLength itself is not changed here.
  if (m_nLength < kSmallestShown) SetDlgItemText(m_nEditId, std::string());
  return true;
}

void CLengthDlg::DoDataExchange(CDataExchange& dx) { DDX_FloatTenths(dx, m_nEditId, m_nLength); }

SDialogTemplate CRowHeightDlg::Template() {
  return LengthTemplate(kTemplateName, "行高", "&H.行高:", kHeightEdit);
}
CRowHeightDlg::CRowHeightDlg(CWnd* parent) : CLengthDlg(Template(), kHeightEdit, parent) {}

SDialogTemplate CColWidthDlg::Template() {
  return LengthTemplate(kTemplateName, "列宽", "&W.列宽：", kWidthEdit);
}
CColWidthDlg::CColWidthDlg(CWnd* parent) : CLengthDlg(Template(), kWidthEdit, parent) {}
