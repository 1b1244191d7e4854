/*
 * Gives document objects their default geometry, handles, drag feedback, repainting, page lookup
 * and stored base record. The edge setters go through the virtual GetRect and SetRect, so a class
 * that overrides those two changes the setters as well, while dragging and its feedback read the
 * stored rectangle directly. Places on screen are found through the parent, or through the page
 * for an object without one. A drag passes the lock and protection checks, invalidates the old
 * place, stores the new one, invalidates again, rewraps the page text where needed and marks the
 * document modified.
 */
#include "model/BasicObj.h"

#include <algorithm>
#include <cmath>

#include "base/XmlChildElements.h"
#include "base/XmlDocument.h"
#include "model/ColumnText.h"
#include "model/ObjectSheets.h"
#include "model/ModelTexts.h"
#include "model/TextFrameObject.h"
#include "model/UndoRecorder.h"
#include "model/UpperServices.h"
#include "model/VexelData.h"
#include "model/ViewServices.h"
#include "model/WorkForm.h"
#include "model/XorFeedback.h"
#include "base/FontSize.h"
#include "base/Geometry.h"
#include "base/LineStyles.h"
#include "model/ObjectList.h"
#include "model/TableObject.h"
#include "base/NumberConvert.h"
#include "platform/Archive.h"
#include "platform/DC.h"
#include "platform/Gb2312.h"
#include "platform/StringTable.h"

IMPLEMENT_SERIAL(CBasicObj, CObject, 2000)

namespace {
constexpr int IDS_OBJECT_STATUS = 41579;
constexpr COLORREF kRotateHandleColor = 0x64F078;
// Half the size of a handle's hit square, in pixels.
constexpr int kHandleHalfPx = 3;
// The tracker margin: 5 mm, never less than 10 pixels.
constexpr int kTrackerMarginDoc = 50;
constexpr int kTrackerMarginMinPx = 10;
// IsVisibleIn's allowance around the bounds.
constexpr int kVisibleSlackPx = 4;

// The sum of the left-top corners of obj and its ancestors.
CPoint ChainOffset(const CBasicObj* obj) {
  CPoint offset;
  // Each corner counts from the one further out: an object at (20, 30) in a parent at (100, 50)
  // adds up to (120, 80).
  for (const CBasicObj* o = obj; o != nullptr; o = o->GetParent()) {
    const CRect r = o->GetRect();
    offset.Offset(r.left, r.top);
  }
  return offset;
}

// The rectangle as it would be with the handle at the point; the rotation
// handle leaves it as it is.
CRect TrialRect(const CRect& stored, int handle, CPoint p) {
  // The edges may cross, since nothing is normalised here: the left handle of 100 to 300 dragged
  // to 350 gives left 350 and right 300.
  CRect r = stored;
  switch (handle) {
    case CBasicObj::kHandleLeft: r.left = p.x; break;
    case CBasicObj::kHandleBottomLeft: r.left = p.x; r.bottom = p.y; break;
    case CBasicObj::kHandleBottom: r.bottom = p.y; break;
    case CBasicObj::kHandleBottomRight: r.right = p.x; r.bottom = p.y; break;
    case CBasicObj::kHandleRight: r.right = p.x; break;
    case CBasicObj::kHandleTopRight: r.right = p.x; r.top = p.y; break;
    case CBasicObj::kHandleTop: r.top = p.y; break;
    case CBasicObj::kRotateHandle: break;
    default: r.left = p.x; r.top = p.y; break;
  }
  return r;
}
}  // namespace

namespace {
// Takes the rectangle by value, so the margins GetWrapMargins refers to stay as they are until the
// result is handed to SetWrapMargins.
CRect WithEdge(CRect rect, int CRect::*edge, int value) {
  rect.*edge = value;
  return rect;
}

// Relative to the object given, or to the current page when there is none
// (an object without a parent).
CPoint PointToClient(CViewServices* view, const CBasicObj* obj, CPoint point) {
  if (obj != nullptr) {
    ObjPointToClient(*view, *obj, point);
    return point;
  }
  // The order matters: document units become pixels first, then the page's place in the layout is
  // applied, and the view's client position comes last.
  return view->LayoutToClientPoint(view->PageToLayoutPoint(view->PointToPixels(point)));
}

// The object passed is the one whose top-left corner the rectangle counts from: the parent for an
// object's own rectangle, the object itself for the rectangle of a child.
CRect RectToClientOf(CViewServices* view, const CBasicObj* obj, CRect rect) {
  if (obj != nullptr) {
    ObjRectToClient(*view, *obj, rect);
    return rect;
  }
  return view->LayoutToClientRect(view->PageToLayoutRect(view->RectToPixels(rect)));
}
}  // namespace

// One shared constant answers for objects that have no parts of their own. Being constinit, it is
// ready before any dynamic initialisation runs. A reference taken from it does not follow parts
// that the object makes later.
constinit const CBasicObj::SOptionalParts CBasicObj::s_noOptionalParts{};

