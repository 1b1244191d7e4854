#include "dialogs/LinePosPage.h"

#include "dialogs/TenthsExchange.h"
#include "model/BasicObj.h"

std::vector<SDlgControl> CLinePosPage::Controls() const {
  return {
      DlgStatic("&S.起点: X=", DlgRect(14, 20, 50, 8)),
      DlgEdit(kStartXEdit, DlgRect(66, 18, 50, 13)),
      DlgStatic("Y=", DlgRect(124, 20, 12, 8)),
      DlgEdit(kStartYEdit, DlgRect(138, 18, 50, 13)),
      DlgStatic("&E.终点: X=", DlgRect(14, 44, 50, 8)),
      DlgEdit(kEndXEdit, DlgRect(66, 42, 50, 13)),
      DlgStatic("Y=", DlgRect(124, 44, 12, 8)),
      DlgEdit(kEndYEdit, DlgRect(138, 42, 50, 13)),
  };
}

void CLinePosPage::DoDataExchange(CDataExchange& dx) {
  DDX_FloatTenths(dx, kStartXEdit, m_nStartX);
  DDX_FloatTenths(dx, kStartYEdit, m_nStartY);
  DDX_FloatTenths(dx, kEndXEdit, m_nEndX);
  DDX_FloatTenths(dx, kEndYEdit, m_nEndY);
}

void CLinePosPage::ReadFrom(const CBasicObj& obj) {
  const CRect r = obj.GetRect();
  m_nStartX = r.left;
  m_nStartY = r.top;
  m_nEndX = r.right;
  m_nEndY = r.bottom;
}

void CLinePosPage::WriteTo(CBasicObj& obj, CViewServices*) {
  // A line keeps its start and end apart: no normalising.
  obj.SetRectDirect(m_nStartX, m_nStartY, m_nEndX, m_nEndY);
}
