/*
 * Edits a circle's geometry through members that ReadFrom fills from the circle and WriteTo puts
 * back. ReadFrom has to run before OnInitPage, which sets the angle spins from the members.
 * DoDataExchange moves the values between members and controls and checks the angles' range. An
 * object that is not a circle is left alone in both directions.
 */
#include "dialogs/CirclePosPage.h"

#include <utility>

#include "dialogs/TenthsExchange.h"
#include "dialogs/controls/FloatEdit.h"
#include "graphics/Circle.h"

namespace {
// Centres and radii in millimetres, as far as the spins go.
constexpr float kMaxLengthMm = 999999.0f;
// One less than kMaxAngle: a typed 360 passes the check in DoDataExchange, but the arrows stop at
// 359.
constexpr int kMaxAngleSpin = 359;

// Needed because DlgFloatEditWithSpin returns several controls at once, which push_back could not
// take.
void Append(std::vector<SDlgControl>& to, std::vector<SDlgControl> more) {
  to.insert(to.end(), more.begin(), more.end());
}
}  // namespace

std::vector<SDlgControl> CCirclePosPage::Controls() const {
  std::vector<SDlgControl> c = {DlgStatic("&C.圆心:X=", DlgRect(14, 20, 44, 8))};
  Append(c, DlgFloatEditWithSpin(kCentreXEdit, kCentreXSpin, DlgRect(60, 18, 44, 13)));
  c.push_back(DlgStatic("Y=", DlgRect(118, 20, 12, 8)));
  Append(c, DlgFloatEditWithSpin(kCentreYEdit, kCentreYSpin, DlgRect(132, 18, 44, 13)));
  c.push_back(DlgStatic("&R.半径:", DlgRect(14, 42, 44, 8)));
  Append(c, DlgFloatEditWithSpin(kRadiusEdit, kRadiusSpin, DlgRect(60, 40, 44, 13)));
  Append(c, {
                DlgGroupBox("弧线类型", DlgRect(7, 64, 212, 30)),
                DlgRadioButton(kArcRadio, "&A.圆弧", DlgRect(14, 76, 50, 10), true),
                DlgRadioButton(kPieRadio, "&P.饼弧", DlgRect(80, 76, 50, 10)),
                DlgRadioButton(kChordRadio, "&H.弦弧", DlgRect(146, 76, 50, 10)),
                DlgGroupBox("弧角", DlgRect(7, 100, 212, 30)),
                DlgStatic("&S.起始角:", DlgRect(14, 114, 40, 8)),
                DlgEdit(kStartAngleEdit, DlgRect(56, 112, 34, 13)),
                DlgSpin(kStartAngleSpin, DlgRect(90, 112, 10, 13), true),
                // The resource repeats the start angle's label here; the end angle has its own.
                DlgStatic("&E.终止角:", DlgRect(110, 114, 40, 8)),
                DlgEdit(kEndAngleEdit, DlgRect(152, 112, 34, 13)),
                DlgSpin(kEndAngleSpin, DlgRect(186, 112, 10, 13), true),
            });
  return c;
}

void CCirclePosPage::OnInitPage() {
  for (int spin : {kCentreXSpin, kCentreYSpin, kRadiusSpin}) SetFloatSpinRange(*Dialog(), Item(spin), 0, kMaxLengthMm);
  // The spins take the angles as loaded, not their own start.
  for (const auto& [spin, angle] : {std::pair{kStartAngleSpin, m_nStartAngle}, std::pair{kEndAngleSpin, m_nEndAngle}}) {
    // The range goes first, so that the position is set against the new limits and not the spin's
    // initial ones.
    Dialog()->SetSpinRange(Item(spin), 0, kMaxAngleSpin);
    Dialog()->SetSpinPos(Item(spin), angle);
  }
}

void CCirclePosPage::DoDataExchange(CDataExchange& dx) {
  // The lengths are whole tenths of a millimetre behind edits that show millimetres, so 125
  // appears as 12.5.
  DDX_FloatTenths(dx, kCentreXEdit, m_nCentreX);
  DDX_FloatTenths(dx, kCentreYEdit, m_nCentreY);
  DDX_FloatTenths(dx, kRadiusEdit, m_nRadius);
  // Arc, pie and chord give 0, 1 and 2 by their order in the group that kArcRadio opens. The
  // number goes to the circle unchanged, so the buttons must keep the order of its arc kinds.
  DDX_Radio(dx, kArcRadio, m_nArcKind);
  DDX_Text(dx, kStartAngleEdit, m_nStartAngle);
  DDV_MinMaxInt(dx, m_nStartAngle, 0, kMaxAngle);
  DDX_Text(dx, kEndAngleEdit, m_nEndAngle);
  DDV_MinMaxInt(dx, m_nEndAngle, 0, kMaxAngle);
}

void CCirclePosPage::ReadFrom(const CBasicObj& obj) {
  const auto* circle = dynamic_cast<const CCircle*>(&obj);
  if (circle == nullptr) return;
  m_nCentreX = circle->GetCenter().x;
  m_nCentreY = circle->GetCenter().y;
  m_nRadius = circle->GetRadius();
  m_nArcKind = circle->GetArcKind();
  m_nStartAngle = circle->GetStartAngle();
  m_nEndAngle = circle->GetEndAngle();
}

void CCirclePosPage::WriteTo(CBasicObj& obj, CViewServices*) {
  auto* circle = dynamic_cast<CCircle*>(&obj);
  if (circle == nullptr) return;
  circle->SetCircle({m_nCentreX, m_nCentreY}, m_nRadius);
  circle->SetAngles(m_nStartAngle, m_nEndAngle, m_nArcKind);
}
