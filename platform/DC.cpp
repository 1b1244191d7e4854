/*
 * Turns drawing calls in logical coordinates into device polygons, strokes and regions, and hands
 * them to the surface together with the current state. While a path is open, line and figure calls
 * add points to it instead, and the path is drawn or made a region later. Pens, brushes, modes,
 * origins, clip and current position live in one state object, which SaveDC copies whole and
 * RestoreDC puts back. With a recorder set, drawing calls also log their arguments as the caller
 * gave them, before any conversion or check.
 */
#include "platform/DC.h"

#include <cmath>
#include <utility>

#include "platform/DCAccess_p.h"
#include "platform/Dib.h"
#include "platform/FontMetricsProvider.h"

namespace {

CPolygonF RectPoly(double l, double t, double r, double b) { return {{l, t}, {r, t}, {r, b}, {l, b}}; }

CPolygonF ToPolyF(const std::vector<CPoint>& pts) {
  CPolygonF out;
  out.reserve(pts.size());
  for (const CPoint& p : pts) out.push_back({double(p.x), double(p.y)});
  return out;
}

// Splits a path into one point list per figure, with curves replaced by short lines. The flags in
// closed run parallel to the result, so closed must come in empty; null is allowed when the caller
// does not need them.
std::vector<CPolygonF> FlattenPath(const std::vector<CPoint>& pts, const std::vector<BYTE>& types,
                                   std::vector<bool>* closed) {
  std::vector<CPolygonF> out;
  for (size_t i = 0; i < pts.size(); ++i) {
    BYTE t = types[i] & ~PT_CLOSEFIGURE;
    // A path that does not begin with a move still opens a figure here, so that out.back() below
    // has something to refer to.
    if (t == PT_MOVETO || out.empty()) {
      out.push_back({});
      if (closed) closed->push_back(false);
      out.back().push_back({double(pts[i].x), double(pts[i].y)});
    } else if (t == PT_BEZIERTO && i + 2 < pts.size()) {
      // A curve stores only its two control points and its end; its start is the last point
      // already in the figure.
      CPointF p0 = out.back().back();
      CPolygonF b = BezierPolygon(p0, {double(pts[i].x), double(pts[i].y)},
                                  {double(pts[i + 1].x), double(pts[i + 1].y)},
                                  {double(pts[i + 2].x), double(pts[i + 2].y)});
      // The first point of the flattened curve is that same start point and is skipped, or it
      // would stand in the list twice.
      out.back().insert(out.back().end(), b.begin() + 1, b.end());
      i += 2;
    } else {
      out.back().push_back({double(pts[i].x), double(pts[i].y)});
    }
    // After a curve i already stands on its end point, which is where the close flag is set: in an
    // ellipse of 13 points the last curve starts at index 10 and the flag is read at 12.
    if ((types[i] & PT_CLOSEFIGURE) && closed) closed->back() = true;
  }
  return out;
}

}  // namespace

// ---------------------------------------------------------------------------

std::string CDCCall::ToString() const {
  std::string s = name + "(";
  for (size_t i = 0; i < args.size(); ++i) {
    if (i) s += ",";
    s += std::to_string(args[i]);
  }
  // The text comes last, in quotes that are not escaped, and is left out when empty: args 1 and 2
  // with text ab give name(1,2,"ab").
  if (!text.empty()) s += (args.empty() ? "\"" : ",\"") + text + "\"";
  return s + ")";
}

CDC::CDC(std::unique_ptr<CDCSurface> surface) : m_surface(std::move(surface)), m_state(std::make_unique<CDCState>()) {
  LOGFONT lf;
  lf.lfHeight = -12;
  lf.lfCharSet = GB2312_CHARSET;
  lf.lfFaceName = "\xcb\xce\xcc\xe5";  // the Song face
  m_state->font = CFont(lf);
}

CDC::~CDC() = default;

void CDC::Log(const char* name, std::initializer_list<int> args, std::string_view text) const {
  // A null recorder switches logging off; methods built on other logged methods use this to hide
  // the inner calls.
  if (!m_log) return;
  m_log->push_back(CDCCall{name, std::vector<int>(args), std::string(text)});
}

void CDC::SetRecorder(std::vector<CDCCall>* log) { m_log = log; }

int CDC::GetDeviceCaps(int index) const { return m_surface->Caps(index); }
bool CDC::IsPrinting() const { return m_surface->IsPrinter(); }

int CDC::SaveDC() {
  // Path and recorder are not part of the state, so neither is saved or brought back.
  m_saved.push_back(std::make_unique<CDCState>(*m_state));
  Log("SaveDC", {});
  return int(m_saved.size());
}

bool CDC::RestoreDC(int savedDC) {
  Log("RestoreDC", {savedDC});
  // Levels count from 1, and negative values count back from the newest: with three saved states,
  // -1 gives 3 + 1 - 1 = 3 and -3 gives 1. Zero becomes level 0 and is refused.
  int level = savedDC < 0 ? int(m_saved.size()) + 1 + savedDC : savedDC;
  if (level < 1 || level > int(m_saved.size())) return false;
  *m_state = *m_saved[level - 1];
  // The restored level goes too, along with those above it: restoring 2 of 3 leaves one saved
  // state.
  m_saved.resize(level - 1);
  return true;
}

