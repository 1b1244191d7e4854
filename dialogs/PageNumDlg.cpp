/*
 * Lets the user choose how and where page numbers appear and which number comes first. The
 * position names stand in the template, while the format names come from a string resource that
 * OnInitDialog splits. Both lists are known by index alone, so the order of their entries gives
 * m_nFormat and m_nPosition their meaning. The defaults 1 and 5 select "1" and the bottom right of
 * the page.
 */
#include "dialogs/PageNumDlg.h"

#include <algorithm>

#include "platform/DataExchange.h"
#include "platform/StringTable.h"

namespace {
constexpr int IDS_PAGE_NUMBER_FORMATS = 41564;  // 不显示页号|1|- 1 -|1.|( 1 )|第 1 页|·1·|
constexpr int kFormatCount = 7;
constexpr int kSpinLowest = 1;
}  // namespace

SDialogTemplate CPageNumDlg::Template() {
  SDialogTemplate t;
  t.name = kTemplateName;
  t.caption = "页号";
  t.size = CSize(196, 98);
  t.controls = {
      DlgStatic("&F.格式", DlgRect(7, 9, 40, 8)),
      DlgList(DlgControlKind::kDropList, kFormatList, DlgRect(52, 7, 80, 80)),
      DlgStatic("&P.位置", DlgRect(7, 28, 40, 8)),
      DlgList(DlgControlKind::kDropList, kPositionList, DlgRect(52, 26, 80, 100),
              {"页面顶端居左", "页面顶端居中", "页面顶端居右", "页面底端居左", "页面底端居中", "页面底端居右",
               "页面上垂直居中", "页面上垂直居左", "单页居右,双页居左"}),
      DlgStatic("&S.起始页号:", DlgRect(7, 47, 44, 8)),
      DlgEdit(kFirstNumberEdit, DlgRect(52, 45, 68, 13)),
      DlgSpin(kFirstNumberSpin, DlgRect(120, 45, 11, 13), true),
      DlgCheckBox(kShowOnFirstCheck, "&N.首页显示页号", DlgRect(7, 66, 90, 10)),
      DlgCheckBox(kShowTotalCheck, "&T.显示总页数", DlgRect(7, 80, 90, 10)),
      DlgDefButton(IDOK, "确定", DlgRect(139, 7, 50, 14)),
      DlgButton(IDCANCEL, "取消", DlgRect(139, 25, 50, 14)),
  };
  return t;
}

CPageNumDlg::CPageNumDlg(CWnd* parent) : CDialog(Template(), parent) {
  // The handlers write the members straight away, so Cancel does not bring an earlier index back.
  MapCommand(kFormatList, &CPageNumDlg::OnFormatChanged, CBN_SELCHANGE);
  MapCommand(kPositionList, &CPageNumDlg::OnPositionChanged, CBN_SELCHANGE);
}

bool CPageNumDlg::OnInitDialog() {
  const std::string formats = LoadStringRes(IDS_PAGE_NUMBER_FORMATS);
  ResetContent(kFormatList);
  // The string holds its seven entries each followed by "|".
  size_t from = 0;
  for (int i = 0; i < kFormatCount && from < formats.size(); ++i) {
    // A missing last bar gives npos, which min() turns into the string's length, so the final
    // entry is still taken. With "A|B|" the entries are 0 .. 1 and 2 .. 3, then from is 4, the
    // length, and the loop ends.
    const size_t bar = std::min(formats.find('|', from), formats.size());
    AddString(kFormatList, formats.substr(from, bar - from));
    from = bar + 1;
  }
  SetSpinRange(kFirstNumberSpin, kSpinLowest, kMaxFirstNumber);
  // The base call comes last because the exchange selects by index, which needs the entries added
  // above.
  return CDialog::OnInitDialog();
}

void CPageNumDlg::DoDataExchange(CDataExchange& dx) {
  DDX_CBIndex(dx, kFormatList, m_nFormat);
  DDX_CBIndex(dx, kPositionList, m_nPosition);
  DDX_Text(dx, kFirstNumberEdit, m_nFirstNumber);
  // Zero may be typed although the spin's range begins at 1.
  DDV_MinMaxInt(dx, m_nFirstNumber, 0, kMaxFirstNumber);
  DDX_Check(dx, kShowOnFirstCheck, m_bShowOnFirst);
  DDX_Check(dx, kShowTotalCheck, m_bShowTotal);
}

// The lists store their choice at once, as the spin and edit do not.
void CPageNumDlg::OnFormatChanged() { m_nFormat = GetCurSel(kFormatList); }
void CPageNumDlg::OnPositionChanged() { m_nPosition = GetCurSel(kPositionList); }
