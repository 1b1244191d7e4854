/*
 * Edits the two end points of a line through four number edits, each paired with a spin. ReadFrom
 * copies the object's rectangle into the members, DoDataExchange moves them to and from the edits,
 * and WriteTo stores them in the object.
 */
#include "dialogs/LinePosPage.h"

#include "dialogs/TenthsExchange.h"
#include "dialogs/controls/FloatEdit.h"
#include "model/BasicObj.h"

namespace {
constexpr float kMaxLengthMm = 999999.0f;
}  // namespace

std::vector<SDlgControl> CLinePosPage::Controls() const {
  struct SField {
    const char* label;
    CRect labelRect;
    int edit;
    int spin;
    CRect editRect;
  };
  const SField fields[] = {
      {"&S.起点: X=", DlgRect(14, 20, 50, 8), kStartXEdit, kStartXSpin, DlgRect(66, 18, 44, 13)},
      {"Y=", DlgRect(124, 20, 12, 8), kStartYEdit, kStartYSpin, DlgRect(138, 18, 44, 13)},
      {"&E.终点: X=", DlgRect(14, 44, 50, 8), kEndXEdit, kEndXSpin, DlgRect(66, 42, 44, 13)},
      {"Y=", DlgRect(124, 44, 12, 8), kEndYEdit, kEndYSpin, DlgRect(138, 42, 44, 13)},
  };
  std::vector<SDlgControl> c;
  for (const SField& f : fields) {
    c.push_back(DlgStatic(f.label, f.labelRect));
    for (SDlgControl& control : DlgFloatEditWithSpin(f.edit, f.spin, f.editRect)) c.push_back(std::move(control));
  }
  return c;
}

void CLinePosPage::OnInitPage() {
  for (int spin : {kStartXSpin, kStartYSpin, kEndXSpin, kEndYSpin}) SetFloatSpinRange(*Dialog(), Item(spin), 0, kMaxLengthMm);
}

void CLinePosPage::DoDataExchange(CDataExchange& dx) {
  // The members are integers in tenths of a millimetre: 125 stands for 12.5 mm in the edit.
  DDX_FloatTenths(dx, kStartXEdit, m_nStartX);
  DDX_FloatTenths(dx, kStartYEdit, m_nStartY);
  DDX_FloatTenths(dx, kEndXEdit, m_nEndX);
  DDX_FloatTenths(dx, kEndYEdit, m_nEndY);
}

// Left and top are the start, right and bottom the end, so right may be smaller than left.
void CLinePosPage::ReadFrom(const CBasicObj& obj) {
  const CRect r = obj.GetRect();
  m_nStartX = r.left;
  m_nStartY = r.top;
  m_nEndX = r.right;
  m_nEndY = r.bottom;
}

// A line from (300, 50) to (100, 200) is stored with left 300 and right 100; swapping them would
// reverse its direction.
void CLinePosPage::WriteTo(CBasicObj& obj, CViewServices*) {
  // A line keeps its start and end apart: no normalising.
  obj.SetRectDirect(m_nStartX, m_nStartY, m_nEndX, m_nEndY);
}
