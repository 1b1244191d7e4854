// Regions of the platform on QRegion.

#include "platform/Region.h"

#include <QVector>

#include "platform/Gdi.h"
#include "platform/ScanConvert_p.h"
#include "platform/qt/RgnData_p.h"

namespace {

// The data is const once shared: every change to a region builds a new object, so copies of a CRgn
// can share one without seeing each other's changes.
std::shared_ptr<const CRgnData> Make(QRegion r) {
  auto d = std::make_shared<CRgnData>();
  d->region = std::move(r);
  return d;
}

int Kind(const QRegion& r) {
  if (r.isEmpty()) return NULLREGION;
  return r.rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

// Rows of spans become bands: equal consecutive rows are merged so that a
// rectangle built as a polygon is one rectangle again.
QRegion RegionFromSpans(const std::vector<CSpan>& spans) {
  // Expects the spans grouped by row with y ascending. Spans 2..10 on rows 5, 6 and 7 form a
  // single band and come out as one rectangle at (2, 5), 8 wide and 3 high; x2 is exclusive.
  QVector<QRect> rects;
  size_t i = 0;
  size_t bandStart = 0, bandEnd = 0;  // the current band's spans in `spans`
  int bandTop = 0, bandRows = 0;
  auto flush = [&]() {
    for (size_t k = bandStart; k < bandEnd; ++k)
      rects.push_back(QRect(spans[k].x1, bandTop, spans[k].x2 - spans[k].x1, bandRows));
  };
  while (i < spans.size()) {
    size_t j = i;
    while (j < spans.size() && spans[j].y == spans[i].y) ++j;
    // A row extends the band only if it follows directly below and has as many spans; the loop
    // then compares their ends one by one. A gap in y therefore starts a new band.
    bool same = bandRows > 0 && spans[i].y == bandTop + bandRows && j - i == bandEnd - bandStart;
    for (size_t k = 0; same && k < j - i; ++k)
      same = spans[i + k].x1 == spans[bandStart + k].x1 && spans[i + k].x2 == spans[bandStart + k].x2;
    if (same) {
      ++bandRows;
    } else {
      if (bandRows > 0) flush();
      bandStart = i;
      bandEnd = j;
      bandTop = spans[i].y;
      bandRows = 1;
    }
    i = j;
  }
  // The last band has no following row to flush it.
  if (bandRows > 0) flush();
  // Spans of one row may touch; a union keeps the region canonical.
  QRegion r;
  for (const QRect& rc : rects) r += rc;
  return r;
}

CRgn FromPolygons(const std::vector<CPolygonF>& polys, bool winding) {
  std::vector<CSpan> spans;
  ScanPolygons(polys, winding, INT32_MIN / 4, INT32_MAX / 4, [&](const CSpan& s) { spans.push_back(s); });
  return RgnFromSpans(spans);
}

}  // namespace

CRgn RgnFromSpans(const std::vector<CSpan>& spans) { return CRgn(Make(RegionFromSpans(spans))); }

// An empty region still has data: m_data is never left null, and the other methods dereference it
// unchecked.
CRgn::CRgn() : m_data(Make(QRegion())) {}
CRgn::~CRgn() = default;
CRgn::CRgn(const CRgn&) = default;
CRgn& CRgn::operator=(const CRgn&) = default;
// The source is given a fresh empty region, so it remains usable after the move.
CRgn::CRgn(CRgn&& o) noexcept : m_data(std::move(o.m_data)) { o.m_data = Make(QRegion()); }
// Swapping leaves the source with this region's former data, never with null.
CRgn& CRgn::operator=(CRgn&& o) noexcept {
  std::swap(m_data, o.m_data);
  return *this;
}
CRgn::CRgn(std::shared_ptr<const CRgnData> data) : m_data(std::move(data)) {}

CRgn CRgn::FromRect(const CRect& rc) {
  // Corners may come in either order; a rectangle without area gives the empty region.
  CRect n = rc;
  n.NormalizeRect();
  return CRgn(Make(n.IsRectEmpty() ? QRegion() : QRegion(ToQRect(n))));
}

CRgn CRgn::FromEllipse(const CRect& rc) {
  CRect n = rc;
  n.NormalizeRect();
  return FromPolygons({EllipsePolygon(n.left, n.top, n.right, n.bottom)}, false);
}

CRgn CRgn::FromRoundRect(const CRect& rc, int cw, int ch) {
  CRect n = rc;
  n.NormalizeRect();
  return FromPolygons({RoundRectPolygon(n.left, n.top, n.right, n.bottom, cw, ch)}, false);
}

CRgn CRgn::FromPolygon(const CPoint* points, int count, int mode) {
  // Fewer than three points enclose no area.
  if (points == nullptr || count < 3) return CRgn();
  CPolygonF poly;
  poly.reserve(count);
  for (int i = 0; i < count; ++i) poly.push_back({double(points[i].x), double(points[i].y)});
  // Any mode other than WINDING fills by the even-odd rule, which leaves doubly covered parts of a
  // self-crossing outline out.
  return FromPolygons({poly}, mode == WINDING);
}

CRgn CRgn::FromRects(const std::vector<CRect>& rects) {
  QRegion r;
  // Unlike in FromRect, the rectangles are not normalized first. Overlapping ones merge in the
  // union.
  for (const CRect& rc : rects)
    if (!rc.IsRectEmpty()) r += ToQRect(rc);
  return CRgn(Make(r));
}

// The target may itself be a or b, since the result is complete in r before m_data is replaced.
// RGN_DIFF depends on the order, a without b, and RGN_COPY ignores b. An unknown mode returns
// RGN_ERROR and leaves the region unchanged.
int CRgn::CombineRgn(const CRgn& a, const CRgn& b, int mode) {
  const QRegion& ra = a.m_data->region;
  const QRegion& rb = b.m_data->region;
  QRegion r;
  switch (mode) {
    case RGN_AND: r = ra.intersected(rb); break;
    case RGN_OR: r = ra.united(rb); break;
    case RGN_XOR: r = ra.xored(rb); break;
    case RGN_DIFF: r = ra.subtracted(rb); break;
    case RGN_COPY: r = ra; break;
    default: return RGN_ERROR;
  }
  m_data = Make(r);
  return Kind(r);
}

int CRgn::OffsetRgn(int dx, int dy) {
  m_data = Make(m_data->region.translated(dx, dy));
  return Kind(m_data->region);
}

bool CRgn::PtInRegion(CPoint p) const { return m_data->region.contains(QPoint(p.x, p.y)); }

// Any overlap is enough; the rectangle need not lie wholly inside. The exact region is tested, not
// its bounding box.
bool CRgn::RectInRegion(const CRect& rc) const {
  CRect n = rc;
  n.NormalizeRect();
  return !n.IsRectEmpty() && m_data->region.intersects(ToQRect(n));
}

int CRgn::GetRgnBox(CRect& box) const {
  box = GetBox();
  return Kind(m_data->region);
}

CRect CRgn::GetBox() const {
  if (m_data->region.isEmpty()) return CRect();
  return FromQRect(m_data->region.boundingRect());
}

bool CRgn::IsEmpty() const { return m_data->region.isEmpty(); }

// The rectangles do not overlap, and passing them to FromRects builds an equal region.
std::vector<CRect> CRgn::GetRects() const {
  std::vector<CRect> out;
  for (const QRect& r : m_data->region) out.push_back(FromQRect(r));
  return out;
}

bool CRgn::operator==(const CRgn& o) const { return m_data->region == o.m_data->region; }
