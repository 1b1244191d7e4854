#include "dialogs/ObjOutLookPage.h"

#include "dialogs/FillValues.h"
#include "graphics/ArrowLine.h"
#include "graphics/Circle.h"
#include "graphics/OutCirPoly.h"
#include "graphics/PolyLine.h"
#include "model/BasicObj.h"
#include "platform/DataExchange.h"

namespace {
// The picker's large square and large circle.
constexpr int kSquareIndex = 4;
constexpr int kCircleIndex = 5;

SDlgControl Disabled(SDlgControl control, bool disabled) {
  control.disabled = disabled;
  return control;
}
}  // namespace

CObjOutLookPage::CObjOutLookPage() = default;
CObjOutLookPage::~CObjOutLookPage() = default;

int CObjOutLookPage::MarkToIndex(int mark) {
  if (mark == kMarkSquareLarge) return kSquareIndex;
  if (mark == kMarkCircleLarge) return kCircleIndex;
  return mark;
}

int CObjOutLookPage::IndexToMark(int index, int storedMark) {
  if (index == MarkToIndex(storedMark)) return storedMark;
  if (index == kSquareIndex) return kMarkSquareLarge;
  if (index == kCircleIndex) return kMarkCircleLarge;
  return index;
}

std::vector<SDlgControl> CObjOutLookPage::Controls() const {
  const bool line = m_bDisableLine, fill = m_bDisableFill, arrows = m_bDisableArrows;
  return {
      DlgGroupBox(" 边线", DlgRect(7, 7, 212, 48)),
      DlgStatic("&C.颜色:", DlgRect(14, 20, 36, 8)),
      Disabled(DlgEdit(kLineColorEdit, DlgRect(52, 18, 60, 13)), line),
      DlgStatic("&S.线型:", DlgRect(120, 20, 36, 8)),
      Disabled(DlgEdit(kLineStyleEdit, DlgRect(158, 18, 50, 13)), line),
      DlgStatic("&W.线宽:", DlgRect(14, 38, 36, 8)),
      Disabled(DlgEdit(kLineWidthEdit, DlgRect(52, 36, 40, 13)), true),
      DlgGroupBox("填充", DlgRect(7, 60, 212, 64)),
      DlgStatic("&Y.颜色:", DlgRect(14, 74, 36, 8)),
      Disabled(DlgEdit(kFillColorEdit, DlgRect(52, 72, 60, 13)), fill),
      Disabled(DlgCheckBox(kNoFillCheck, "透明", DlgRect(120, 74, 50, 10)), fill),
      DlgStatic("&B.图案颜色", DlgRect(14, 92, 40, 8)),
      Disabled(DlgEdit(kHatchColorEdit, DlgRect(56, 90, 56, 13)), fill),
      DlgStatic("&D.图案:", DlgRect(120, 92, 36, 8)),
      Disabled(DlgEdit(kHatchStyleEdit, DlgRect(158, 90, 50, 13)), fill),
      DlgGroupBox("端点类型", DlgRect(7, 130, 212, 32)),
      DlgStatic("&H.起始端点:", DlgRect(14, 144, 48, 8)),
      Disabled(DlgEdit(kStartArrowEdit, DlgRect(64, 142, 36, 13)), arrows),
      DlgStatic("&E.终止端点:", DlgRect(110, 144, 48, 8)),
      Disabled(DlgEdit(kEndArrowEdit, DlgRect(160, 142, 36, 13)), arrows),
  };
}

void CObjOutLookPage::DoDataExchange(CDataExchange& dx) {
  DDX_Text(dx, kLineColorEdit, m_nLineColor);
  DDX_Text(dx, kLineStyleEdit, m_nLineStyle);
  DDX_Text(dx, kFillColorEdit, m_nFillColor);
  DDX_Check(dx, kNoFillCheck, m_bNoFill);
  DDX_Text(dx, kHatchColorEdit, m_nHatchColor);
  DDX_Text(dx, kHatchStyleEdit, m_nHatchStyle);
  DDX_Text(dx, kStartArrowEdit, m_nStartArrow);
  DDV_MinMaxInt(dx, m_nStartArrow, 0, kLastArrowIndex);
  DDX_Text(dx, kEndArrowEdit, m_nEndArrow);
  DDV_MinMaxInt(dx, m_nEndArrow, 0, kLastArrowIndex);
}

void CObjOutLookPage::ReadFrom(const CBasicObj& obj) {
  m_bNoFill = obj.IsNoFill();
  m_nFillColor = int(obj.GetFillColor());
  m_nHatchStyle = obj.GetHatchStyle();
  m_nHatchColor = int(obj.GetHatchColor());
  m_pFillImage = obj.GetFillImage() != nullptr ? obj.GetFillImage()->Clone() : nullptr;
  m_nLineColor = int(obj.GetLineColor(0));
  m_nLineStyle = obj.GetLineStyle(0);
  m_nLineWidth = obj.GetLineWidth(0);
  // What each kind offers: lines no fill, closed shapes no marks.
  m_bDisableArrows = true;
  m_bDisablePicture = true;
  if (const auto* arrow = dynamic_cast<const CArrowLine*>(&obj)) {
    m_bDisableArrows = false;
    m_nStoredStartMark = arrow->GetStartArrow();
    m_nStoredEndMark = arrow->GetEndArrow();
  } else if (const auto* poly = dynamic_cast<const CPolyLine*>(&obj)) {
    const bool polygon = poly->GetVariant() == CPolyLine::kPolygon;
    m_bDisableArrows = polygon;
    m_bDisableFill = !polygon;
    m_nStoredStartMark = poly->GetStartArrow();
    m_nStoredEndMark = poly->GetEndArrow();
  } else if (dynamic_cast<const CCircle*>(&obj) == nullptr && dynamic_cast<const COutCirPoly*>(&obj) == nullptr) {
    m_bDisablePicture = false;
  }
  if (obj.IsLine()) {
    m_bDisableFill = true;
    m_bDisablePicture = true;
  }
  m_bWidthFollowsStyle = obj.IsLine() || dynamic_cast<const CPolyLine*>(&obj) != nullptr;
  m_nStartArrow = MarkToIndex(m_nStoredStartMark);
  m_nEndArrow = MarkToIndex(m_nStoredEndMark);
}

void CObjOutLookPage::WriteTo(CBasicObj& obj, CViewServices* view) {
  // The picture stays as it was: the page offers no choice of one.
  if (!m_bDisableFill)
    WriteFill(obj, view, m_bNoFill, COLORREF(m_nFillColor), m_nHatchStyle, COLORREF(m_nHatchColor),
              std::move(m_pFillImage));
  obj.SetLineColor(view, COLORREF(m_nLineColor), 0);
  obj.SetLineStyle(view, m_nLineStyle, 0);
  if (!m_bWidthFollowsStyle) obj.SetLineWidth(view, m_nLineWidth, 0);
  WriteEndMarks(obj);
}

void CObjOutLookPage::WriteEndMarks(CBasicObj& obj) const {
  if (m_bDisableArrows) return;
  const int start = IndexToMark(m_nStartArrow, m_nStoredStartMark);
  const int end = IndexToMark(m_nEndArrow, m_nStoredEndMark);
  if (auto* arrow = dynamic_cast<CArrowLine*>(&obj)) {
    arrow->SetStartArrow(start);
    arrow->SetEndArrow(end);
  } else if (auto* poly = dynamic_cast<CPolyLine*>(&obj)) {
    poly->SetStartArrow(start);
    poly->SetEndArrow(end);
  }
}
