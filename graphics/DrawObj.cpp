/*
 * Keeps, stores, resizes and turns a shape whose outline is a list of float points, and stacks its
 * text rows inside the box. MoveHandleTo and DrawSizeFeedback both take their points from
 * TransformedPoints, so the preview and the result come from the same arithmetic; only the move
 * goes on to FitBoxToOutline. The points and m_rect describe one outline and have to change
 * together: TransformedPoints scales against the old rectangle, FitBoxToOutline centres on the new
 * one. An object without points is moved and sized as a plain text object.
 */
#include "graphics/DrawObj.h"

#include <algorithm>
#include <cmath>

#include "graphics/ObjectProperties.h"
#include "model/ObjectList.h"
#include "model/VexelData.h"
#include "model/ViewServices.h"
#include "platform/Archive.h"
#include "platform/DC.h"

IMPLEMENT_SERIAL(CDrawObj, CTextObj, CDrawObj::kSchema)

namespace {
constexpr int IDS_OBJECT_PROPERTIES = 41539;
// Rotation turns in whole steps of this many degrees.
constexpr int kTurnStepDegrees = 5;
// Coordinates are held within this many units, so that no stored point can
// overflow a rectangle (a page is a few thousand units across).
constexpr float kCoordinateLimit = float(1 << 28);
// The corners follow at steps of 72 degrees: -54, 18, 90, 162 and 234.
constexpr int kPresetPentagonStartDegrees = -54;
constexpr int kPentagonCorners = 5;

// With both ends held to 2^28, the distance between two coordinates is at most 2^29 and still fits
// an int. Clamping does not remove a NaN, so Serialize tests for finite values first.
float Bounded(float v) { return std::clamp(v, -kCoordinateLimit, kCoordinateLimit); }

// What both constructors set: centred rows without spacing.
void MakePresetDefaults(CDrawObj& shape) {
  RowAttrib para = shape.GetDefaultParaFormat();
  para.m_nLineSpace = 0;
  para.m_nAlignment = kAlignCentre;
  shape.SetDefaultParaFormat(para);
}

// Relies on the sizing handles being numbered without a gap from kHandleTopLeft to kHandleTop; the
// rotation handle is tested separately by the callers.
bool IsSizingHandle(int handle) { return handle >= CBasicObj::kHandleTopLeft && handle <= CBasicObj::kHandleTop; }
}  // namespace

CDrawObj::CDrawObj() { MakePresetDefaults(*this); }

CDrawObj::CDrawObj(CVexelData* document, const CRect& rect, CBasicObj* parent, const std::string& text)
    : CTextObj(document, rect, parent) {
  MakePresetDefaults(*this);
  // The paragraph defaults are set before this call, so that the text starts with them in place.
  if (!text.empty()) StartText(nullptr, text);
}

CDrawObj::~CDrawObj() = default;

// ---- the record ----

void CDrawObj::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    CTextObj::Serialize(ar);
    // The order and widths here are the record format and must match the loading branch. The shape
    // type goes out as 16 bits, so a type number has to fit that range. The point count precedes
    // the points, which take 8 bytes each.
    ar << int32_t(m_nLineStyle) << uint32_t(m_crLineColor) << int32_t(m_nLineWidth);
    ar << int16_t(m_nShapeType) << int32_t(m_nVertAlign) << int32_t(m_points.size());
    for (const CFloatPoint& p : m_points) ar << p.x << p.y;
    WriteWrapBlock(ar);
    return;
  }
  if (ar.GetObjectSchema() != kSchema)
    throw CArchiveException(CArchiveException::badSchema, "a preset shape of an unknown schema");
  CTextObj::Serialize(ar);
  // The fields are read into locals and assigned only after the wrap block has been read. An
  // exception on the way leaves this class's own members as they were, though the text object's
  // part has been loaded by then.
  int32_t style = 0, width = 0, vertAlign = 0, count = 0;
  uint32_t color = 0;
  int16_t type = 0;
  ar >> style >> color >> width >> type >> vertAlign >> count;
  constexpr size_t kPointBytes = 8;
  // Checked before the vector is sized, so a damaged count cannot ask for a huge allocation: 1000
  // points need 8000 bytes still in the archive. The negative test has to come before the cast,
  // and dividing the remaining bytes avoids an overflowing product.
  if (count < 0 || size_t(count) > ar.BytesRemaining() / kPointBytes)
    throw CArchiveException(CArchiveException::endOfFile, "more outline points than the record holds");
  std::vector<CFloatPoint> points(static_cast<size_t>(count));
  for (CFloatPoint& p : points) {
    ar >> p.x >> p.y;
    // A coordinate that is no number would make every box from it undefined.
    p.x = std::isfinite(p.x) ? Bounded(p.x) : 0.0f;
    p.y = std::isfinite(p.y) ? Bounded(p.y) : 0.0f;
  }
  ReadWrapBlock(ar);
  m_nLineStyle = style;
  m_crLineColor = color;
  m_nLineWidth = width;
  m_nShapeType = type;
  m_nVertAlign = vertAlign;
  m_points = std::move(points);
}