CPen CDC::SelectObject(const CPen& pen) {
  Log("SelectPen", {pen.Style(), pen.Width(), int(pen.Color())});
  // The former pen is handed back by value, so a caller restores it by selecting the returned
  // object again.
  return std::exchange(m_state->pen, pen);
}
CBrush CDC::SelectObject(const CBrush& brush) {
  Log("SelectBrush", {brush.Style(), int(brush.Color()), brush.Hatch()});
  return std::exchange(m_state->brush, brush);
}
CFont CDC::SelectObject(const CFont& font) {
  const LOGFONT& lf = font.GetLogFont();
  Log("SelectFont", {lf.lfHeight, lf.lfWidth, lf.lfEscapement, lf.lfWeight, lf.lfItalic, lf.lfUnderline, lf.lfStrikeOut,
                     lf.lfCharSet},
      lf.lfFaceName);
  return std::exchange(m_state->font, font);
}
// A selected region becomes the clip and replaces the one before; the answer is the kind of
// region, not an old object.
int CDC::SelectObject(const CRgn& rgn) { return SelectClipRgn(&rgn); }
const CPen& CDC::GetCurrentPen() const { return m_state->pen; }
const CBrush& CDC::GetCurrentBrush() const { return m_state->brush; }
const CFont& CDC::GetCurrentFont() const { return m_state->font; }

int CDC::SetBkMode(int mode) { Log("SetBkMode", {mode}); return std::exchange(m_state->bkMode, mode); }
int CDC::GetBkMode() const { return m_state->bkMode; }
COLORREF CDC::SetBkColor(COLORREF c) { Log("SetBkColor", {int(c)}); return std::exchange(m_state->bkColor, c); }
COLORREF CDC::GetBkColor() const { return m_state->bkColor; }
COLORREF CDC::SetTextColor(COLORREF c) { Log("SetTextColor", {int(c)}); return std::exchange(m_state->textColor, c); }
COLORREF CDC::GetTextColor() const { return m_state->textColor; }
int CDC::SetROP2(int rop2) {
  Log("SetROP2", {rop2});
  // A mode out of range leaves the state as it was and answers 0, which is no valid mode, so
  // callers can tell it from a former one.
  if (rop2 < R2_BLACK || rop2 > R2_WHITE) return 0;
  return std::exchange(m_state->rop2, rop2);
}
int CDC::GetROP2() const { return m_state->rop2; }
int CDC::SetPolyFillMode(int mode) { Log("SetPolyFillMode", {mode}); return std::exchange(m_state->polyFillMode, mode); }
int CDC::GetPolyFillMode() const { return m_state->polyFillMode; }
UINT CDC::SetTextAlign(UINT align) { Log("SetTextAlign", {int(align)}); return std::exchange(m_state->textAlign, align); }
UINT CDC::GetTextAlign() const { return m_state->textAlign; }
int CDC::SetTextCharacterExtra(int extra) { Log("SetTextCharacterExtra", {extra}); return std::exchange(m_state->charExtra, extra); }
int CDC::GetTextCharacterExtra() const { return m_state->charExtra; }
CPoint CDC::SetBrushOrg(int x, int y) { Log("SetBrushOrg", {x, y}); return std::exchange(m_state->brushOrg, CPoint(x, y)); }
CPoint CDC::GetBrushOrg() const { return m_state->brushOrg; }

CPoint CDC::SetViewportOrg(int x, int y) { Log("SetViewportOrg", {x, y}); return std::exchange(m_state->viewportOrg, CPoint(x, y)); }
CPoint CDC::OffsetViewportOrg(int dx, int dy) {
  Log("OffsetViewportOrg", {dx, dy});
  CPoint old = m_state->viewportOrg;
  m_state->viewportOrg.Offset(dx, dy);
  return old;
}
CPoint CDC::GetViewportOrg() const { return m_state->viewportOrg; }
CPoint CDC::SetWindowOrg(int x, int y) { Log("SetWindowOrg", {x, y}); return std::exchange(m_state->windowOrg, CPoint(x, y)); }
CPoint CDC::OffsetWindowOrg(int dx, int dy) {
  Log("OffsetWindowOrg", {dx, dy});
  CPoint old = m_state->windowOrg;
  m_state->windowOrg.Offset(dx, dy);
  return old;
}
CPoint CDC::GetWindowOrg() const { return m_state->windowOrg; }

void CDC::LPtoDP(CPoint* p, int n) const {
  // The mapping is a pure shift without scale, so widths and heights are the same in both spaces.
  // With window origin 3 and viewport origin 20, logical 10 becomes 10 - 3 + 20 = 27.
  for (int i = 0; i < n; ++i) p[i] = CPoint(p[i].x - m_state->windowOrg.x + m_state->viewportOrg.x,
                                            p[i].y - m_state->windowOrg.y + m_state->viewportOrg.y);
}
void CDC::LPtoDP(CRect* rc) const { rc->OffsetRect(m_state->viewportOrg.x - m_state->windowOrg.x, m_state->viewportOrg.y - m_state->windowOrg.y); }
void CDC::DPtoLP(CPoint* p, int n) const {
  // The exact reverse of LPtoDP: 27 + 3 - 20 gives 10 again. Both must change together.
  for (int i = 0; i < n; ++i) p[i] = CPoint(p[i].x + m_state->windowOrg.x - m_state->viewportOrg.x,
                                            p[i].y + m_state->windowOrg.y - m_state->viewportOrg.y);
}
void CDC::DPtoLP(CRect* rc) const { rc->OffsetRect(m_state->windowOrg.x - m_state->viewportOrg.x, m_state->windowOrg.y - m_state->viewportOrg.y); }

