#include "dialogs/ObjPositionPage.h"

#include "model/BasicObj.h"
#include "model/TextFrameObject.h"
#include "platform/DataExchange.h"

std::vector<SDlgControl> CObjPositionPage::Controls() const {
  return {
      DlgStatic("左(&L):", DlgRect(7, 9, 40, 8)),
      DlgEdit(kLeftEdit, DlgRect(50, 7, 40, 13)),
      DlgStatic("上(&T):", DlgRect(97, 9, 30, 8)),
      DlgEdit(kTopEdit, DlgRect(130, 7, 40, 13)),
      DlgStatic("宽(&W):", DlgRect(7, 29, 40, 8)),
      DlgEdit(kWidthEdit, DlgRect(50, 27, 40, 13)),
      DlgStatic("高(&H):", DlgRect(97, 29, 30, 8)),
      DlgEdit(kHeightEdit, DlgRect(130, 27, 40, 13)),
      DlgStatic("别名(&N):", DlgRect(7, 53, 40, 8)),
      DlgEdit(kFieldNameEdit, DlgRect(50, 51, 120, 13)),
  };
}

void CObjPositionPage::DoDataExchange(CDataExchange& dx) {
  DDX_Text(dx, kLeftEdit, m_nLeft);
  DDX_Text(dx, kTopEdit, m_nTop);
  DDX_Text(dx, kWidthEdit, m_nWidth);
  DDX_Text(dx, kHeightEdit, m_nHeight);
  DDX_Text(dx, kFieldNameEdit, m_strFieldName);
}

void CObjPositionPage::ReadFrom(const CBasicObj& obj) {
  const CRect r = obj.GetRect();
  m_nLeft = r.left;
  m_nTop = r.top;
  m_nWidth = r.Width();
  m_nHeight = r.Height();
  m_strFieldName = obj.GetFieldName();
}

void CObjPositionPage::WriteTo(CBasicObj& obj, CViewServices* view) {
  obj.SetRect(m_nLeft, m_nTop, m_nLeft + m_nWidth, m_nTop + m_nHeight);
  if (ITextFrameObject* frame = AsTextFrame(&obj)) frame->ReflowFrameText(view);
  obj.SetFieldName(m_strFieldName);
}
