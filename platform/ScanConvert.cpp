#include "platform/ScanConvert_p.h"

#include <algorithm>
#include <cmath>

namespace {

struct Edge {
  double x0, y0, x1, y1;  // y0 < y1
  int dir;
  double slope;  // dx / dy, once per edge rather than a division per row
};

int CurveSteps(double rx, double ry, double sweep) {
  double perimeter = std::max(rx, ry) * std::abs(sweep);
  // A multiple of four keeps flattened ellipses symmetric about both axes.
  return (std::clamp(int(perimeter / 1.5) + 4, 8, 4096) + 3) & ~3;
}

}  // namespace

namespace {

struct Cross {
  double x;
  int dir;
};

// Working arrays kept between calls: painting calls the scan conversion for
// every shape, and each call would otherwise allocate them anew.
struct CScanScratch {
  std::vector<Edge> edges, sorted;
  std::vector<unsigned> start;
  std::vector<Cross> xs;
  std::vector<const Edge*> active;
};

}  // namespace

void ScanPolygons(const std::vector<CPolygonF>& polys, bool winding, int yMin, int yMax,
                  const std::function<void(const CSpan&)>& emit) {
  // A callback that scans again gets arrays of its own.
  thread_local CScanScratch shared;
  thread_local bool sharedInUse = false;
  CScanScratch own;
  CScanScratch& scratch = sharedInUse ? own : shared;
  struct CRelease {
    bool& flag;
    bool was;
    CScanScratch& used;
    ~CRelease() {
      flag = was;
      // One huge outline must not keep its memory for the rest of the run.
      constexpr size_t kKeptEdges = 1 << 16;
      if (used.edges.capacity() > kKeptEdges || used.sorted.capacity() > kKeptEdges ||
          used.start.capacity() > 4 * kKeptEdges)
        used = CScanScratch();
    }
  } release{sharedInUse, sharedInUse, scratch};
  sharedInUse = true;
  std::vector<Edge>& edges = scratch.edges;
  edges.clear();
  double top = 1e300, bottom = -1e300;
  for (const CPolygonF& poly : polys) {
    size_t n = poly.size();
    if (n < 3) continue;
    for (size_t i = 0; i < n; ++i) {
      CPointF a = poly[i], b = poly[(i + 1) % n];
      if (a.y == b.y) continue;
      if (!std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(b.x) || !std::isfinite(b.y)) continue;
      Edge e = a.y < b.y ? Edge{a.x, a.y, b.x, b.y, 1, 0} : Edge{b.x, b.y, a.x, a.y, -1, 0};
      e.slope = (e.x1 - e.x0) / (e.y1 - e.y0);
      edges.push_back(e);
      top = std::min(top, e.y0);
      bottom = std::max(bottom, e.y1);
    }
  }
  if (edges.empty()) return;
  // Rows whose centre lies in [top, bottom).
  int yFirst = int(std::ceil(top - 0.5));
  int yLast = int(std::ceil(bottom - 0.5)) - 1;
  yFirst = std::max(yFirst, yMin);
  yLast = std::min(yLast, yMax - 1);
  if (yLast < yFirst) return;
  // Edges in the order of their first row. A counting sort keeps long outlines
  // (flattened curves, wide strokes) linear; very tall shapes with few edges,
  // whose count array would dwarf the edges, take the comparison sort.
  const long long rows = (long long)yLast - yFirst + 1;
  auto firstRow = [&](const Edge& e) {
    double row = std::ceil(e.y0 - 0.5);
    return row <= yFirst ? 0LL : (long long)std::min(row - yFirst, double(rows));
  };
  if (rows <= 4 * (long long)edges.size() + 4096) {
    std::vector<unsigned>& start = scratch.start;
    start.assign(size_t(rows) + 2, 0);
    for (const Edge& e : edges) ++start[size_t(firstRow(e)) + 1];
    for (size_t i = 1; i < start.size(); ++i) start[i] += start[i - 1];
    std::vector<Edge>& sorted = scratch.sorted;
    sorted.resize(edges.size());
    for (const Edge& e : edges) sorted[start[size_t(firstRow(e))]++] = e;
    edges.swap(sorted);
  } else {
    std::sort(edges.begin(), edges.end(), [](const Edge& a, const Edge& b) { return a.y0 < b.y0; });
  }
  std::vector<Cross>& xs = scratch.xs;
  std::vector<const Edge*>& active = scratch.active;
  active.clear();
  size_t next = 0;
  for (int y = yFirst; y <= yLast; ++y) {
    double yc = y + 0.5;
    while (next < edges.size() && edges[next].y0 <= yc) active.push_back(&edges[next++]);
    xs.clear();
    size_t keep = 0;
    for (size_t i = 0; i < active.size(); ++i) {
      const Edge* e = active[i];
      if (e->y1 <= yc) continue;  // finished
      active[keep++] = e;
      if (e->y0 <= yc) {
        double x = e->x0 + (yc - e->y0) * e->slope;
        xs.push_back({x, e->dir});
      }
    }
    active.resize(keep);
    // A row mostly crosses a handful of edges, which insertion sort orders
    // cheaply; many crossings (a hostile outline) take the n log n sort.
    constexpr size_t kFewCrossings = 16;
    if (xs.size() <= kFewCrossings) {
      for (size_t i = 1; i < xs.size(); ++i) {
        const Cross c = xs[i];
        size_t j = i;
        for (; j > 0 && xs[j - 1].x > c.x; --j) xs[j] = xs[j - 1];
        xs[j] = c;
      }
    } else {
      std::sort(xs.begin(), xs.end(), [](const Cross& a, const Cross& b) { return a.x < b.x; });
    }
    auto emitRange = [&](double xa, double xb) {
      int x1 = int(std::ceil(xa - 0.5));
      int x2 = int(std::ceil(xb - 0.5));
      if (x2 > x1) emit({y, x1, x2});
    };
    if (!winding) {
      for (size_t i = 0; i + 1 < xs.size(); i += 2) emitRange(xs[i].x, xs[i + 1].x);
    } else {
      int w = 0;
      double start = 0;
      for (const Cross& c : xs) {
        int before = w;
        w += c.dir;
        if (before == 0 && w != 0) start = c.x;
        else if (before != 0 && w == 0) emitRange(start, c.x);
      }
    }
  }
}