// ---- lines and figures ----

CPoint CDC::MoveTo(int x, int y) {
  Log("MoveTo", {x, y});
  CPoint old = m_state->current;
  // The position is kept in logical units and converted only when a line is drawn, so changing an
  // origin in between also moves the start of the next line.
  m_state->current = CPoint(x, y);
  if (m_pathState == 1) {
    CPoint d(x, y);
    LPtoDP(&d);
    CDCAccess::PathAdd(*this, {d}, {PT_MOVETO});
  }
  return old;
}

bool CDC::LineTo(int x, int y) {
  Log("LineTo", {x, y});
  CPoint a = m_state->current, b(x, y);
  m_state->current = b;
  LPtoDP(&a);
  LPtoDP(&b);
  if (m_pathState == 1) {
    // Only a line that opens the path needs its start point stored; later ones go on from the last
    // point in the path.
    if (m_pathPoints.empty()) CDCAccess::PathAdd(*this, {a}, {PT_MOVETO});
    CDCAccess::PathAdd(*this, {b}, {PT_LINETO});
    return true;
  }
  CDCAccess::Figure(*this, {}, {CStroke{{{double(a.x), double(a.y)}, {double(b.x), double(b.y)}}, false}});
  return true;
}

CPoint CDC::GetCurrentPosition() const { return m_state->current; }

void CDC::LogPoints(const char* name, const CPoint* points, int count) const {
  if (!Logging()) return;
  std::vector<int> args;
  // Coordinates are logged as x, y pairs, and null points give an empty list. Callers log before
  // they check, so refused calls are recorded as well.
  for (int i = 0; i < count && points != nullptr; ++i) {
    args.push_back(points[i].x);
    args.push_back(points[i].y);
  }
  m_log->push_back({name, args, {}});
}

bool CDC::Polyline(const CPoint* points, int count) {
  LogPoints("Polyline", points, count);
  if (points == nullptr || count < 2) return false;
  std::vector<CPoint> d(points, points + count);
  LPtoDP(d.data(), count);
  if (m_pathState == 1) {
    std::vector<BYTE> types(count, PT_LINETO);
    // One move and then lines: three points give a move and two lines. The current position is
    // neither used nor changed.
    types[0] = PT_MOVETO;
    CDCAccess::PathAdd(*this, d, types);
    return true;
  }
  CDCAccess::Figure(*this, {}, {CStroke{ToPolyF(d), false}});
  return true;
}

bool CDC::Polygon(const CPoint* points, int count) {
  LogPoints("Polygon", points, count);
  if (points == nullptr || count < 2) return false;
  std::vector<CPoint> d(points, points + count);
  LPtoDP(d.data(), count);
  if (m_pathState == 1) {
    std::vector<BYTE> types(count, PT_LINETO);
    types[0] = PT_MOVETO;
    // The closing edge is a flag on the last point, not a repeated first point, so the path holds
    // exactly count points.
    types.back() |= PT_CLOSEFIGURE;
    CDCAccess::PathAdd(*this, d, types);
    return true;
  }
  CPolygonF poly = ToPolyF(d);
  CDCAccess::Figure(*this, {poly}, {CStroke{poly, true}});
  return true;
}

bool CDC::PolyPolygon(const CPoint* points, const int* counts, int polygons) {
  if (Logging()) {
    std::vector<int> args{polygons};
    size_t total = 0;
    for (int i = 0; i < polygons && counts != nullptr; ++i) {
      args.push_back(counts[i]);
      // A negative count adds nothing to the total, as it would otherwise wrap to a huge size_t.
      // Two triangles are logged as 2, 3, 3 and then twelve coordinates.
      total += size_t(std::max(0, counts[i]));
    }
    for (size_t i = 0; i < total && points != nullptr; ++i) args.insert(args.end(), {points[i].x, points[i].y});
    m_log->push_back({"PolyPolygon", args, {}});
  }
  if (points == nullptr || counts == nullptr || polygons < 1) return false;
  std::vector<CPolygonF> fill;
  std::vector<CStroke> outline;
  const CPoint* at = points;
  for (int i = 0; i < polygons; ++i) {
    if (counts[i] < 2) return false;
    std::vector<CPoint> d(at, at + counts[i]);
    // The points of all polygons lie in one array, one polygon after the other, so the cursor
    // moves on by each count.
    at += counts[i];
    LPtoDP(d.data(), int(d.size()));
    if (m_pathState == 1) {
      std::vector<BYTE> types(d.size(), PT_LINETO);
      types[0] = PT_MOVETO;
      types.back() |= PT_CLOSEFIGURE;
      CDCAccess::PathAdd(*this, d, types);
      continue;
    }
    fill.push_back(ToPolyF(d));
    outline.push_back(CStroke{fill.back(), true});
  }
  // Outside a path the polygons are gathered first and passed in one call, so a bad count met in
  // the loop leaves nothing drawn.
  if (m_pathState != 1) CDCAccess::Figure(*this, fill, outline);
  return true;
}

