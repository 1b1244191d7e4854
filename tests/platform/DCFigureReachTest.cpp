// Figures against what they can reach on the device: one far larger than the
// device costs what one that fills it costs, one wholly outside costs
// nothing, and the pixels inside are still the figure's.

#include <gtest/gtest.h>

#include <functional>

#include "platform/ImageDC.h"
#include "tests/platform/DcTestUtil.h"
#include "tests/support/AllocationPeak.h"

namespace {

constexpr int kSide = 64;
constexpr int kHuge = 1 << 20;
constexpr int kPenWidth = 9;

// The most memory drawing takes on a kSide x kSide image with a wide pen.
size_t PeakOf(const std::function<void(CDC&)>& draw) {
  CImageDC dc(kSide, kSide);
  dc.SelectObject(CPen(PS_SOLID, kPenWidth, kBlack));
  const CAllocationPeak peak;
  draw(dc);
  return peak.Peak();
}

TEST(DCFigureReach, AFigureBeyondTheDeviceCostsNoMoreThanOneThatFillsIt) {
  if (!CAllocationPeak::IsAvailable()) GTEST_SKIP() << "needs the address sanitizer";
  const size_t filling = PeakOf([](CDC& dc) { dc.RoundRect(0, 0, kSide, kSide, kSide, kSide); });
  // Each passes its outline through the device's middle.
  struct SCase {
    const char* name;
    std::function<void(CDC&)> draw;
  } const cases[] = {
      {"rounded rectangle", [](CDC& dc) { dc.RoundRect(-kHuge, 32, kHuge, 32 + 2 * kHuge, 2 * kHuge, 2 * kHuge); }},
      {"ellipse", [](CDC& dc) { dc.Ellipse(32 - kHuge, 32, 32 + kHuge, 32 + 2 * kHuge); }},
      {"arc", [](CDC& dc) { dc.Arc(32 - kHuge, 32, 32 + kHuge, 32 + 2 * kHuge, kHuge, 32, -kHuge, 32); }},
      {"pie", [](CDC& dc) { dc.Pie(32 - kHuge, 32, 32 + kHuge, 32 + 2 * kHuge, kHuge, 32, -kHuge, 32); }},
  };
  for (const SCase& c : cases) EXPECT_LE(PeakOf(c.draw), 4 * filling + (64u << 10)) << c.name;
  EXPECT_LE(PeakOf([](CDC& dc) { dc.RoundRect(500, 500, 500 + kHuge, 500 + kHuge, kHuge, kHuge); }), 4096u);
  EXPECT_LE(PeakOf([](CDC& dc) { dc.Ellipse(-kHuge, -kHuge, -100, -100); }), 4096u);
}

TEST(DCFigureReach, TheEdgeOfAHugeCircleStillLiesWhereItRuns) {
  CImageDC dc(kSide, kSide);
  dc.SelectObject(CPen(PS_SOLID, kPenWidth, kBlack));
  // Its top at row 32: over the device the outline is a band along that row.
  dc.Ellipse(32 - kHuge, 32, 32 + kHuge, 32 + 2 * kHuge);
  for (int y : {30, 32, 34}) EXPECT_EQ(RowString(dc, y, 0, kSide, kBlack), std::string(kSide, '#')) << y;
  for (int y : {20, 45}) EXPECT_EQ(RowString(dc, y, 0, kSide, kBlack), std::string(kSide, '.')) << y;
}

}  // namespace