CBasicObj::~CBasicObj() {
  if (!m_pOptional) return;
  // The selection holds plain pointers to the children, so it is emptied before the first child is
  // destroyed and no entry is left dangling.
  m_pOptional->childSelection.clear();
  auto& children = m_pOptional->children;
  while (!children.empty()) children.pop_back();  // last first
}

// Makes the parts on first use, so it is meant for writing; reading goes through
// OptionalPartsOrNone, which makes nothing. New parts start with the default wrap margins, so
// adding a child does not change them.
CBasicObj::SOptionalParts& CBasicObj::OptionalParts() {
  if (!m_pOptional) m_pOptional = std::make_unique<SOptionalParts>();
  return *m_pOptional;
}

void CBasicObj::SetWrapMargins(const CRect& margins) {
  // Default margins make no parts, because the shared constant already answers with them. Once an
  // object has parts, even the defaults must be written, or its earlier margins would stay.
  if (m_pOptional || margins != kDefaultWrapMargins) OptionalParts().wrapMargins = margins;
}

void CBasicObj::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    // The casts fix both flags at four bytes in the archive. The order must match the reading
    // branch, or all that follows in the record is read wrongly. The wrap settings are stored
    // separately, by WriteWrapBlock.
    ar << m_rect << int32_t(m_nLock) << int32_t(m_nNoPrint);
  } else {
    ar >> m_rect >> m_nLock >> m_nNoPrint;
  }
}

// ---- geometry ----

void CBasicObj::SetRect(int left, int top, int right, int bottom) {
  // NormalizeRect works on its argument in place, hence the local. Left 300 and right 100 are
  // stored as 100 to 300.
  CRect r(left, top, right, bottom);
  m_rect = NormalizeRect(r);
}

// Keeps the other three edges, so the width changes. Through SetRect, an edge set beyond its
// opposite trades places with it: for 100 to 300, SetLeft(350) leaves left at 300 and right at
// 350. The other edge setters behave alike.
void CBasicObj::SetLeft(int value) {
  CRect r = GetRect();
  SetRect(value, r.top, r.right, r.bottom);
}

void CBasicObj::SetTop(int value) {
  CRect r = GetRect();
  SetRect(r.left, value, r.right, r.bottom);
}

void CBasicObj::SetRight(int value) {
  CRect r = GetRect();
  SetRect(r.left, r.top, value, r.bottom);
}

void CBasicObj::SetBottom(int value) {
  CRect r = GetRect();
  SetRect(r.left, r.top, r.right, value);
}

// This and the next three methods shift a single edge by delta and so resize the object; OffsetBy
// is the one that moves it whole.
void CBasicObj::MoveLeft(int delta) {
  const CRect r = GetRect();
  SetRect(r.left + delta, r.top, r.right, r.bottom);
}

void CBasicObj::MoveTop(int delta) {
  const CRect r = GetRect();
  SetRect(r.left, r.top + delta, r.right, r.bottom);
}

void CBasicObj::MoveRight(int delta) {
  const CRect r = GetRect();
  SetRect(r.left, r.top, r.right + delta, r.bottom);
}

void CBasicObj::MoveBottom(int delta) {
  const CRect r = GetRect();
  SetRect(r.left, r.top, r.right, r.bottom + delta);
}

// Goes through GetRect and SetRect, unlike OffsetRect, which shifts the stored rectangle alone.
// Neither repaints; MoveBy does that.
void CBasicObj::OffsetBy(int dx, int dy) {
  CRect r = GetRect();
  r.OffsetRect(dx, dy);
  SetRect(r.left, r.top, r.right, r.bottom);
}