bool CDC::PolyBezier(const CPoint* points, int count) {
  LogPoints("PolyBezier", points, count);
  // One start point and three more for each curve: 4, 7 or 10 points are accepted, 5 or 6 are not.
  if (points == nullptr || count < 4 || (count - 1) % 3 != 0) return false;
  std::vector<CPoint> d(points, points + count);
  LPtoDP(d.data(), count);
  if (m_pathState == 1) {
    std::vector<BYTE> types(count, PT_BEZIERTO);
    types[0] = PT_MOVETO;
    CDCAccess::PathAdd(*this, d, types);
    return true;
  }
  CPolygonF line{{double(d[0].x), double(d[0].y)}};
  // Each curve starts where the line so far ends. With 7 points i takes the values 1 and 4, and
  // the shared point is added once.
  for (int i = 1; i + 2 < count; i += 3) {
    CPolygonF b = BezierPolygon(line.back(), {double(d[i].x), double(d[i].y)}, {double(d[i + 1].x), double(d[i + 1].y)},
                                {double(d[i + 2].x), double(d[i + 2].y)});
    line.insert(line.end(), b.begin() + 1, b.end());
  }
  CDCAccess::Figure(*this, {}, {CStroke{line, false}});
  return true;
}

bool CDC::Rectangle(int l, int t, int r, int b) {
  Log("Rectangle", {l, t, r, b});
  CRect rc(l, t, r, b);
  LPtoDP(&rc);
  if (m_pathState == 1) {
    // Reversed corners are put in order first, so the figure always runs from the top left to the
    // right and down, whatever corners the caller gave.
    rc.NormalizeRect();
    CDCAccess::PathAdd(*this, {rc.TopLeft(), CPoint(rc.right, rc.top), rc.BottomRight(), CPoint(rc.left, rc.bottom)},
                       {PT_MOVETO, PT_LINETO, PT_LINETO, PT_LINETO | PT_CLOSEFIGURE});
    return true;
  }
  // The interior and the outline have separate edges, the f and the o values of the box; without
  // an outline only the interior is passed on.
  auto box = CDCAccess::MakeBox(*m_state, rc);
  std::vector<CStroke> outline;
  if (box.outline) outline.push_back({RectPoly(box.ol, box.ot, box.orr, box.ob), true});
  CDCAccess::Figure(*this, {RectPoly(box.fl, box.ft, box.fr, box.fb)}, outline);
  return true;
}

bool CDC::RoundRect(int l, int t, int r, int b, int cw, int ch) {
  Log("RoundRect", {l, t, r, b, cw, ch});
  CRect rc(l, t, r, b);
  LPtoDP(&rc);
  auto box = CDCAccess::MakeBox(*m_state, rc);
  if (m_pathState == 1) {
    rc.NormalizeRect();
    // The corner sizes cw and ch need no conversion, since the mapping only shifts.
    CDCAccess::PathAddPolygons(*this, {RoundRectPolygon(rc.left, rc.top, rc.right, rc.bottom, cw, ch)}, true);
    return true;
  }
  const CRect reach = CDCAccess::Reach(*this);
  // A figure that misses the reach counts as drawn; leaving here saves building its polygons. The
  // test comes after the path branch, because a path keeps its figures wherever they lie.
  if (CDCAccess::MissesReach(*this, reach, rc)) return true;
  const double steps = CDCAccess::StepRadius(reach);
  std::vector<CStroke> outline;
  if (box.outline)
    outline.push_back({RoundRectPolygon(box.ol, box.ot, box.orr, box.ob, cw, ch, steps), true, true,
                       {(box.ol + box.orr) / 2, (box.ot + box.ob) / 2}});
  CDCAccess::Figure(*this, {RoundRectPolygon(box.fl, box.ft, box.fr, box.fb, cw, ch, steps)}, outline);
  return true;
}

