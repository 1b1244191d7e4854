// Wide pens cover what a round brush of the pen's width covers when drawn
// along the outline: every pixel whose centre lies clearly inside that band is
// painted, every pixel clearly outside it is not. The band is computed here
// from the geometry, independently of how the device context builds it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/ImageDC.h"
#include "tests/platform/DcTestUtil.h"

namespace {

constexpr int kSize = 100;
// Flattening of curves and mitring of gentle bends stay well within this.
constexpr double kSlack = 0.2;

double DistanceToSegment(double px, double py, CPoint a, CPoint b) {
  const double dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
  double t = len2 > 0 ? ((px - a.x) * dx + (py - a.y) * dy) / len2 : 0;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(px - (a.x + t * dx), py - (a.y + t * dy));
}

struct SWideCase {
  const char* name;
  int width;
  std::function<void(CDC&)> draw;
  // Distance of a pixel's position (pixel centres at whole numbers, as the
  // outline's points are) to the outline.
  std::function<double(double, double)> distance;
};

std::function<double(double, double)> ToPolyline(std::vector<CPoint> pts, bool closed) {
  return [pts, closed](double x, double y) {
    double best = 1e9;
    const size_t segs = closed ? pts.size() : pts.size() - 1;
    for (size_t i = 0; i < segs; ++i) best = std::min(best, DistanceToSegment(x, y, pts[i], pts[(i + 1) % pts.size()]));
    return best;
  };
}

// The circle GDI's Ellipse(l, t, r, b) outlines: through the centres of its
// bounding pixels, r and b exclusive.
std::function<double(double, double)> ToCircle(int l, int t, int r) {
  const double c = (l + r - 1) / 2.0, cy = (t + r - l + t - 1) / 2.0, radius = (r - 1 - l) / 2.0;
  return [c, cy, radius](double x, double y) { return std::abs(std::hypot(x - c, y - cy) - radius); };
}

std::vector<SWideCase> Cases() {
  const std::vector<CPoint> zigzag = {{10, 60}, {30, 20}, {50, 60}, {70, 20}, {90, 25}};
  const std::vector<CPoint> triangle = {{15, 80}, {50, 12}, {85, 80}};
  const std::vector<CPoint> line = {{12, 30}, {88, 70}};
  auto polyline = [](std::vector<CPoint> pts) { return [pts](CDC& dc) { dc.Polyline(pts.data(), int(pts.size())); }; };
  auto ellipse = [](int l, int t, int r) { return [l, t, r](CDC& dc) { dc.Ellipse(l, t, r, t + r - l); }; };
  std::vector<SWideCase> cases;
  for (int width : {2, 3, 7}) {
    cases.push_back({"circle", width, ellipse(10, 10, 91), ToCircle(10, 10, 91)});
    cases.push_back({"zigzag", width, polyline(zigzag), ToPolyline(zigzag, false)});
    cases.push_back({"line", width, polyline(line), ToPolyline(line, false)});
    cases.push_back({"triangle", width, [triangle](CDC& dc) { dc.Polygon(triangle.data(), 3); },
                     ToPolyline(triangle, true)});
  }
  // Bent tighter than the pen is wide: the inside closes up.
  cases.push_back({"small circle", 9, ellipse(40, 40, 49), ToCircle(40, 40, 49)});
  return cases;
}

TEST(WideStroke, CoversTheBandOfThePensWidthAlongTheOutline) {
  for (const SWideCase& c : Cases()) {
    CImageDC dc(kSize, kSize);
    dc.SelectObject(CBrush::Null());
    dc.SelectObject(CPen(PS_SOLID, c.width, kBlack));
    c.draw(dc);
    const double half = c.width / 2.0;
    std::string wrong;
    int painted = 0;
    for (int y = 0; y < kSize; ++y) {
      for (int x = 0; x < kSize; ++x) {
        const bool on = dc.GetPixel(x, y) == kBlack;
        painted += on;
        const double d = c.distance(x, y);
        if ((d < half - kSlack && !on) || (d > half + kSlack && on))
          wrong += " (" + std::to_string(x) + "," + std::to_string(y) + ")";
      }
    }
    EXPECT_EQ(wrong, "") << c.name << " with width " << c.width;
    EXPECT_GT(painted, 0) << c.name;
  }
}

}  // namespace