std::unique_ptr<CBasicObj> CDrawObj::Clone() const {
  // The copy starts without document or parent; CopyFrom then brings over the contents.
  auto copy = std::make_unique<CDrawObj>(nullptr, m_rect);
  copy->CopyFrom(*this);
  return copy;
}

void CDrawObj::CopyFrom(const CBasicObj& source) {
  CTextObj::CopyFrom(source);
  const auto* shape = DynamicDowncast<CDrawObj>(&source);
  // A source of another class has given its text object part by now; the shape's own fields then
  // stay as they are.
  if (shape == nullptr || shape == this) return;
  m_nShapeType = shape->m_nShapeType;
  m_nLineStyle = shape->m_nLineStyle;
  m_crLineColor = shape->m_crLineColor;
  m_nLineWidth = shape->m_nLineWidth;
  m_nVertAlign = shape->m_nVertAlign;
  m_points = shape->m_points;
}

// ---- kinds ----

bool CDrawObj::IsComputedType(int type) {
  switch (type) {
    case kShapeDrum:
    case kShapeCylinder:
    case kShapeDisplay:
    case kShapeDelay:
    case kShapeStoredData: return true;
    default: return false;
  }
}

// These frames are drawn from the rectangle alone, so turned points would not show.
bool CDrawObj::CanRotate() const { return m_nShapeType != kShapeEllipse && !IsComputedType(m_nShapeType); }

// Has to stay in step with PartsOf: each count is the highest point index of the type's parts plus
// one, for example 24 for kShapeCurvedNotes, whose last curve ends at 23. DrawPointFrame relies on
// it not to read past the outline. The 2 for ordinary polygons also keeps out an empty outline.
int CDrawObj::PointsDrawnBy(int type) {
  switch (type) {
    case kShapeRoundRect:
    case kShapeEllipse:
    case kShapeCrossedEllipse:
    case kShapeTextOnly: return 0;
    case kShapeBoxWithLines:
    case kShapeBoxWithLines2: return 9;
    case kShapeCurvedNote: return 14;
    case kShapeCurvedNotes: return 24;
    case kShapeTwoCurves: return 38;
    case kShapeTwoTriangles:
    case kShapeTwoTriangles2: return 8;
    case kShapeThreePolygons: return 18;
    case kShapeLinesAndCurves: return 26;
    default: return IsComputedType(type) ? 0 : 2;
  }
}

std::vector<CPoint> CDrawObj::OutlinePoints() const {
  std::vector<CPoint> points;
  points.reserve(m_points.size());
  for (const CFloatPoint& p : m_points) points.emplace_back(int(std::trunc(p.x)), int(std::trunc(p.y)));
  return points;
}

// ---- resizing and turning ----

std::vector<CFloatPoint> CDrawObj::TransformedPoints(int handle, CPoint point, const CRect& rect) const {
  std::vector<CFloatPoint> points = m_points;
  if (handle == kRotateHandle) {
    // The integer division comes first and drops the rest: 47 / 5 * 5 gives 45, passed on below as
    // 450. No angle is kept, so the turned points are the only record of the rotation and a
    // further turn starts from them.
    const int degrees = PointAngle(m_rect.CenterPoint(), point) / kTurnStepDegrees * kTurnStepDegrees;
    const CFloatPoint centre{float(m_rect.Width()) / 2, float(m_rect.Height()) / 2};
    RotateFloatPoints(points.data(), int(points.size()), centre, degrees * 10);
    return points;
  }
  // An axis that would shrink to nothing keeps its scale, so that the
  // outline never collapses and undo can bring it back.
  const double sx = double(rect.Width()) / std::max(1, m_rect.Width());
  // Each scale is the new size over the present one: a box going from 100 to 150 wide gives 1.5
  // and moves a point from x 40 to 60. The lower bound of 1 avoids dividing by zero.
  const double sy = double(rect.Height()) / std::max(1, m_rect.Height());
  for (CFloatPoint& p : points) {
    if (sx != 0) p.x = Bounded(float(p.x * sx));
    if (sy != 0) p.y = Bounded(float(p.y * sy));
  }
  return points;
}