bool CDC::Ellipse(int l, int t, int r, int b) {
  Log("Ellipse", {l, t, r, b});
  CRect rc(l, t, r, b);
  LPtoDP(&rc);
  if (m_pathState == 1) {
    rc.NormalizeRect();
    // Four quarter curves, as GDI stores an ellipse in a path.
    const double k = 0.5522847498;
    // Halves are kept in double and rounded only for each finished point, so an odd width does not
    // shift the centre before the control points are worked out.
    double cx = (rc.left + rc.right) / 2.0, cy = (rc.top + rc.bottom) / 2.0;
    double rx = rc.Width() / 2.0, ry = rc.Height() / 2.0;
    // Control points lie k times the radius away from the ends of their curve. For the box 0, 0,
    // 100, 50 the path starts at (100, 25), with controls (100, 11) and (78, 0), and the first
    // quarter ends at (50, 0).
    auto P = [](double x, double y) { return CPoint(int(std::lround(x)), int(std::lround(y))); };
    std::vector<CPoint> pts = {P(cx + rx, cy),
                               P(cx + rx, cy - k * ry), P(cx + k * rx, cy - ry), P(cx, cy - ry),
                               P(cx - k * rx, cy - ry), P(cx - rx, cy - k * ry), P(cx - rx, cy),
                               P(cx - rx, cy + k * ry), P(cx - k * rx, cy + ry), P(cx, cy + ry),
                               P(cx + k * rx, cy + ry), P(cx + rx, cy + k * ry), P(cx + rx, cy)};
    // The 13 points are one start and four curves of three; the first point and the last are the
    // same.
    std::vector<BYTE> types(pts.size(), PT_BEZIERTO);
    types[0] = PT_MOVETO;
    types.back() |= PT_CLOSEFIGURE;
    CDCAccess::PathAdd(*this, pts, types);
    return true;
  }
  const CRect reach = CDCAccess::Reach(*this);
  if (CDCAccess::MissesReach(*this, reach, rc)) return true;
  const double steps = CDCAccess::StepRadius(reach);
  auto box = CDCAccess::MakeBox(*m_state, rc);
  std::vector<CStroke> outline;
  if (box.outline)
    outline.push_back({EllipsePolygon(box.ol, box.ot, box.orr, box.ob, steps), true, true,
                       {(box.ol + box.orr) / 2, (box.ot + box.ob) / 2}});
  CDCAccess::Figure(*this, {EllipsePolygon(box.fl, box.ft, box.fr, box.fb, steps)}, outline);
  return true;
}

namespace {
enum ArcKind { kArc, kPie, kChord };
}

// Shared by Arc, Pie and Chord, which differ in whether the centre is added and the figure closed.
// The rectangle and points must already be in device coordinates; the points only give the
// directions at which the arc starts and ends.
static bool ArcFigure(CDC& dc, int kind, CRect rc, CPoint p1, CPoint p2) {
  CDCState& st = CDCAccess::St(dc);
  const bool inPath = CDCAccess::InPath(dc);
  const CRect reach = CDCAccess::Reach(dc);
  if (!inPath && CDCAccess::MissesReach(dc, reach, rc)) return true;
  // A path is not tied to what the surface can show, so the step size for it does not depend on
  // the reach.
  const double steps = inPath ? kAnyRadius : CDCAccess::StepRadius(reach);
  auto box = CDCAccess::MakeBox(st, rc);
  // The radials are given through points; both spaces share the centre.
  CPointF s{double(p1.x), double(p1.y)}, e{double(p2.x), double(p2.y)};
  // Two arcs are built because interior and outline have different edges. For the outline the
  // radial points move by half a pixel, (40, 30) to (39.5, 29.5), to fit its own space.
  CPolygonF fillArc = ArcPolygon(box.fl, box.ft, box.fr, box.fb, s, e, steps);
  CPolygonF lineArc =
      ArcPolygon(box.ol, box.ot, box.orr, box.ob, {s.x - 0.5, s.y - 0.5}, {e.x - 0.5, e.y - 0.5}, steps);
  CPointF fc{(box.fl + box.fr) / 2, (box.ft + box.fb) / 2}, oc{(box.ol + box.orr) / 2, (box.ot + box.ob) / 2};
  if (inPath) {
    // With the centre put first, the arc's start gives one radius and the closing edge the other.
    // A chord is closed without the centre, and an arc stays open.
    if (kind == kPie) fillArc.insert(fillArc.begin(), fc);
    CDCAccess::PathAddPolygons(dc, {fillArc}, kind != kArc);
    return true;
  }
  if (kind == kArc) {
    // An arc has no interior, so without an outline there is nothing to draw.
    if (!box.outline) return true;
    CDCAccess::Figure(dc, {}, {CStroke{lineArc, false, true, oc}});
    return true;
  }
  if (kind == kPie) {
    fillArc.insert(fillArc.begin(), fc);
    lineArc.insert(lineArc.begin(), oc);
  }
  std::vector<CStroke> outline;
  if (box.outline) outline.push_back({lineArc, true, true, oc});
  CDCAccess::Figure(dc, {fillArc}, outline);
  return true;
}

bool CDC::ArcCall(const char* name, int kind, CRect rc, CPoint p1, CPoint p2) {
  // Logged before the conversion, as the by-value parameters are overwritten with device
  // coordinates below.
  Log(name, {rc.left, rc.top, rc.right, rc.bottom, p1.x, p1.y, p2.x, p2.y});
  CPoint p[2] = {p1, p2};
  LPtoDP(&rc);
  LPtoDP(p, 2);
  return ArcFigure(*this, kind, rc, p[0], p[1]);
}

bool CDC::Arc(int l, int t, int r, int b, int x1, int y1, int x2, int y2) {
  return ArcCall("Arc", kArc, CRect(l, t, r, b), {x1, y1}, {x2, y2});
}
bool CDC::Pie(int l, int t, int r, int b, int x1, int y1, int x2, int y2) {
  return ArcCall("Pie", kPie, CRect(l, t, r, b), {x1, y1}, {x2, y2});
}
bool CDC::Chord(int l, int t, int r, int b, int x1, int y1, int x2, int y2) {
  return ArcCall("Chord", kChord, CRect(l, t, r, b), {x1, y1}, {x2, y2});
}