// Taken from the bounds, which a class may make different from its rectangle. The halves are cut
// to whole units: edges 100 and 205 give 152.
CPoint CBasicObj::GetCenter() const {
  const CRect r = GetBoundRect();
  return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// ---- handles ----

CPoint CBasicObj::GetHandlePoint(CViewServices*, int handle, bool& visible) const {
  const CRect r = GetRect();
  const int midX = r.left + (r.right - r.left) / 2;
  const int midY = r.top + (r.bottom - r.top) / 2;
  visible = true;
  switch (handle) {
    case kHandleTopLeft: return {r.left, r.top};
    case kHandleLeft: return {r.left, midY};
    case kHandleBottomLeft: return {r.left, r.bottom};
    case kHandleBottom: return {midX, r.bottom};
    case kHandleBottomRight: return {r.right, r.bottom};
    case kHandleRight: return {r.right, midY};
    case kHandleTopRight: return {r.right, r.top};
    case kHandleTop: return {midX, r.top};
    case kRotateHandle:
      if (CanRotate()) {
        // The angle is in 0.1 degree but enters this formula as degrees; the
        // handle has always sat where it yields.
        const int g = GetAngle();
        // Angle 0 gives 360 - 271 = 89, read as degrees clockwise from straight up, so the handle
        // sits almost due right of the centre. With a width of 400 the radius is 150, and the
        // handle lies 149 to the right and 2 up.
        const int a = 360 - ((g - 179 + 450) % 360);
        const int radius = (((r.right - r.left) / 2) * 3) / 4;
        const double rad = a * kRadiansPerDegree;
        return {(r.left + r.right) / 2 + int(std::trunc(std::sin(rad) * radius)),
                (r.top + r.bottom) / 2 - int(std::trunc(std::cos(rad) * radius))};
      }
      break;
    // Numbers 9 and 11 end here although the default handle count covers them, so loops over the
    // handles must test visible.
    default: break;
  }
  visible = false;
  return {};
}

CRect CBasicObj::GetHandleRect(CViewServices* view, int handle) const {
  bool visible = false;
  CPoint p = GetHandlePoint(view, handle, visible);
  if (!visible || view == nullptr) return {};
  // An object inside text keeps its rectangle relative to its run, whose row
  // and text object lie further out.
  if (IsInTextRun()) {
    // Three steps add the corners of the run, the row and the text object, and stop there, so the
    // square ends in the space that the text object's own rectangle uses.
    int levels = 0;
    for (const CBasicObj* o = m_pParent; o != nullptr && levels < 3; o = o->GetParent(), ++levels) {
      const CRect r = o->GetRect();
      p.Offset(r.left, r.top);
    }
  }
  // The half size is given in pixels and converted at the view's scale, so the hit square keeps
  // its size on screen when the zoom changes.
  const int h = view->ScaleToDoc(kHandleHalfPx);
  return {p.x - h, p.y - h, p.x + h, p.y + h};
}

int CBasicObj::HitTest(CViewServices* view, CPoint point, int handleFlag) {
  if (handleFlag == 0) {
    // Asked without the handle flag: whether the point is on the object.
    CRect bound = GetBoundRect();
    // A hit on the body answers 1, the same number as the top-left handle, so the caller must read
    // the result by the flag it passed.
    return NormalizeRect(bound).PtInRect(point) ? 1 : 0;
  }
  const int count = GetHandleCount();
  // Squares overlap on a small object; the lowest handle number then wins, so the top-left corner
  // goes before the left edge.
  for (int handle = 1; handle <= count; ++handle) {
    const CRect square = GetHandleRect(view, handle);
    if (!square.IsRectEmpty() && square.PtInRect(point)) return handle;
  }
  return kNoHandle;
}

// IntersectRect is false for an empty overlap, so rectangles that merely touch do not count, nor
// does one without width or height. The copies are needed because NormalizeRect changes its
// argument.
bool CBasicObj::IntersectsRect(CViewServices*, const CRect& rect) {
  CRect a = GetBoundRect();
  CRect b = rect;
  CRect common;
  return common.IntersectRect(NormalizeRect(a), NormalizeRect(b));
}

CCursorId CBasicObj::GetHandleCursor(int handle) const {
  switch (handle) {
    case kHandleLeft:
    case kHandleRight: return CCursorId::System(IDC_SIZEWE);
    case kHandleBottomLeft:
    case kHandleTopRight: return CCursorId::System(IDC_SIZENESW);
    case kHandleBottom:
    case kHandleTop: return CCursorId::System(IDC_SIZENS);
    case kRotateHandle: return CCursorId::Named("VEXEL_IDC_ROTATE");
    case kMoveHandle:
    case kBorderHandle: return CCursorId::Named("VEXEL_IDC_MOVEOBJ_CURSOR");
    // Serves the top-left and bottom-right corners, and any number not listed above.
    default: return CCursorId::System(IDC_SIZENWSE);
  }
}

// ---- feedback ----

void CBasicObj::DrawTracker(CViewServices* view, CDC* dc, int state, int small) {
  if (view == nullptr) return;
  if (IsButton() && GetLock() != 0) return;
  if (state != 1 && state != 2) return;
  std::unique_ptr<CDC> client;
  CDC* target = dc;
  int oldRop = 0;
  // Without a dc the handles go straight to the window. The squares are inverted, so drawing them
  // a second time at the same place removes them.
  if (target == nullptr) {
    client = view->GetClientDC();
    if (!client) return;
    target = client.get();
    oldRop = target->SetROP2(R2_NOT);
  }
  const bool bigSquares = small == 0 || IsLine();
  const int count = GetHandleCount();
  for (int handle = 1; handle <= count; ++handle) {
    bool visible = false;
    CPoint p = GetHandlePoint(view, handle, visible);
    if (!visible) continue;
    // A dc passed in gets points that are only scaled to pixels, so it must already carry the
    // offset of the page or parent. For the client dc that offset is worked out here.
    p = dc != nullptr ? view->PointToPixels(p) : PointToClient(view, m_pParent, p);
    if (handle == kRotateHandle && CanRotate()) {
      // Under R2_NOT the ellipse would invert the screen and ignore its brush, so the former mode
      // is put back while the coloured circle is painted. Drawing the circle again therefore does
      // not erase it, which is why EndEdit repaints objects that can turn.
      if (dc == nullptr) target->SetROP2(oldRop);
      const CBrush oldBrush = target->SelectObject(CBrush(kRotateHandleColor));
      target->Ellipse(p.x - 3, p.y - 3, p.x + 3, p.y + 3);
      target->SelectObject(oldBrush);
      if (dc == nullptr) target->SetROP2(R2_NOT);
    } else if (bigSquares) {
      // Starting 3 pixels before the point, a 7-pixel square has the point in its middle; the
      // 5-pixel square starts 2 before it for the same reason.
      target->PatBlt(p.x - 3, p.y - 3, 7, 7, DSTINVERT);
    } else {
      target->PatBlt(p.x - 2, p.y - 2, 5, 5, DSTINVERT);
    }
  }
  if (dc == nullptr) target->SetROP2(oldRop);
}

void CBasicObj::DrawMoveFeedback(int dx, int dy, CViewServices* view) {
  // The object itself stays where it is. The outline is XORed, so a second call with the same
  // offsets takes it away again.
  DrawXorDotted(view, [&](CDC& dc) {
    CRect r = m_rect;
    r.OffsetRect(dx, dy);
    dc.Rectangle(RectToClientOf(view, m_pParent, r));
  });
}

void CBasicObj::DrawSizeFeedback(int handle, CPoint point, CViewServices* view) {
  if (handle == kRotateHandle) {
    const int degrees = PointAngle(m_rect.CenterPoint(), point);
    // Whole steps of 5 degrees, passed on in 0.1 degree: 47 / 5 is 9, and 9 * 50 is 450, or 45
    // degrees.
    DrawTurnedOutline(view, m_rect, (degrees / 5) * 50);
    return;
  }
  DrawXorDotted(view, [&](CDC& dc) { dc.Rectangle(RectToClientOf(view, m_pParent, TrialRect(m_rect, handle, point))); });
}

void CBasicObj::DrawTurnedOutline(CViewServices* view, const CRect& rect, int angle) {
  DrawXorDotted(view, [&](CDC& dc) {
    // The corners are converted one by one, because a turned rectangle can no longer be described
    // by two of them.
    const auto corners = RotateRect(rect, rect.CenterPoint(), angle);
    CPoint px[4];
    for (int i = 0; i < 4; ++i) px[i] = PointToClient(view, m_pParent, corners[size_t(i)]);
    dc.MoveTo(px[0]);
    for (int i = 1; i < 4; ++i) dc.LineTo(px[i]);
    dc.LineTo(px[0]);
  });
}

// ---- moving and resizing ----

void CBasicObj::InvalidateSelfOrParent(CViewServices* view, bool parentWhenRotating) {
  if (view == nullptr) return;
  // With the flag clear, any parent is invalidated in place of the object; with it set, only the
  // parent of an object that can turn. An object without a parent invalidates itself.
  const bool useParent = m_pParent != nullptr && (!parentWhenRotating || CanRotate());
  view->InvalidateObject(useParent ? m_pParent : this, 0);
}

void CBasicObj::MoveBy(CViewServices* view, int dx, int dy) {
  if (m_nLock != 0 || view == nullptr || view->GetProtectMode() == kProtectReadOnly) return;
  // This must come before the move: it marks the old place, which would otherwise keep the old
  // picture.
  view->InvalidateObject(this, 0);
  OffsetRect(dx, dy);
  InvalidateSelfOrParent(view, true);
  // Page text flows around page-level objects, so a child, or an object with no wrapping, leaves
  // the text as it is.
  if (m_pParent == nullptr && m_nWrapType != kWrapNone) {
    if (CTablePage* page = GetPage(view)) view->RewrapPageText(page);
  }
  if (ITextFrameObject* frame = AsTextFrame(this)) {
    // The frame's text is laid out again at the new place, and the second invalidation covers what
    // that changed.
    frame->ReflowFrameText(view);
    view->InvalidateObject(this, 0);
  }
  view->SetModified();
}

void CBasicObj::MoveHandleTo(int handle, CPoint point, CViewServices* view) {
  if (m_nLock != 0 || view == nullptr || view->GetProtectMode() != kProtectNone) return;
  // For the rotation handle this equals the stored rectangle, so the code after the turn writes
  // the same values back.
  const CRect r = TrialRect(m_rect, handle, point);
  if (handle == kRotateHandle) {
    InvalidateSelfOrParent(view, false);
    const CPoint centre((m_rect.left + m_rect.right) / 2, (m_rect.top + m_rect.bottom) / 2);
    // PointAngle answers in degrees and SetAngle takes 0.1 degree, so 47 degrees are passed as
    // 470.
    SetAngle(PointAngle(centre, point) * 10);
    InvalidateSelfOrParent(view, false);
  }
  InvalidateSelfOrParent(view, false);
  // Stored as dragged, with crossed edges if the handle passed the opposite side; OnSizeChanged is
  // what normalises them.
  SetRectDirect(r.left, r.top, r.right, r.bottom);
  InvalidateSelfOrParent(view, true);
  if (m_pParent == nullptr && m_nWrapType != kWrapNone) {
    if (CTablePage* page = GetPage(view)) view->RewrapPageText(page);
  }
  view->SetModified();
}

void CBasicObj::OnSizeChanged(CViewServices*, const CRect&) { NormalizeRect(m_rect); }

void CBasicObj::OnDragCreated(CViewServices*, int, int) {}

// ---- cloning ----

std::unique_ptr<CBasicObj> CBasicObj::Clone() const {
  // Makes a plain CBasicObj whatever the real class, so a derived class needs its own override to
  // be copied whole.
  auto copy = std::make_unique<CBasicObj>(m_rect);
  copy->CopyFrom(*this);
  return copy;
}

void CBasicObj::CopyFrom(const CBasicObj& source) {
  m_rect = source.m_rect;
  m_nLock = source.m_nLock;
  m_nNoPrint = source.m_nNoPrint;
  m_nWrapType = source.m_nWrapType;
  // Goes through the setter instead of copying the optional parts: a copy with default margins
  // makes no parts, and the children stay with the source.
  SetWrapMargins(source.GetWrapMargins());
  m_bAboveText = source.m_bAboveText;
}

// ---- visibility and invalidation ----

bool CBasicObj::IsVisibleIn(CViewServices* view, CDC& dc) {
  if (view == nullptr) return false;
  CRect bound = GetBoundRect();
  CRect r = view->RectToPixels(NormalizeRect(bound));
  // A line without width or height gets one pixel before the slack is added: 50 to 50 becomes 50
  // to 51, then 46 to 55.
  if (r.left == r.right) ++r.right;
  if (r.top == r.bottom) ++r.bottom;
  r.InflateRect(kVisibleSlackPx, kVisibleSlackPx);
  return dc.RectVisible(r);
}

int CBasicObj::TrackerMarginPx(CViewServices* view) {
  // The minimum counts when zoomed out: if 5 mm come to 6 pixels, 10 are used, because the handles
  // keep their pixel size at any scale.
  return std::max(view->ScaleToPixels(kTrackerMarginDoc), kTrackerMarginMinPx);
}

void CBasicObj::InvalidateRect(CViewServices* view, const CRect& rect) {
  if (view == nullptr) return;
  CRect r = rect;
  // The rectangle is relative to this object: a container invalidates the
  // places of its children with it.
  r = RectToClientOf(view, this, NormalizeRect(r));
  // An object may be selected in the view or as a child in its parent. Either way its handles
  // reach over the edges, so the area must grow or remains of them would stay on screen.
  const bool selected = view->IsObjectSelected(this) || (m_pParent != nullptr && m_pParent->IsChildSelected(this));
  if (view->IsInitialised() && selected) {
    const int margin = TrackerMarginPx(view);
    r.InflateRect(margin, margin);
  }
  view->SetHasInvalidAreas(true);
  view->InvalidateClientRect(&r, false);
}

void CBasicObj::Invalidate(CViewServices* view, int margin) {
  if (view == nullptr) return;
  CRect r = GetBoundRect();
  NormalizeRect(r);
  if (m_pParent == nullptr) {
    // A page-level object is measured on its own page, whichever is current.
    CTablePage* page = m_pPage != nullptr ? m_pPage : GetPage(view);
    r = view->LayoutToClientRect(view->PageToLayoutRect(view->RectToPixels(r), page));
  } else {
    r = RectToClientOf(view, m_pParent, r);
  }
  // Asked only when no margin is given: it walks the selection, which may
  // hold every object being brought back.
  const auto selected = [&] {
    return view->IsObjectSelected(this) || (m_pParent != nullptr && m_pParent->IsChildSelected(this));
  };
  // Any value other than zero just asks for the tracker margin; the number itself is not used as a
  // distance.
  if (margin != 0 || (view->IsInitialised() && selected())) {
    const int px = TrackerMarginPx(view);
    r.InflateRect(px, px);
  }
  view->SetHasInvalidAreas(true);
  view->InvalidateClientRect(&r, false);
}

void CBasicObj::InvertRect(CViewServices* view, const CRect& rect, CDC* dc) {
  if (view == nullptr) return;
  CRect r = rect;
  // The rectangle is in the space of the object's own rectangle, so the sum starts at the parent;
  // starting at the object would add its corner twice.
  const CPoint offset = ChainOffset(m_pParent);
  r.OffsetRect(offset.x, offset.y);
  r = view->RectToPixels(r);
  const CTablePage* page = nullptr;
  if (m_pParent != nullptr) page = GetOwnerPage();
  r = view->PageToLayoutRect(r, page);
  CRect visible;
  // The test is made in client coordinates, and an area scrolled out of the window is left alone,
  // even when a dc is given.
  if (!visible.IntersectRect(view->LayoutToClientRect(r), view->GetClientRect())) return;
  if (dc != nullptr) {
    // A dc passed in receives layout coordinates, so its origin must stand for the layout's; the
    // client dc below needs the scroll position applied. Inverting the same area twice restores
    // it.
    dc->InvertRect(r);
    return;
  }
  if (std::unique_ptr<CDC> client = view->GetClientDC()) client->InvertRect(view->LayoutToClientRect(r));
}

// ---- activation and status ----

void CBasicObj::SetActive(CViewServices*, int flag) { m_bActive = flag; }

void CBasicObj::EndEdit(CViewServices* view) {
  // Comes before the view test, so the object is deactivated even without a view.
  Deactivate(view);
  if (view == nullptr) return;
  // Inverting the tracker is enough for a selected object whose handles are all inverted squares.
  // A locked button has no tracker, and the rotation circle is painted in colour, so such objects
  // are repainted instead, as are those in text or not selected.
  if ((IsButton() && GetLock() != 0) || IsInTextRun() || !view->IsObjectSelected(this) ||
      CanRotate())
    view->InvalidateObject(this, 0);
  else
    DrawTracker(view, nullptr, 1, 0);
}

void CBasicObj::UpdateCaret(CViewServices*) {}

CRect CBasicObj::GetViewRect(CViewServices* view) {
  if (view == nullptr) return {};
  return RectToClientOf(view, m_pParent, GetBoundRect());
}

std::string CBasicObj::GetStatusText() const {
  // The values are shown in millimetres, as left, top, width and height: a left edge of 125 gives
  // 12.5.
  return FormatString(IDS_OBJECT_STATUS, {m_rect.left * 0.1, m_rect.top * 0.1, (m_rect.right - m_rect.left) * 0.1,
                                          (m_rect.bottom - m_rect.top) * 0.1});
}

int CBasicObj::OnHover(CViewServices*, int, CPoint) { return 0; }

// ---- seals, rotation ----

void CBasicObj::SetPassword(std::string) {}
// MoveHandleTo calls this for the rotation handle, so a class whose CanRotate is true has to
// override it together with GetAngle for a turn to take effect.
void CBasicObj::SetAngle(int) {}

// ---- drawing and selection ----

void CBasicObj::Draw(CViewServices* view, CDC* dc) {
  if (view == nullptr || dc == nullptr) return;
  // Either the view or the dc may be the one that is printing, and the handles must not appear on
  // paper.
  if (view->IsInitialised() && !view->IsPrinting() && !dc->IsPrinting() && view->IsObjectSelected(this))
    DrawTracker(view, dc, 1, 0);
}

void CBasicObj::DrawSelection(CViewServices*, int) {}

// ---- tables, data, commands ----

void CBasicObj::ResizeColumnAt(CViewServices*, CBasicObj*, int, int) {}
int CBasicObj::RefreshData(CViewServices*, int) { return 0; }
void CBasicObj::SetNumber(double) {}
void CBasicObj::Recalc(CViewServices*, CBasicObj*) {}
void CBasicObj::SetAutoCommand(CViewServices*, std::string) {}

// ---- character and paragraph attributes ----

void CBasicObj::SetFontWeight(CViewServices*, int) {}
// Setters with an empty body let a caller apply a format to a mixed selection without asking what
// kind each object is.
void CBasicObj::SetCharSpacing(CViewServices*, int) {}
void CBasicObj::SetCharScale(CViewServices*, int) {}
std::string CBasicObj::GetFontName() const { return kSongTypeface; }
void CBasicObj::SetFontName(CViewServices*, std::string) {}
void CBasicObj::SetMacro(CViewServices*, std::string) {}
void CBasicObj::CopyAll(CViewServices*) {}
void CBasicObj::SetItalic(CViewServices*, int) {}
void CBasicObj::SetFontColor(CViewServices*, COLORREF) {}
// Derived from the virtual GetFontSize, so a class that overrides the size code gets the matching
// height from here.
int CBasicObj::GetFontHeight() const { return FontSizeToHeight(GetFontSize()); }
void CBasicObj::SetUnderline(CViewServices*, int) {}
void CBasicObj::SetStrikeOut(CViewServices*, int) {}
void CBasicObj::SetScript(CViewServices*, int) {}
int CBasicObj::SetCharAttrib(CViewServices*, int, int) { return 0; }
void CBasicObj::SetVertAlign(CViewServices*, int) {}
void CBasicObj::SetAlignment(CViewServices*, int) {}
void CBasicObj::SetLineSpace(CViewServices*, int) {}
void CBasicObj::SetFirstIndent(CViewServices*, int) {}
void CBasicObj::SetInnerMargins(CViewServices*, int, int, int, int) {}
void CBasicObj::SetTextEffect(CViewServices*, int) {}
void CBasicObj::SetBackColor(CViewServices*, COLORREF) {}
void CBasicObj::SetFontSize(CViewServices*, int) {}

// ---- fill and line ----

void CBasicObj::SetFillColor(CViewServices*, COLORREF) {}
void CBasicObj::SetFillImage(CViewServices*, std::unique_ptr<CBasicObj>) {}  // the picture goes at once
void CBasicObj::SetHatchStyle(CViewServices*, int) {}
void CBasicObj::SetHatchColor(CViewServices*, COLORREF) {}
void CBasicObj::SetNoFill(CViewServices*, int) {}
void CBasicObj::SetLineStyle(CViewServices*, int, int) {}
int CBasicObj::GetLineStyle(int) const { return kLineNone; }
void CBasicObj::SetLineColor(CViewServices*, COLORREF, int) {}
COLORREF CBasicObj::GetLineColor(int) const { return 0; }
void CBasicObj::SetLineWidth(CViewServices*, int, int) {}
int CBasicObj::GetLineWidth(int) const { return 1; }

// ---- lock ----

void CBasicObj::SetLock(int value) {
  // Tested first because it has to work on a sticky lock too: at 2, SetLock(0) changes nothing,
  // while SetLock(-2) gives 0.
  if (value == kClearLock)
    m_nLock = 0;
  else if (m_nLock != kStickyLock)
    m_nLock = value;
}

// ---- mouse, keyboard, clipboard, caret movement ----

void CBasicObj::OnLButtonDown(CViewServices*, UINT, CPoint) {}
void CBasicObj::OnRButtonDown(CViewServices*, UINT, CPoint) {}
void CBasicObj::OnLButtonUp(CViewServices*, UINT, CPoint) {}
void CBasicObj::OnMouseMove(CViewServices*, UINT, CPoint) {}
void CBasicObj::OnLButtonDblClk(CViewServices*, UINT, CPoint) {}
void CBasicObj::InsertText(CViewServices*, std::string, UINT, UINT) {}
void CBasicObj::OnKeyDown(CViewServices*, UINT, UINT, UINT) {}
void CBasicObj::Cut(CViewServices*) {}
void CBasicObj::Paste(CViewServices*, int) {}
void CBasicObj::Copy(CViewServices*) {}
void CBasicObj::ExtendSelLeft(CViewServices*) {}
void CBasicObj::ExtendSelRight(CViewServices*) {}
void CBasicObj::ExtendSelUp(CViewServices*) {}
void CBasicObj::ExtendSelDown(CViewServices*) {}
void CBasicObj::ExtendSelToBegin(CViewServices*) {}
void CBasicObj::ExtendSelToEnd(CViewServices*) {}
void CBasicObj::ExtendSelToLineStart(CViewServices*) {}
void CBasicObj::ExtendSelToLineEnd(CViewServices*) {}
void CBasicObj::GoPrevCell(CViewServices*) {}
void CBasicObj::GoRowStart(CViewServices*) {}
void CBasicObj::GoRowEnd(CViewServices*) {}
void CBasicObj::GoColumnEnd(CViewServices*) {}
void CBasicObj::GoColumnStart(CViewServices*) {}
void CBasicObj::SelectAll(CViewServices*) {}
void CBasicObj::MoveToBegin(CViewServices*) {}
void CBasicObj::MoveToEnd(CViewServices*) {}

// ---- menu, quick input, named fields ----

void CBasicObj::AddMenuItems(CMenuData&) {}

void CBasicObj::ShowProperties(CViewServices* view) { ShowOtherSheet(view, ObjectSheetKind::kBase); }

void CBasicObj::ShowOtherSheet(CViewServices* view, ObjectSheetKind kind) {
  IDocumentUi* ui = UpperServices().ui;
  if (ui == nullptr) return;
  const SObjectSheet& composition = ObjectSheetFor(kind);
  const std::unique_ptr<IObjectPropertySheet> sheet = ui->MakeObjectPropertySheet(composition, *this);
  // Nothing is applied when the dialog is cancelled or when its last page is not the first one of
  // the composition, which therefore needs at least one page.
  if (!sheet->DoModal() || sheet->GetLastPage() != composition.pages.front()) return;
  // Asked after the dialog has closed, so the sheet can still be opened and read in a protected
  // document.
  if (view == nullptr || view->GetProtectMode() != kProtectNone) return;
  // The object changed is the one recorded, so that a cell or a band's child
  // comes back too, whatever the view has selected.
  if (CUndoRecorder* undo = view->GetUndoManager()) undo->RecordAttributes(UndoMode::NewEdit, {this});
  // Kept from before the page is applied, so that confirming the sheet without a change does not
  // mark the document modified.
  const int oldLock = GetLock();
  const int oldNoPrint = IsNoPrint();
  const std::string oldName = GetFieldName();
  sheet->ApplyLastPage(view);
  // What the page changed is stored with the document, so the document has changed.
  if (GetLock() != oldLock || IsNoPrint() != oldNoPrint || GetFieldName() != oldName) view->SetModified();
}
void CBasicObj::OnMacroMenu(CViewServices*, int) {}
// True because an object without such a field has not failed; false is kept for a value that could
// not be applied.
bool CBasicObj::SetFieldValue(CViewServices*, std::string, std::string) { return true; }
void CBasicObj::EvaluateFormulas(CViewServices*) {}
void CBasicObj::ExportFieldsXml(CXmlDocument&) {}
void CBasicObj::RefreshFields(CViewServices*) {}
void CBasicObj::SetFieldName(std::string) {}
void CBasicObj::WriteToRecord(CFieldRecord&) {}
bool CBasicObj::FieldNameEquals(std::string_view name) const { return EqualsNoCase(GetFieldName(), name); }

CBasicObj* CBasicObj::FindField(const std::string&) { return nullptr; }

// A cross cast, since CBasicObj does not derive from IColumnText: it succeeds for an object whose
// class derives from both, so a new kind works here without an override.
IColumnText* CBasicObj::ColumnTextInterface() { return dynamic_cast<IColumnText*>(this); }
const IColumnText* CBasicObj::ColumnTextInterface() const { return dynamic_cast<const IColumnText*>(this); }
ITableObject* CBasicObj::TableInterface() { return dynamic_cast<ITableObject*>(this); }
void CBasicObj::ShowMacroMenu(CViewServices*) {}
void CBasicObj::SaveFieldValues(CViewServices*) {}
std::string CBasicObj::GetFieldValue(const std::string&) const { return {}; }
void CBasicObj::LoadFieldValues(CViewServices*) {}
void CBasicObj::StepFontSize(CViewServices*, int) {}
void CBasicObj::SetActiveCell(CViewServices*, CBasicObj*) {}

// ---- pages and wrapping ----

CTablePage* CBasicObj::GetPage(CViewServices* view) const {
  // Looks the index up in whichever work form is current, so the answer can change with the work
  // form; the overload without a view returns the stored page pointer. Null without a view or a
  // work form.
  CWorkForm* workForm = view != nullptr ? view->GetCurrentWorkForm() : nullptr;
  return workForm != nullptr ? workForm->GetPage(m_nPageIndex) : nullptr;
}

void CBasicObj::SetPageIndex(CViewServices* view, CTablePage* page) {
  CWorkForm* workForm = view != nullptr ? view->GetCurrentWorkForm() : nullptr;
  // Without a page or a work form the former index stays.
  if (page != nullptr && workForm != nullptr) m_nPageIndex = workForm->GetPageIndex(page);
}

CTablePage* CBasicObj::GetOwnerPage() const {
  // The page pointer is read from the outermost object, because that is the one a page holds
  // directly.
  const CBasicObj* outermost = this;
  while (outermost->GetParent() != nullptr) outermost = outermost->GetParent();
  return outermost->m_pPage;
}

CRect CBasicObj::GetWrapRect() const {
  CRect r = GetBoundRect();
  const CRect& margins = GetWrapMargins();
  // Each margin pushes its own edge outwards: with the default margins, bounds from 100 to 300
  // across become 75 to 325, and the height stays.
  r.InflateRect(margins.left, margins.top, margins.right, margins.bottom);
  return r;
}

CRect CBasicObj::RectToClient(CViewServices* view, const CRect& rect) const {
  // Without a view the rectangle comes back unconverted, still in document units.
  if (view == nullptr) return rect;
  return RectToClientOf(view, m_pParent, rect);
}

CRect CBasicObj::OwnRectToClient(CViewServices* view, const CRect& rect) const {
  if (view == nullptr) return rect;
  return RectToClientOf(view, this, rect);
}

// ---- XML ----

void CBasicObj::ImportXml(CXmlDocument& xml) {
  ForEachChildElement(xml, [this](const std::string& tag, const std::string& text) {
    const int value = TextToInt(text);
    // Read afresh for each element, since the elements before it may have moved or resized the
    // object.
    const CRect r = GetRect();
    // The element names are the stored format, misspellings included.
    if (tag == "LeftPos") {
      // For a move to the right, the right edge has to go first, because SetRect swaps crossed
      // edges. With 0 to 100 and the value 500, right becomes 600 and then left 500; the other way
      // round would end at 100 to 600.
      SetRight(r.right - r.left + value);
      SetLeft(value);
    } else if (tag == "TopPos") {
      SetBottom(r.bottom - r.top + value);
      SetTop(value);
    } else if (tag == "ObjWidth") {
      // Counts from the current left edge, so position and width may come in either order: width
      // 80 then left 50, or left 50 then width 80, both turn an empty rectangle at 0 into 50 to
      // 130.
      SetRight(r.left + value);
    } else if (tag == "ObjHeight") {
      SetBottom(r.top + value);
    } else if (tag == "AboveText") {
      m_bAboveText = value;
    } else if (tag == "RoundType") {
      m_nWrapType = uint16_t(value);
    } else if (tag == "LeftRoungMargin") {
      // Changes one edge of a copy and stores the whole, so margins whose elements are absent keep
      // their values.
      SetWrapMargins(WithEdge(GetWrapMargins(), &CRect::left, value));
    } else if (tag == "TopRoungMargin") {
      SetWrapMargins(WithEdge(GetWrapMargins(), &CRect::top, value));
    } else if (tag == "RightRoungMargin") {
      SetWrapMargins(WithEdge(GetWrapMargins(), &CRect::right, value));
    } else if (tag == "BottomRoungMargin") {
      SetWrapMargins(WithEdge(GetWrapMargins(), &CRect::bottom, value));
    } else if (tag == "Lock") {
      // Assigned directly and not through SetLock, so the stored value replaces even a sticky
      // lock.
      m_nLock = value;
    } else if (tag == "NoPrinte") {
      m_nNoPrint = value;
    }
  });
}

// ---- what containers share ----

CRect CBasicObj::ProposedRect(const CRect& rect, int handle, CPoint point) { return TrialRect(rect, handle, point); }

void CBasicObj::WriteWrapBlock(CArchive& ar) const { ar << m_nWrapType << GetWrapMargins(); }

void CBasicObj::ReadWrapBlock(CArchive& ar) {
  // Read into a local, because the margins live in the optional parts: SetWrapMargins then makes
  // none for an object that was stored with the defaults.
  CRect margins;
  ar >> m_nWrapType >> margins;
  SetWrapMargins(margins);
}
