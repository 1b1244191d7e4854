/*
 * Lays out the insert-table dialog, checks the table's size as the edits are read, and offers
 * preset styles in a lower part that one button turns on and off. The edits pass through
 * DoDataExchange, while the style is stored as soon as it is picked. OnExpand flips m_bExpanded
 * and ShowExpanded brings the controls into line with it.
 */
#include "dialogs/CustomTableDlg.h"

#include "dialogs/TblAutoFormatDlg.h"
#include "dialogs/TenthsExchange.h"
#include "platform/Gb2312.h"
#include "platform/StringTable.h"

namespace {
constexpr int IDS_APPLY_STYLE = 41535;  // 格式套用
// The lower controls are placed relative to this height, and ShowExpanded tells them from the
// upper ones by it.
constexpr int kDividerTop = 80;
}  // namespace

SDialogTemplate CCustomTableDlg::Template() {
  SDialogTemplate t;
  t.name = kTemplateName;
  t.caption = "定制表格";
  t.size = CSize(250, 220);
  t.controls = {
      DlgStatic("&C.列数:", DlgRect(8, 10, 40, 8)),
      DlgEdit(kColsEdit, DlgRect(50, 8, 40, 13)),
      DlgStatic("&R.行数:", DlgRect(8, 30, 40, 8)),
      DlgEdit(kRowsEdit, DlgRect(50, 28, 40, 13)),
      DlgStatic("&W.列宽:", DlgRect(100, 10, 40, 8)),
      DlgEdit(kColWidthEdit, DlgRect(142, 8, 40, 13)),
      DlgStatic("毫米", DlgRect(186, 10, 20, 8)),
      DlgStatic("&W.行高:", DlgRect(100, 30, 40, 8)),
      DlgEdit(kRowHeightEdit, DlgRect(142, 28, 40, 13)),
      DlgStatic("毫米", DlgRect(186, 30, 20, 8)),
      DlgDefButton(IDOK, "确定", DlgRect(8, 54, 50, 14)),
      DlgButton(IDCANCEL, "取消", DlgRect(66, 54, 50, 14)),
      DlgButton(kExpandButton, "&V.格式套用>>", DlgRect(124, 54, 70, 14)),
      DlgStatic("", DlgRect(0, kDividerTop, 250, 1), kDivider),
      DlgStatic("&T.格式:", DlgRect(8, kDividerTop + 8, 40, 8)),
      DlgList(DlgControlKind::kListBox, kStyleList, DlgRect(8, kDividerTop + 20, 80, 110)),
      DlgStatic("预览:", DlgRect(96, kDividerTop + 8, 40, 8)),
      DlgStatic("", DlgRect(96, kDividerTop + 20, 140, 110), kPreview),
  };
  return t;
}

CCustomTableDlg::CCustomTableDlg(CWnd* parent) : CDialog(Template(), parent) {
  MapCommand(kExpandButton, &CCustomTableDlg::OnExpand);
  MapCommand(kStyleList, &CCustomTableDlg::OnStyleChanged, LBN_SELCHANGE);
}

bool CCustomTableDlg::OnInitDialog() {
  // Each opening starts collapsed.
  m_bExpanded = 0;
  CDialog::OnInitDialog();
  ResetContent(kStyleList);
  for (const std::string& name : TableStyleNames()) AddString(kStyleList, name);
  // m_nStyle is not reset on opening, so a style set beforehand is selected again.
  SetCurSel(kStyleList, m_nStyle);
  ShowExpanded();
  return true;
}

void CCustomTableDlg::DoDataExchange(CDataExchange& dx) {
  DDX_Text(dx, kColsEdit, m_nCols);
  // Tests the column count just read, so it has to follow that field's exchange.
  DDV_MinMaxInt(dx, m_nCols, 1, kMaxCols);
  DDX_Text(dx, kRowsEdit, m_nRows);
  DDV_MinMaxInt(dx, m_nRows, 1, kMaxRows);
  // Members hold tenths: the default width of 200 stands for 20 mm.
  DDX_FloatTenths(dx, kColWidthEdit, m_nColWidth);
  DDX_FloatTenths(dx, kRowHeightEdit, m_nRowHeight);
}

void CCustomTableDlg::OnExpand() {
  m_bExpanded = 1 - m_bExpanded;
  ShowExpanded();
}

// DoDataExchange does not carry the style, so the member changes here even if the dialog is
// cancelled later.
void CCustomTableDlg::OnStyleChanged() { m_nStyle = GetCurSel(kStyleList); }

void CCustomTableDlg::ShowExpanded() {
  // The arrows tell what the next press does: << collapses, >> expands.
  SetDlgItemText(kExpandButton, "&V." + LoadStringRes(IDS_APPLY_STYLE) + (m_bExpanded ? "<<" : ">>"));
  for (const SDlgControl& control : GetTemplate().controls) {
    // The comparison leaves out the divider itself, at 80; the style list, at 80 + 20 = 100, is
    // switched.
    if (control.id < 0 || control.rect.top <= kDividerTop) continue;
    EnableDlgItem(control.id, m_bExpanded != 0);
  }
}