COLORREF CDC::SetPixel(int x, int y, COLORREF color) {
  Log("SetPixel", {x, y, int(color)});
  CPoint d(x, y);
  LPtoDP(&d);
  m_surface->SetPixel(d.x, d.y, color, *m_state);
  // The answer is the colour asked for, not one read back from the surface.
  return color;
}

COLORREF CDC::GetPixel(int x, int y) const {
  CPoint d(x, y);
  LPtoDP(&d);
  return m_surface->GetPixel(d.x, d.y);
}

// ---- areas ----

void CDC::FillRect(const CRect& rc, const CBrush& brush) {
  Log("FillRect", {rc.left, rc.top, rc.right, rc.bottom, brush.Style(), int(brush.Color()), brush.Hatch()});
  CRect d = rc;
  LPtoDP(&d);
  // The rectangle is not normalised, so one with swapped edges counts as empty and paints nothing,
  // unlike in PatBlt.
  if (d.IsRectEmpty()) return;
  // The mix mode is changed in a copy, so the caller's state keeps its own.
  CDCState st = *m_state;
  st.rop2 = R2_COPYPEN;  // FillRect copies the brush whatever the mix mode
  m_surface->Fill({RectPoly(d.left, d.top, d.right, d.bottom)}, false, brush, st);
}

void CDC::FillSolidRect(const CRect& rc, COLORREF color) {
  Log("FillSolidRect", {rc.left, rc.top, rc.right, rc.bottom, int(color)});
  // The recorder is taken off during the inner call, or one fill would be logged twice; it must be
  // put back on every way out.
  std::vector<CDCCall>* log = std::exchange(m_log, nullptr);
  FillRect(rc, CBrush(color));
  m_log = log;
}

void CDC::FrameRect(const CRect& rc, const CBrush& brush) {
  Log("FrameRect", {rc.left, rc.top, rc.right, rc.bottom, brush.Style(), int(brush.Color())});
  // This check has to stand before the recorder is taken off, as returning later would leave
  // logging switched off.
  if (rc.IsRectEmpty()) return;
  std::vector<CDCCall>* log = std::exchange(m_log, nullptr);
  // The frame lies inside the rectangle, one unit wide: for 0, 0, 10, 6 the bottom edge is row 5
  // and the right edge column 9. Corners are painted twice, which does no harm because FillRect
  // copies the brush.
  FillRect(CRect(rc.left, rc.top, rc.right, rc.top + 1), brush);
  FillRect(CRect(rc.left, rc.bottom - 1, rc.right, rc.bottom), brush);
  FillRect(CRect(rc.left, rc.top, rc.left + 1, rc.bottom), brush);
  FillRect(CRect(rc.right - 1, rc.top, rc.right, rc.bottom), brush);
  m_log = log;
}

bool CDC::FillRgn(const CRgn& rgn, const CBrush& brush) {
  CRect box = rgn.GetBox();
  // Only the bounding box of the region is logged, so different regions with the same box give the
  // same entry.
  Log("FillRgn", {box.left, box.top, box.right, box.bottom, brush.Style(), int(brush.Color()), brush.Hatch()});
  m_surface->FillRegion(rgn, brush, *m_state);
  return true;
}

bool CDC::PaintRgn(const CRgn& rgn) {
  CRect box = rgn.GetBox();
  Log("PaintRgn", {box.left, box.top, box.right, box.bottom});
  m_surface->FillRegion(rgn, m_state->brush, *m_state);
  return true;
}

bool CDC::InvertRgn(const CRgn& rgn) {
  CRect box = rgn.GetBox();
  Log("InvertRgn", {box.left, box.top, box.right, box.bottom});
  // This relies on the rectangles of a region not overlapping: a pixel inverted twice would have
  // its old colour again.
  for (const CRect& r : rgn.GetRects()) m_surface->PatBlt(r, DSTINVERT, *m_state);
  return true;
}

void CDC::InvertRect(const CRect& rc) {
  Log("InvertRect", {rc.left, rc.top, rc.right, rc.bottom});
  CRect d = rc;
  LPtoDP(&d);
  if (!d.IsRectEmpty()) m_surface->PatBlt(d, DSTINVERT, *m_state);
}

bool CDC::PatBlt(int x, int y, int w, int h, DWORD rop) {
  Log("PatBlt", {x, y, w, h, int(rop)});
  CRect d(x, y, x + w, y + h);
  LPtoDP(&d);
  // Negative sizes are allowed: x = 10 with w = -4 covers the columns 6 to 9.
  d.NormalizeRect();
  if (!d.IsRectEmpty()) m_surface->PatBlt(d, rop, *m_state);
  return true;
}