void CDrawObj::FitBoxToOutline() {
  // Needs at least one point; MoveHandleTo has already sent an empty outline elsewhere. Shifting
  // by the bounds' corner puts the smallest x and y back at 0, which scaling and drawing count on.
  const CFloatRect bounds = GetFloatPointsBounds(m_points.data(), int(m_points.size()));
  for (CFloatPoint& p : m_points) {
    p.x -= bounds.left;
    p.y -= bounds.top;
  }
  const CPoint centre = m_rect.CenterPoint();
  // Truncated and then halved as integers, so an outline 61 units wide gives a half of 30 and a
  // box of 60 around the unchanged centre.
  const int halfWidth = int(std::trunc(bounds.right - bounds.left)) / 2;
  const int halfHeight = int(std::trunc(bounds.bottom - bounds.top)) / 2;
  m_rect.SetRect(centre.x - halfWidth, centre.y - halfHeight, centre.x + halfWidth, centre.y + halfHeight);
  // An extent below two units halves to 0; the box is then made one unit wide or high, never
  // empty.
  if (m_rect.Width() == 0) ++m_rect.right;
  if (m_rect.Height() == 0) ++m_rect.bottom;
}

void CDrawObj::MoveHandleTo(int handle, CPoint point, CViewServices* view) {
  if (m_points.empty()) {
    CTextObj::MoveHandleTo(handle, point, view);
    return;
  }
  if (m_nLock != 0 || view == nullptr || view->GetProtectMode() != kProtectNone) return;
  if (handle == kRotateHandle) {
    // Invalidated before the points change and again at the end, so that both the old and the new
    // area are repainted.
    InvalidateSelfOrParent(view, false);
    view->InvalidateObject(this, 0);
    m_points = TransformedPoints(handle, point, m_rect);
  } else if (IsSizingHandle(handle)) {
    // The text object works out the new rectangle. The old one is put back while the points are
    // scaled, because TransformedPoints divides by m_rect; with the new one in place each scale
    // would be 1. The new rectangle then returns, so that the fit uses its centre.
    const CRect before = m_rect;
    CTextObj::MoveHandleTo(handle, point, view);
    const CRect after = m_rect;
    m_rect = before;
    m_points = TransformedPoints(handle, point, after);
    m_rect = after;
  } else {
    return;
  }
  FitBoxToOutline();
  InvalidateSelfOrParent(view, false);
  view->SetModified();
}

// ---- feedback ----

void CDrawObj::DrawOutlineFeedback(CViewServices* view, const std::vector<CFloatPoint>& points,
                                   CPoint topLeft) const {
  if (view == nullptr || points.empty()) return;
  std::unique_ptr<CDC> dc = view->GetClientDC();
  if (!dc) return;
  std::vector<CPoint> client;
  client.reserve(points.size() + 1);
  for (const CFloatPoint& p : points) {
    CPoint doc(topLeft.x + int(std::trunc(p.x)), topLeft.y + int(std::trunc(p.y)));
    // A child's points are converted through its parent, those of a top-level object through the
    // page it lies on.
    if (m_pParent != nullptr)
      ObjPointToClient(*view, *m_pParent, doc);
    else
      doc = view->LayoutToClientPoint(view->PageToLayoutPoint(view->PointToPixels(doc), m_pPage));
    client.push_back(doc);
  }
  client.push_back(client.front());
  // By XOR, drawing the same outline a second time takes it off the screen again.
  const int oldRop = dc->SetROP2(R2_XORPEN);
  const CPen oldPen = dc->SelectObject(CPen(PS_DOT, 1, 0));
  dc->Polyline(client.data(), int(client.size()));
  dc->SelectObject(oldPen);
  dc->SetROP2(oldRop);
}