CPolygonF EllipsePolygon(double l, double t, double r, double b, double stepRadius) {
  double cx = (l + r) / 2, cy = (t + b) / 2, rx = (r - l) / 2, ry = (b - t) / 2;
  const int n = CurveSteps(std::min(rx, stepRadius), std::min(ry, stepRadius), 2 * M_PI);
  const int quarter = n / 4;
  // One quadrant's sines and cosines mirrored into the others: a quarter of the
  // trigonometry, and exactly symmetric points.
  std::vector<CPointF> unit(quarter + 1);
  for (int i = 0; i <= quarter; ++i) {
    double a = 2 * M_PI * i / n;
    unit[i] = {std::cos(a), std::sin(a)};
  }
  unit[quarter] = {0, 1};
  CPolygonF out(n);
  for (int i = 0; i <= quarter; ++i) {
    const double dx = rx * unit[i].x, dy = ry * unit[i].y;
    out[i] = {cx + dx, cy - dy};
    out[(n / 2 - i) % n] = {cx - dx, cy - dy};
    out[(n / 2 + i) % n] = {cx - dx, cy + dy};
    out[(n - i) % n] = {cx + dx, cy + dy};
  }
  return out;
}

CPolygonF ArcPolygon(double l, double t, double r, double b, CPointF start, CPointF end, double stepRadius) {
  double cx = (l + r) / 2, cy = (t + b) / 2, rx = (r - l) / 2, ry = (b - t) / 2;
  // Radial angles with y upwards, then the ellipse parameters on those radials.
  double phi1 = std::atan2(-(start.y - cy), start.x - cx);
  double phi2 = std::atan2(-(end.y - cy), end.x - cx);
  double t1 = std::atan2(std::sin(phi1) * rx, std::cos(phi1) * ry);
  double t2 = std::atan2(std::sin(phi2) * rx, std::cos(phi2) * ry);
  double sweep = t2 - t1;
  while (sweep <= 1e-12) sweep += 2 * M_PI;
  int n = CurveSteps(std::min(rx, stepRadius), std::min(ry, stepRadius), sweep);
  CPolygonF out;
  out.reserve(n + 1);
  for (int i = 0; i <= n; ++i) {
    double a = t1 + sweep * i / n;
    out.push_back({cx + rx * std::cos(a), cy - ry * std::sin(a)});
  }
  return out;
}

