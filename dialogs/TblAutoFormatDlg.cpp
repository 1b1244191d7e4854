/*
 * Splits a string resource into style names and offers them in a list box, with the choice kept as
 * an index in m_nStyle. The caller sets m_nStyle before opening; OnInitDialog selects that entry,
 * and each selection change stores the new index at once. Cancelling does not put the old index
 * back, so the caller has to look at how the dialog ended before using it.
 */
#include "dialogs/TblAutoFormatDlg.h"

#include "platform/StringTable.h"

namespace {
constexpr int IDS_TABLE_STYLES = 41664;
}  // namespace

std::vector<std::string> TableStyleNames() {
  std::vector<std::string> names;
  const std::string list = LoadStringRes(IDS_TABLE_STYLES);
  size_t start = 0;
  // "a|b" adds "a", resumes at 2, finds no further bar, adds "b" and stops. An empty text gives no
  // names, and a bar at the very end adds no empty one.
  while (start < list.size()) {
    const size_t bar = list.find('|', start);
    names.push_back(list.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
    if (bar == std::string::npos) break;
    start = bar + 1;
  }
  return names;
}

SDialogTemplate CTblAutoFormatDlg::Template() {
  SDialogTemplate t;
  t.name = kTemplateName;
  t.caption = "表格外观格式";
  t.size = CSize(260, 150);
  t.controls = {
      DlgStatic("&T.格式:", DlgRect(8, 8, 60, 8)),
      DlgList(DlgControlKind::kListBox, kStyleList, DlgRect(8, 20, 80, 120)),
      DlgStatic("预览:", DlgRect(96, 8, 60, 8)),
      DlgStatic("", DlgRect(96, 20, 100, 120), kPreview),
      DlgDefButton(IDOK, "确定", DlgRect(204, 20, 50, 14)),
      DlgButton(IDCANCEL, "取消", DlgRect(204, 40, 50, 14)),
  };
  return t;
}

CTblAutoFormatDlg::CTblAutoFormatDlg(CWnd* parent) : CDialog(Template(), parent) {
  MapCommand(kStyleList, &CTblAutoFormatDlg::OnStyleChanged, LBN_SELCHANGE);
}

bool CTblAutoFormatDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  ResetContent(kStyleList);
  for (const std::string& name : TableStyleNames()) AddString(kStyleList, name);
  SetCurSel(kStyleList, m_nStyle);
  return true;
}

void CTblAutoFormatDlg::OnStyleChanged() { m_nStyle = GetCurSel(kStyleList); }