void CDrawObj::DrawMoveFeedback(int dx, int dy, CViewServices* view) {
  if (m_points.empty()) {
    CTextObj::DrawMoveFeedback(dx, dy, view);
    return;
  }
  DrawOutlineFeedback(view, m_points, CPoint(m_rect.left + dx, m_rect.top + dy));
}

void CDrawObj::DrawSizeFeedback(int handle, CPoint point, CViewServices* view) {
  if (m_points.empty() || (handle != kRotateHandle && !IsSizingHandle(handle))) {
    CTextObj::DrawSizeFeedback(handle, point, view);
    return;
  }
  // For the rotation handle TransformedPoints ignores this rectangle and uses only the point.
  CRect proposed = ProposedRect(m_rect, handle, point);
  DrawOutlineFeedback(view, TransformedPoints(handle, point, proposed), m_rect.TopLeft());
}

// ---- text, pen, menu and properties ----

void CDrawObj::ArrangeRows(CViewServices* view, bool recomputeWidths, int startRow) {
  CTextObj::ArrangeRows(view, recomputeWidths, startRow);
  if (GetRowCount() == 0) return;
  const int height = m_rect.Height();
  // Measured before the rows move; the empty case has returned above, so both rows exist.
  const int textHeight = GetLastRow()->GetRect().bottom - GetFirstRow()->GetRect().top;
  int top = 0;
  // In a box 200 high, text 60 high starts at 68 when centred, and at 130 at the bottom with a
  // margin of 10. Text taller than the box starts at a negative top when centred.
  if (m_nVertAlign == kVertCentre)
    top = (height - textHeight) / 2 - 2;
  else if (m_nVertAlign == kVertBottom)
    top = height - TextBox().m_nTopMargin - textHeight;
  for (const auto& row : Rows()) {
    const CRect r = row->GetRect();
    row->SetRectDirect(r.left, top, r.right, top + r.Height());
    top += r.Height();
  }
}

void CDrawObj::SetVertAlign(CViewServices* view, int value) {
  m_nVertAlign = value;
  Reflow(view, 0, false);
  if (view != nullptr) view->InvalidateObject(this, 0);
}

// The frame has a single pen, so the argument telling which line is meant is ignored by all three
// setters.
void CDrawObj::SetLineStyle(CViewServices*, int style, int) { m_nLineStyle = style; }
void CDrawObj::SetLineColor(CViewServices*, COLORREF color, int) { m_crLineColor = color; }
void CDrawObj::SetLineWidth(CViewServices*, int width, int) { m_nLineWidth = width; }

void CDrawObj::AddMenuItems(CMenuData& menu) {
  CTextObj::AddMenuItems(menu);
  AppendPropertiesItem(menu, IDS_OBJECT_PROPERTIES);
}

void CDrawObj::ShowProperties(CViewServices* view) { ShowObjectProperties(view, *this, ObjectSheetKind::kPresetShape); }

// ---- presets ----

void CDrawObj::SetPresetShape(CViewServices* view, int type) {
  // Taken before the pentagon case changes the box's height.
  const float w = float(m_rect.Width());
  const float h = float(m_rect.Height());
  switch (type) {
    case kShapeBox: m_points = {{0, 0}, {0, h}, {w, h}, {w, 0}}; break;
    case kShapePentagon: {
      // On the circle of radius w / 2 about the centre of the box made square.
      m_rect.bottom = m_rect.top + m_rect.Width();
      const float radius = w / 2;
      m_points.clear();
      for (int k = 0; k < kPentagonCorners; ++k)
        m_points.push_back(PolarToPoint(radius, {radius, radius}, kPresetPentagonStartDegrees + 72.0 * k));
      break;
    }
    // The apex is listed twice, so the closing point DrawPointFrame adds only makes an edge of no
    // length.
    case kShapeTriangle: m_points = {{w / 2, 0}, {0, h}, {w, h}, {w / 2, 0}}; break;
    case kShapeRightTriangle: m_points = {{0, 0}, {0, h}, {w, h}}; break;
    default:
      // Without points, the handles and the feedback take the text object's way.
      if (IsComputedType(type)) m_points.clear();
      break;
  }
  // The type is stored even when the outline kept is too short for it; DrawPointFrame then draws
  // no frame.
  m_nShapeType = type;
  if (view != nullptr) view->InvalidateObject(this, 0);
}