CPolygonF RoundRectPolygon(double l, double t, double r, double b, double cw, double ch, double stepRadius) {
  double rx = std::min(std::abs(cw) / 2, (r - l) / 2), ry = std::min(std::abs(ch) / 2, (b - t) / 2);
  if (rx <= 0 || ry <= 0) return {{l, t}, {r, t}, {r, b}, {l, b}};
  CPolygonF out;
  int n = CurveSteps(std::min(rx, stepRadius), std::min(ry, stepRadius), M_PI / 2);
  auto corner = [&](double cx, double cy, double a0) {
    for (int i = 0; i <= n; ++i) {
      double a = a0 + (M_PI / 2) * i / n;
      out.push_back({cx + rx * std::cos(a), cy - ry * std::sin(a)});
    }
  };
  corner(r - rx, t + ry, 0);          // top-right, counter-clockwise
  corner(l + rx, t + ry, M_PI / 2);   // top-left
  corner(l + rx, b - ry, M_PI);       // bottom-left
  corner(r - rx, b - ry, 3 * M_PI / 2);
  return out;
}

CPolygonF BezierPolygon(CPointF p0, CPointF p1, CPointF p2, CPointF p3) {
  double len = std::hypot(p1.x - p0.x, p1.y - p0.y) + std::hypot(p2.x - p1.x, p2.y - p1.y) +
               std::hypot(p3.x - p2.x, p3.y - p2.y);
  int n = std::clamp(int(len / 2) + 2, 2, 1024);
  CPolygonF out;
  out.reserve(n + 1);
  for (int i = 0; i <= n; ++i) {
    double u = double(i) / n, v = 1 - u;
    double a = v * v * v, bb = 3 * v * v * u, c = 3 * v * u * u, d = u * u * u;
    out.push_back({a * p0.x + bb * p1.x + c * p2.x + d * p3.x, a * p0.y + bb * p1.y + c * p2.y + d * p3.y});
  }
  return out;
}

