/*
 * Draws frames into in-memory device contexts and checks the outcome in one of two ways. The pixel
 * tests paint on a white CImageDC and collect the non-white pixels through the helpers below,
 * while the call tests compare the text lines a CRecordingDC logged. In each DrawFrame test the
 * painter gets its m_nStyle first, because that field picks the strokes. The tests also pin the
 * clip region that DrawFrame selects around its strokes and what is left selected afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/BorderPainter.h"
#include "platform/DC.h"
#include "platform/ImageDC.h"
#include "platform/Region.h"
#include "tests/model/ObjectTestView.h"

namespace {

// White counts as untouched background, so a stroke painted in white would be missed here.
std::vector<int> DrawnAcross(const CImageDC& dc, int y) {
  std::vector<int> xs;
  for (int x = 0; x < dc.Width(); ++x)
    if (dc.GetPixel(x, y) != RGB(255, 255, 255)) xs.push_back(x);
  return xs;
}

std::vector<int> DrawnDown(const CImageDC& dc, int x) {
  std::vector<int> ys;
  for (int y = 0; y < dc.Height(); ++y)
    if (dc.GetPixel(x, y) != RGB(255, 255, 255)) ys.push_back(y);
  return ys;
}

CRect DrawnBounds(const CImageDC& dc) {
  // Starts inside out so that the first drawn pixel sets all four edges. Right and bottom are
  // exclusive, hence the + 1 below. On a blank image the rectangle stays inverted, with left at
  // the width and right at -1.
  CRect r(dc.Width(), dc.Height(), -1, -1);
  for (int y = 0; y < dc.Height(); ++y)
    for (int x = 0; x < dc.Width(); ++x)
      if (dc.GetPixel(x, y) != RGB(255, 255, 255)) {
        r.left = std::min(r.left, x);
        r.top = std::min(r.top, y);
        r.right = std::max(r.right, x + 1);
        r.bottom = std::max(r.bottom, y + 1);
      }
  return r;
}

// The frame (30, 30, 70, 60) with thin strokes of 1 and thick ones of 2; its
// top moves down by one first. Strokes of 2 cover the pixel before their line.
TEST(BorderPainter, EachStyleOnAllFourSides) {
  struct Case {
    int style;
    std::vector<int> across;  // at y = 45
    std::vector<int> down;    // at x = 50
    int extent;
  } cases[] = {
      {102, {27, 30, 70, 73}, {28, 31, 60, 63}, 4},
      {103, {24, 25, 28, 29, 70, 71, 74, 75}, {25, 26, 29, 30, 60, 61, 64, 65}, 6},
      // Thin one pixel out (shift 1), thick three further.
      {104, {25, 26, 29, 70, 73, 74}, {26, 27, 30, 60, 63, 64}, 5},
      {105, {26, 28, 29, 70, 71, 73}, {27, 29, 30, 60, 61, 63}, 5},
      // Thin, thick, thin; the outer thin grows less vertically and meets the thick.
      {106, {24, 25, 26, 30, 70, 73, 74, 76}, {26, 27, 31, 60, 63, 64, 65}, 8},
  };
  for (const Case& c : cases) {
    CImageDC dc(100, 100);
    CBorderPainter painter(&dc);
    painter.m_nStyle = c.style;
    painter.m_crColor = RGB(200, 0, 0);
    painter.DrawFrame(30, 30, 70, 60, 1, 1, 1, 1, nullptr);
    EXPECT_EQ(DrawnAcross(dc, 45), c.across) << c.style;
    EXPECT_EQ(DrawnDown(dc, 50), c.down) << c.style;
    EXPECT_EQ(dc.GetPixel(c.across.front(), 45), RGB(200, 0, 0));
    // The top is 31 because of the one-pixel shift. For style 103 the extent 6 gives (24, 31 - 6,
    // 76, 66), that is a top of 25, and the strokes at 24 to 75 across and 25 to 65 down just fit.
    // The union equals the clip only if no drawn pixel lies outside it.
    CRect clip(30, 31, 70, 60);
    clip.InflateRect(c.extent, c.extent);
    CRect inside;
    EXPECT_TRUE(inside.UnionRect(DrawnBounds(dc), clip) && inside == clip) << c.style;
    EXPECT_EQ(painter.m_nStyle, c.style);  // put back after the solid strokes
  }
}

TEST(BorderPainter, NothingSpillsPastAnUnflaggedSide) {
  for (int style : {102, 103, 104, 105, 106}) {
    CImageDC dc(100, 100);
    dc.SetViewportOrg(5, 3);  // the clip follows the viewport
    CBorderPainter painter(&dc);
    painter.m_nStyle = style;
    // The flags ask for the left and top sides and leave out right and bottom.
    painter.DrawFrame(30, 30, 70, 60, 1, 1, 0, 0, nullptr);
    dc.SetViewportOrg(0, 0);  // pixels are read in device coordinates below
    const CRect drawn = DrawnBounds(dc);
    // With the origin at (5, 3), logical x = 70 is device x = 75. The bound is exclusive, so no
    // pixel may sit at 75 or beyond.
    EXPECT_LE(drawn.right, 70 + 5) << style;
    EXPECT_LE(drawn.bottom, 60 + 3) << style;
    // Fails on a blank image, where left is 100; the two checks above would pass there.
    EXPECT_LT(drawn.left, 30 + 5) << style;
  }
}

TEST(BorderPainter, OtherStylesDrawNothingButStillClip) {
  CRecordingDC dc;
  CBorderPainter painter(&dc);
  painter.m_nStyle = 5;
  painter.DrawFrame(10, 10, 50, 50, 1, 1, 1, 1, nullptr);
  std::vector<std::string> lines = dc.Lines();
  ASSERT_EQ(lines.size(), 2u);
  // The top goes from 10 to 11 first and widening takes it back to 10, while left becomes 9 and
  // right and bottom become 51.
  EXPECT_EQ(lines[0], "SelectClipRgn(1,5,9,10,51,51)");  // widened by w = 1
  EXPECT_EQ(lines[1], "SelectClipRgn(0,5,0,0,0,0)");
}

TEST(BorderPainter, TheClipRegionFoundIsPutBack) {
  CImageDC dc(100, 100);
  // Narrower than the frame, which reaches x = 70, so a clip left over from DrawFrame would not
  // compare equal.
  const CRgn before = CRgn::FromRect(CRect(0, 0, 40, 100));
  dc.SelectClipRgn(&before);
  CBorderPainter painter(&dc);
  painter.m_nStyle = 103;
  painter.DrawFrame(30, 30, 70, 60, 1, 1, 1, 1, nullptr);
  CRgn after;
  ASSERT_TRUE(dc.GetClipRgn(after));
  EXPECT_TRUE(after == before);
}

TEST(BorderPainter, APrintingViewSetsNoClip) {
  CObjectTestView view;
  view.SetPrinting(true);
  CRecordingDC dc;
  CBorderPainter painter(&dc);
  painter.m_nStyle = 102;
  painter.DrawFrame(10, 10, 50, 50, 1, 1, 1, 1, &view);
  for (const std::string& line : dc.Lines()) EXPECT_EQ(line.find("SelectClipRgn"), std::string::npos) << line;
  // Without this the loop above would also pass when nothing was recorded.
  EXPECT_FALSE(dc.Lines().empty());
}

TEST(BorderPainter, FreeEndsStopHalfAStrokeShort) {
  CRecordingDC dc;
  CBorderPainter painter(&dc);
  painter.DrawSides(10, 20, 50, 60, 1, 0, 0, 0, 4, 1);  // h = 2
  const std::vector<std::string> lines = dc.Lines();
  ASSERT_GE(lines.size(), 3u);
  // Only the left side is asked for, so neither end meets another stroke, and the line runs from
  // 21 to 57 within the side's 20 to 60. The first recorded call is not compared.
  EXPECT_EQ(lines[1], "MoveTo(7,21)");
  EXPECT_EQ(lines[2], "LineTo(7,57)");
}

}  // namespace