void CDC::DrawFocusRect(const CRect& rc) {
  Log("DrawFocusRect", {rc.left, rc.top, rc.right, rc.bottom});
  CRect d = rc;
  LPtoDP(&d);
  if (d.IsRectEmpty()) return;
  // Every other pixel of the frame is inverted (XOR with white).
  CBrush::Pattern dots{};
  // The 8 by 8 pattern is a chessboard: index 0 is white, 1 and 8 are black, 9 is white again. XOR
  // with black leaves a pixel as it is.
  for (int i = 0; i < 64; ++i) dots[i] = ((i / 8 + i % 8) % 2 == 0) ? RGB(255, 255, 255) : 0;
  CDCState st = *m_state;
  st.brush = CBrush::FromPattern(dots);
  // A fixed origin ties the dots to the device, not to the caller's brush origin, so drawing the
  // same rectangle again hits the same pixels and removes the frame.
  st.brushOrg = CPoint(0, 0);
  m_surface->PatBlt(CRect(d.left, d.top, d.right, d.top + 1), PATINVERT, st);
  // No pixel may be covered twice, as a second XOR would undo the first. The side edges therefore
  // leave out the top and bottom rows, and a frame one pixel high or wide gets a single edge in
  // that direction.
  if (d.Height() > 1) m_surface->PatBlt(CRect(d.left, d.bottom - 1, d.right, d.bottom), PATINVERT, st);
  if (d.Height() > 2) {
    m_surface->PatBlt(CRect(d.left, d.top + 1, d.left + 1, d.bottom - 1), PATINVERT, st);
    if (d.Width() > 1) m_surface->PatBlt(CRect(d.right - 1, d.top + 1, d.right, d.bottom - 1), PATINVERT, st);
  }
}

// ---- paths ----

bool CDC::BeginPath() {
  Log("BeginPath", {});
  m_pathPoints.clear();
  m_pathTypes.clear();
  // The path state is 0 for no path, 1 while points are collected and 2 once it is finished.
  // Starting again drops any earlier path.
  m_pathState = 1;
  return true;
}
bool CDC::EndPath() {
  Log("EndPath", {});
  // Only an open path can be finished; the calls that use a path want state 2, so they fail until
  // this has succeeded.
  if (m_pathState != 1) return false;
  m_pathState = 2;
  return true;
}
bool CDC::AbortPath() {
  Log("AbortPath", {});
  m_pathPoints.clear();
  m_pathTypes.clear();
  m_pathState = 0;
  return true;
}
bool CDC::CloseFigure() {
  Log("CloseFigure", {});
  if (m_pathState != 1 || m_pathTypes.empty()) return false;
  // No point is added; the flag on the last point has the closing edge drawn when the path is
  // stroked.
  m_pathTypes.back() |= PT_CLOSEFIGURE;
  return true;
}

int CDC::GetPath(std::vector<CPoint>* points, std::vector<BYTE>* types) const {
  // A path still open gives -1 here, while a finished one without points gives 0.
  if (m_pathState != 2) return -1;
  if (points) {
    *points = m_pathPoints;
    // Points are stored in device coordinates and go back through the origins in force now, which
    // need not be those in force when they were added.
    DPtoLP(points->data(), int(points->size()));
  }
  if (types) *types = m_pathTypes;
  return int(m_pathPoints.size());
}

int CDC::GetPath(CPoint* points, BYTE* types, int count) const {
  if (m_pathState != 2) return -1;
  int n = int(m_pathPoints.size());
  // A count of 0 asks only for the size, so a caller can ask first, make room and call again. A
  // buffer too small gives -1 and is left untouched.
  if (count == 0) return n;
  if (count < n || points == nullptr || types == nullptr) return -1;
  for (int i = 0; i < n; ++i) {
    points[i] = m_pathPoints[i];
    types[i] = m_pathTypes[i];
  }
  DPtoLP(points, n);
  return n;
}

bool CDC::StrokePath() { return StrokeAndFillPathImpl(false, true); }
bool CDC::FillPath() { return StrokeAndFillPathImpl(true, false); }
bool CDC::StrokeAndFillPath() { return StrokeAndFillPathImpl(true, true); }

bool CDC::StrokeAndFillPathImpl(bool fill, bool stroke) {
  Log(fill && stroke ? "StrokeAndFillPath" : fill ? "FillPath" : "StrokePath", {});
  if (m_pathState != 2) return false;
  std::vector<bool> closed;
  std::vector<CPolygonF> polys = FlattenPath(m_pathPoints, m_pathTypes, &closed);
  // The path is used up whatever gets drawn, so it must be flattened before this; a second call
  // fails until a new path is made.
  m_pathPoints.clear();
  m_pathTypes.clear();
  m_pathState = 0;
  // The figures go to the surface in one call, so that the fill mode decides about overlaps
  // between them.
  if (fill && !m_state->brush.IsNull())
    m_surface->Fill(polys, m_state->polyFillMode == WINDING, m_state->brush, *m_state);
  if (stroke) {
    std::vector<CStroke> strokes;
    // A filled figure is outlined closed.
    for (size_t i = 0; i < polys.size(); ++i) strokes.push_back({polys[i], closed[i] || fill});
    m_surface->Stroke(strokes, *m_state);
  }
  return true;
}

bool CDC::PathToRegion(CRgn& rgn) {
  Log("PathToRegion", {});
  if (m_pathState != 2) return false;
  // Open figures need no closed flags here, since a region is made from the interior alone.
  std::vector<CPolygonF> polys = FlattenPath(m_pathPoints, m_pathTypes, nullptr);
  std::vector<CSpan> spans;
  // The limits lie far beyond a usual surface, so the region is not cut to the surface or the
  // clip. It comes out in device coordinates.
  ScanPolygons(polys, m_state->polyFillMode == WINDING, INT32_MIN / 4, INT32_MAX / 4,
               [&](const CSpan& s) { spans.push_back(s); });
  rgn = RgnFromSpans(spans);
  m_pathPoints.clear();
  m_pathTypes.clear();
  m_pathState = 0;
  return true;
}

