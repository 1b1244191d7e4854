/*
 * Edits an object's rectangle as a corner and a size, together with its name. ReadFrom splits the
 * rectangle into left, top, width and height, DoDataExchange moves these to and from the edits,
 * and WriteTo joins them into a rectangle again. Rotation and aspect lock are exchanged with their
 * controls, but neither is read from the object nor written to it.
 */
#include "dialogs/ObjPositionPage.h"

#include "dialogs/TenthsExchange.h"
#include "dialogs/controls/FloatEdit.h"
#include "model/BasicObj.h"
#include "model/TextFrameObject.h"
#include "platform/DataExchange.h"
#include "platform/Dialog.h"

namespace {
constexpr int kMaxRotation = 360;

SDlgControl Hidden(SDlgControl c) {
  c.hidden = true;
  c.disabled = true;
  return c;
}
}  // namespace

std::vector<SDlgControl> CObjPositionPage::Controls() const {
  SDlgControl keepAspect = DlgCheckBox(kKeepAspectCheck, "&F.锁定纵横比", DlgRect(120, 72, 90, 10));
  keepAspect.disabled = true;
  std::vector<SDlgControl> c = {DlgGroupBox(" 位置尺寸(单位:毫米)", DlgRect(7, 7, 212, 88))};
  struct SLength {
    const char* label;
    int edit, spin;
    CPoint at;
  };
  // Each row is placed from one point: for the left edge at (16, 22) the label goes to (16, 24)
  // and the edit to (52, 22), 50 units wide.
  for (const SLength& l : {SLength{"&L.左边:", kLeftEdit, kLeftSpin, {16, 22}}, SLength{"&T.上边:", kTopEdit, kTopSpin, {120, 22}},
                           SLength{"&W.宽度:", kWidthEdit, kWidthSpin, {16, 44}},
                           SLength{"&H.高度:", kHeightEdit, kHeightSpin, {120, 44}}}) {
    c.push_back(DlgStatic(l.label, DlgRect(l.at.x, l.at.y + 2, 34, 8)));
    for (SDlgControl& part : DlgFloatEditWithSpin(l.edit, l.spin, DlgRect(l.at.x + 36, l.at.y, 50, 13))) c.push_back(part);
  }
  c.insert(c.end(), {
                        Hidden(DlgStatic("&R.旋转:", DlgRect(16, 72, 34, 8))),
                        Hidden(DlgEdit(kRotationEdit, DlgRect(52, 70, 40, 13))),
                        Hidden(DlgStatic("(度)", DlgRect(94, 72, 20, 8))),
                        keepAspect,
                        DlgStatic("对象名称:", DlgRect(7, 106, 40, 8)),
                        DlgEdit(kFieldNameEdit, DlgRect(50, 104, 169, 13)),
                    });
  return c;
}

void CObjPositionPage::DoDataExchange(CDataExchange& dx) {
  DDX_FloatTenths(dx, kLeftEdit, m_nLeft);
  DDX_FloatTenths(dx, kTopEdit, m_nTop);
  DDX_FloatTenths(dx, kWidthEdit, m_nWidth);
  DDX_FloatTenths(dx, kHeightEdit, m_nHeight);
  DDX_Text(dx, kRotationEdit, m_nRotation);
  // The check directly follows the exchange of its own field, as MFC asks of DDV calls, so that a
  // failure points at the rotation edit. Both -360 and 360 pass.
  DDV_MinMaxInt(dx, m_nRotation, -kMaxRotation, kMaxRotation);
  DDX_Check(dx, kKeepAspectCheck, m_bKeepAspect);
  DDX_Text(dx, kFieldNameEdit, m_strFieldName);
}

void CObjPositionPage::OnInitPage() {
  CDialog& d = *Dialog();
  for (int spin : {kLeftSpin, kTopSpin, kWidthSpin, kHeightSpin}) SetFloatSpinRange(d, Item(spin), 0, kMaxMillimetres);
  // Controls ignores the two enable flags, so they take effect here and must be set before the
  // sheet opens.
  d.EnableDlgItem(Item(kWidthEdit), m_bSizeEnabled);
  d.EnableDlgItem(Item(kWidthSpin), m_bSizeEnabled);
  d.EnableDlgItem(Item(kHeightEdit), m_bSizeEnabled);
  d.EnableDlgItem(Item(kHeightSpin), m_bSizeEnabled);
  d.EnableDlgItem(Item(kKeepAspectCheck), m_bAspectEnabled);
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
  // Right and bottom are rebuilt from the size: left 100 and width 250 give right 350.
  obj.SetRect(m_nLeft, m_nTop, m_nLeft + m_nWidth, m_nTop + m_nHeight);
  // The text is laid out against the object's rectangle, so this has to come after SetRect.
  if (ITextFrameObject* frame = AsTextFrame(&obj)) frame->ReflowFrameText(view);
  obj.SetFieldName(m_strFieldName);
}
