/*
 * Asks for a number of sides in one edit and keeps it in m_nSides.
 */
#include "dialogs/PolygonNumDlg.h"

#include "platform/DataExchange.h"

SDialogTemplate CPolygonNumDlg::Template() {
  SDialogTemplate t;
  t.name = kTemplateName;
  t.caption = "多边形";
  t.size = CSize(150, 62);
  t.controls = {
      DlgStatic("多边形边数：", DlgRect(10, 14, 56, 8)),
      DlgEdit(kSidesEdit, DlgRect(70, 12, 40, 13)),
      DlgDefButton(IDOK, "确定", DlgRect(50, 38, 50, 14)),
  };
  return t;
}

CPolygonNumDlg::CPolygonNumDlg(CWnd* parent) : CDialog(Template(), parent) {}

void CPolygonNumDlg::DoDataExchange(CDataExchange& dx) {
  DDX_Text(dx, kSidesEdit, m_nSides);
  // Checked after the edit has been read: 2 and 101 are refused, 3 and 100 pass.
  DDV_MinMaxInt(dx, m_nSides, kMinSides, kMaxSides);
}