// ---- clipping ----

int CDC::SelectClipRgn(const CRgn* rgn) { return SelectClipRgn(rgn, RGN_COPY); }

int CDC::SelectClipRgn(const CRgn* rgn, int mode) {
  CRect box = rgn ? rgn->GetBox() : CRect();
  // The first value tells a null region from an empty one, as both have an empty box.
  Log("SelectClipRgn", {rgn ? 1 : 0, mode, box.left, box.top, box.right, box.bottom});
  CDCState& st = *m_state;
  if (rgn == nullptr) {
    // A null region means no clip at all, which makes sense only for RGN_COPY; the other modes
    // need something to combine with.
    if (mode != RGN_COPY) return ERROR;
    st.hasClip = false;
    st.clip = CRgn();
    return SIMPLEREGION;
  }
  if (mode != RGN_COPY && mode != RGN_AND && mode != RGN_OR && mode != RGN_XOR && mode != RGN_DIFF) return ERROR;
  const CRgn bounds = CRgn::FromRect(m_surface->Bounds());
  CRgn result = *rgn;
  // Without a clip the whole surface counts as the old region. On a surface of 100 by 100,
  // RGN_DIFF with the top 40 rows leaves rows 40 to 99.
  if (mode != RGN_COPY) result.CombineRgn(st.hasClip ? st.clip : bounds, *rgn, mode);
  st.clip = std::move(result);
  st.hasClip = true;
  CRgn visible;
  // The answer describes the part that can be seen, while the stored clip stays uncut: a region
  // wholly off the surface is kept but reported as empty.
  return visible.CombineRgn(st.clip, bounds, RGN_AND);
}

int CDC::IntersectClipRect(int l, int t, int r, int b) {
  Log("IntersectClipRect", {l, t, r, b});
  CRect d(l, t, r, b);
  LPtoDP(&d);
  // Corners may come in either order. The result is in device coordinates, as SelectClipRgn does
  // no conversion.
  d.NormalizeRect();
  CRgn rg = CRgn::FromRect(d);
  std::vector<CDCCall>* log = std::exchange(m_log, nullptr);
  int kind = SelectClipRgn(&rg, RGN_AND);
  m_log = log;
  return kind;
}

int CDC::ExcludeClipRect(int l, int t, int r, int b) {
  Log("ExcludeClipRect", {l, t, r, b});
  CRect d(l, t, r, b);
  LPtoDP(&d);
  d.NormalizeRect();
  CRgn rg = CRgn::FromRect(d);
  std::vector<CDCCall>* log = std::exchange(m_log, nullptr);
  // RGN_DIFF takes the rectangle out of the present clip, or out of the surface if there is none.
  int kind = SelectClipRgn(&rg, RGN_DIFF);
  m_log = log;
  return kind;
}

int CDC::GetClipBox(CRect* rc) const {
  CRgn visible = CRgn::FromRect(m_surface->Bounds());
  // The operand is a copy because visible is also the target of the combination.
  if (m_state->hasClip) visible.CombineRgn(m_state->clip, CRgn(visible), RGN_AND);
  CRect box;
  const int kind = visible.GetRgnBox(box);
  // The clip is kept in device coordinates, so the box is converted back for the caller; its kind
  // is not affected by the shift.
  DPtoLP(&box);
  if (rc) *rc = box;
  return kind;
}

bool CDC::GetClipRgn(CRgn& rgn) const {
  // Without a clip the answer is false and the caller's region is left alone. Otherwise it
  // receives device coordinates, which can go back to SelectClipRgn unchanged.
  if (!m_state->hasClip) return false;
  rgn = m_state->clip;
  return true;
}

bool CDC::PtVisible(int x, int y) const {
  CPoint d(x, y);
  LPtoDP(&d);
  if (!m_surface->Bounds().PtInRect(d)) return false;
  return !m_state->hasClip || m_state->clip.PtInRegion(d);
}

bool CDC::RectVisible(const CRect& rc) const {
  CRect d = rc;
  LPtoDP(&d);
  d.NormalizeRect();
  if (d.IsRectEmpty()) return false;
  CRect inside;
  // Cutting to the surface first keeps clip parts beyond it from counting: on a surface 100 wide,
  // a rectangle over 90 to 120 with a clip over 105 to 110 is not visible.
  if (!inside.IntersectRect(d, m_surface->Bounds())) return false;
  return !m_state->hasClip || m_state->clip.RectInRegion(inside);
}

// ---- recording target ----

CRecordingDC::CRecordingDC(int dpi, bool printer, CSize sizePx)
    : CDC(std::make_unique<CNullSurface>(dpi, printer, sizePx)) {
  // The base class is built before m_calls, so its address is set here in the body. The base keeps
  // that address, so the list must stay in place as long as calls are recorded.
  SetRecorder(&m_calls);
}

std::vector<std::string> CRecordingDC::Lines() const {
  std::vector<std::string> out;
  out.reserve(m_calls.size());
  for (const CDCCall& c : m_calls) out.push_back(c.ToString());
  return out;
}