namespace {

double SignedArea(const CPolygonF& poly) {
  double area = 0;
  for (size_t i = 0, n = poly.size(); i < n; ++i) {
    const CPointF& a = poly[i];
    const CPointF& b = poly[(i + 1) % n];
    area += a.x * b.y - b.x * a.y;
  }
  return area;
}

// WINDING gives the union only when every piece winds the same way.
void AddOriented(std::vector<CPolygonF>& out, CPolygonF poly) {
  if (SignedArea(poly) < 0) std::reverse(poly.begin(), poly.end());
  out.push_back(std::move(poly));
}

// The round join's wedge outside the two segments' quads at p: the arc of
// radius r from direction a to direction b, the shorter way.
void AddJoinFan(std::vector<CPolygonF>& out, CPointF p, double r, double a, double b) {
  double sweep = std::remainder(b - a, 2 * M_PI);
  // The same angular steps as a whole disc of this radius.
  double step = 2 * M_PI / CurveSteps(r, r, 2 * M_PI);
  int n = std::max(1, int(std::ceil(std::abs(sweep) / step)));
  CPolygonF fan;
  fan.reserve(n + 2);
  fan.push_back(p);
  for (int i = 0; i <= n; ++i) {
    double t = a + sweep * i / n;
    fan.push_back({p.x + r * std::cos(t), p.y + r * std::sin(t)});
  }
  AddOriented(out, std::move(fan));
}

// The points without repeats and without those lying within a hundredth of a
// pixel of the line through their kept neighbours: a flattened curve keeps its
// shape, and a wide pen along it needs far fewer pieces.
CPolygonF WithoutNearlyCollinearPoints(const CPolygonF& points) {
  constexpr double kTolerance = 0.01;
  CPolygonF kept;
  kept.reserve(points.size());
  size_t before = 0, last = 0;  // indices in points of the last two kept points
  for (size_t i = 0; i < points.size(); ++i) {
    const CPointF& p = points[i];
    if (!kept.empty() && p.x == kept.back().x && p.y == kept.back().y) continue;
    if (kept.size() >= 2) {
      // The last kept point moves on to p while every point since the one
      // before it stays within the tolerance of the chord to p, and the run
      // does not turn back.
      const CPointF& a = kept[kept.size() - 2];
      const CPointF& b = kept.back();
      double dx = p.x - a.x, dy = p.y - a.y, len = std::hypot(dx, dy);
      // Runs are bounded so that a long straight polyline stays linear.
      constexpr size_t kLongestRun = 32;
      bool straight = i - before <= kLongestRun && len > 0 && (b.x - a.x) * dx + (b.y - a.y) * dy > 0 && (p.x - b.x) * dx + (p.y - b.y) * dy > 0;
      for (size_t k = before + 1; straight && k < i; ++k)
        straight = std::abs((points[k].x - a.x) * dy - (points[k].y - a.y) * dx) <= kTolerance * len;
      if (straight) {
        kept.back() = p;
        last = i;
        continue;
      }
    }
    kept.push_back(p);
    before = last;
    last = i;
  }
  return kept;
}

}  // namespace

namespace {

// A curve bending by at most this much at each point, and never tighter than
// twice the pen's half width, is outlined by its two offset curves: mitred
// there, its corners lie within a fiftieth of the half width of the round join.
constexpr double kGentleTurn = 0.3;

struct CDirection {
  double x, y;  // unit vector
};

double Turn(CDirection in, CDirection out) {
  return std::atan2(in.x * out.y - in.y * out.x, in.x * out.x + in.y * out.y);
}

bool IsGentleCurve(const std::vector<CDirection>& dir, const std::vector<double>& length, bool closed, double r) {
  const size_t segs = dir.size();
  for (size_t i = closed ? 0 : 1; i < segs; ++i) {
    const size_t before = (i + segs - 1) % segs;
    const double turn = std::abs(Turn(dir[before], dir[i]));
    if (turn > kGentleTurn || std::min(length[before], length[i]) < 2 * r * turn) return false;
  }
  return true;
}

// The point at distance r to the left (side 1) or right (side -1) of p, where
// the path arrives along in and leaves along out, mitred: along the bisector's
// normal, 1 / cos(turn / 2) times as far.
CPointF Offset(CPointF p, CDirection in, CDirection out, double r, int side) {
  const double sx = in.x + out.x, sy = in.y + out.y;
  const double k = side * 2 * r / (sx * sx + sy * sy);
  return {p.x - sy * k, p.y + sx * k};
}

// A round cap's points strictly between directions a and a + sweep.
void AddArc(CPolygonF& out, CPointF p, double r, double a, double sweep) {
  const double step = 2 * M_PI / CurveSteps(r, r, 2 * M_PI);
  const int n = std::max(1, int(std::ceil(std::abs(sweep) / step)));
  for (int i = 1; i < n; ++i) {
    const double t = a + sweep * i / n;
    out.push_back({p.x + r * std::cos(t), p.y + r * std::sin(t)});
  }
}

std::vector<CPolygonF> GentleCurveOutline(const CPolygonF& pts, const std::vector<CDirection>& dir, bool closed,
                                          double r) {
  const size_t n = pts.size(), segs = dir.size();
  auto in = [&](size_t i) { return closed || i > 0 ? dir[(i + segs - 1) % segs] : dir[0]; };
  auto out = [&](size_t i) { return closed || i + 1 < n ? dir[i % segs] : dir[segs - 1]; };
  CPolygonF left, right;
  left.reserve(n + 16);
  right.reserve(n);
  for (size_t i = 0; i < n; ++i) {
    left.push_back(Offset(pts[i], in(i), out(i), r, 1));
    right.push_back(Offset(pts[i], in(i), out(i), r, -1));
  }
  std::reverse(right.begin(), right.end());
  std::vector<CPolygonF> outline;
  if (closed) {
    // A ring: the two offset curves wind opposite ways, so the hole winds 0.
    if (SignedArea(left) < 0) std::swap(left, right);
    outline.push_back(std::move(left));
    outline.push_back(std::move(right));
    return outline;
  }
  // One band around the open curve, capped round at both ends.
  auto heading = [](CDirection d) { return std::atan2(d.y, d.x); };
  AddArc(left, pts[n - 1], r, heading(dir[segs - 1]) + M_PI / 2, -M_PI);
  left.insert(left.end(), right.begin(), right.end());
  AddArc(left, pts[0], r, heading(dir[0]) - M_PI / 2, -M_PI);
  AddOriented(outline, std::move(left));
  return outline;
}

}  // namespace

