#include "platform/ScanConvert_p.h"

#include <algorithm>
#include <cmath>

namespace {

struct Edge {
  double x0, y0, x1, y1;  // y0 < y1
  int dir;
};

int CurveSteps(double rx, double ry, double sweep) {
  double perimeter = std::max(rx, ry) * std::abs(sweep);
  // A multiple of four keeps flattened ellipses symmetric about both axes.
  return (std::clamp(int(perimeter / 1.5) + 4, 8, 4096) + 3) & ~3;
}

}  // namespace

void ScanPolygons(const std::vector<CPolygonF>& polys, bool winding, int yMin, int yMax,
                  const std::function<void(const CSpan&)>& emit) {
  std::vector<Edge> edges;
  double top = 1e300, bottom = -1e300;
  for (const CPolygonF& poly : polys) {
    size_t n = poly.size();
    if (n < 3) continue;
    for (size_t i = 0; i < n; ++i) {
      CPointF a = poly[i], b = poly[(i + 1) % n];
      if (a.y == b.y) continue;
      if (!std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(b.x) || !std::isfinite(b.y)) continue;
      Edge e = a.y < b.y ? Edge{a.x, a.y, b.x, b.y, 1} : Edge{b.x, b.y, a.x, a.y, -1};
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
  std::sort(edges.begin(), edges.end(), [](const Edge& a, const Edge& b) { return a.y0 < b.y0; });
  struct Cross {
    double x;
    int dir;
  };
  std::vector<Cross> xs;
  std::vector<const Edge*> active;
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
        double x = e->x0 + (yc - e->y0) * (e->x1 - e->x0) / (e->y1 - e->y0);
        xs.push_back({x, e->dir});
      }
    }
    active.resize(keep);
    std::sort(xs.begin(), xs.end(), [](const Cross& a, const Cross& b) { return a.x < b.x; });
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

CPolygonF EllipsePolygon(double l, double t, double r, double b) {
  double cx = (l + r) / 2, cy = (t + b) / 2, rx = (r - l) / 2, ry = (b - t) / 2;
  int n = CurveSteps(rx, ry, 2 * M_PI);
  CPolygonF out;
  out.reserve(n);
  for (int i = 0; i < n; ++i) {
    double a = 2 * M_PI * i / n;
    out.push_back({cx + rx * std::cos(a), cy - ry * std::sin(a)});
  }
  return out;
}

CPolygonF ArcPolygon(double l, double t, double r, double b, CPointF start, CPointF end) {
  double cx = (l + r) / 2, cy = (t + b) / 2, rx = (r - l) / 2, ry = (b - t) / 2;
  // Radial angles with y upwards, then the ellipse parameters on those radials.
  double phi1 = std::atan2(-(start.y - cy), start.x - cx);
  double phi2 = std::atan2(-(end.y - cy), end.x - cx);
  double t1 = std::atan2(std::sin(phi1) * rx, std::cos(phi1) * ry);
  double t2 = std::atan2(std::sin(phi2) * rx, std::cos(phi2) * ry);
  double sweep = t2 - t1;
  while (sweep <= 1e-12) sweep += 2 * M_PI;
  int n = CurveSteps(rx, ry, sweep);
  CPolygonF out;
  out.reserve(n + 1);
  for (int i = 0; i <= n; ++i) {
    double a = t1 + sweep * i / n;
    out.push_back({cx + rx * std::cos(a), cy - ry * std::sin(a)});
  }
  return out;
}

CPolygonF RoundRectPolygon(double l, double t, double r, double b, double cw, double ch) {
  double rx = std::min(std::abs(cw) / 2, (r - l) / 2), ry = std::min(std::abs(ch) / 2, (b - t) / 2);
  if (rx <= 0 || ry <= 0) return {{l, t}, {r, t}, {r, b}, {l, b}};
  CPolygonF out;
  int n = CurveSteps(rx, ry, M_PI / 2);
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