std::vector<CPolygonF> WideStrokePieces(const CPolygonF& points, bool closed, double width) {
  std::vector<CPolygonF> pieces;
  const double r = width / 2;
  CPolygonF pts = WithoutNearlyCollinearPoints(points);
  if (closed && pts.size() > 1 && pts.front().x == pts.back().x && pts.front().y == pts.back().y) pts.pop_back();
  if (pts.empty()) return pieces;
  if (pts.size() == 1) {
    if (points.size() > 1 || closed) pieces.push_back(EllipsePolygon(pts[0].x - r, pts[0].y - r, pts[0].x + r, pts[0].y + r));
    return pieces;
  }
  const size_t n = pts.size();
  const size_t segs = closed ? n : n - 1;
  std::vector<CDirection> dir(segs);
  std::vector<double> length(segs);
  for (size_t i = 0; i < segs; ++i) {
    const CPointF& a = pts[i];
    const CPointF& b = pts[(i + 1) % n];
    length[i] = std::hypot(b.x - a.x, b.y - a.y);
    dir[i] = {(b.x - a.x) / length[i], (b.y - a.y) / length[i]};
  }
  if (IsGentleCurve(dir, length, closed, r)) return GentleCurveOutline(pts, dir, closed, r);
  // Anything else is the union of each segment's quad, each join's round wedge
  // and the round caps.
  pieces.reserve(segs * 2 + 2);
  for (size_t i = 0; i < segs; ++i) {
    const CPointF& a = pts[i];
    const CPointF& b = pts[(i + 1) % n];
    double nx = -dir[i].y * r, ny = dir[i].x * r;
    AddOriented(pieces, {{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}});
  }
  for (size_t i = closed ? 0 : 1; i < n && (closed || i + 1 < n); ++i) {
    const CDirection in = dir[(i + segs - 1) % segs], out = dir[i];
    const double turn = Turn(in, out);
    if (turn == 0) continue;
    // The outer side is the one the path turns away from.
    double side = turn > 0 ? -M_PI / 2 : M_PI / 2;
    AddJoinFan(pieces, pts[i], r, std::atan2(in.y, in.x) + side, std::atan2(out.y, out.x) + side);
  }
  if (!closed) {
    for (const CPointF& end : {pts.front(), pts.back()})
      AddOriented(pieces, EllipsePolygon(end.x - r, end.y - r, end.x + r, end.y + r));
  }
  return pieces;
}
