/*
 * Checks how a run of text is measured and how its byte offsets and x positions map to each other,
 * both plain and justified. Text is kept in two-byte cells, so offsets go up in twos. A justified
 * run goes through CJustifyBuffers in a fixed order: code array, natural widths in 0.01 mm, slack,
 * positions in 0.1 mm, device widths in pixels. Each step works on what the one before left in the
 * buffers.
 */
#include <gtest/gtest.h>

#include <numeric>

#include "model/BasicObj.h"
#include "tests/text/RunFixture.h"
#include "text/JustifyBuffers.h"
#include "text/RunLayout.h"

namespace {

using RunLayoutTest = RunTest;

// 370 x 3/4 is 277.5: the line height rounds it up to 278, the font height cuts it to 277, and the
// box takes 27.8 as 28.
TEST_F(RunLayoutTest, SuperscriptHasItsReducedBox) {
  for (int script : {1, 2}) {
    m_format.m_nFontSize = -9;  // 五号
    m_format.m_nScript = script;
    EXPECT_EQ(CRunLayout::GetLineHeight(m_format), 278);  // 370 x 3/4
    EXPECT_EQ(CRunLayout::GetFontHeight(m_format), 277);
    EXPECT_EQ(CRunLayout::GetCellWidth(m_format), 37);    // no script factor
    const CRect box = CRunLayout::FitToText(&m_view, Run(Cells("ab"), CRect(30, 40, 0, 0)), nullptr);
    EXPECT_EQ(box.Height(), 28);
    EXPECT_EQ(box.TopLeft(), CPoint(30, 40));
    // 28 x 3/4: the glyphs end at 9/16 of the nominal size.
    EXPECT_EQ(CRunLayout::FontPixelHeight(&m_view, m_format, CRunLayout::GetLineHeight(m_format)), 21);
  }
  // The script is still 2 from the loop, so the reduction applies here too.
  m_format.m_nFontSize = -14;
  m_view.SetZoomState(0, 10);
  EXPECT_EQ(CRunLayout::FontPixelHeight(&m_view, m_format, CRunLayout::GetLineHeight(m_format)), 3);
}

TEST_F(RunLayoutTest, OffsetAtXSnapsAtHalfACharacter) {
  struct Row {
    const char* utf8;
    bool mark;
    int x, offset;
  } rows[] = {
      {"中文字", false, 0, 0},   {"中文字", false, 18, 0}, {"中文字", false, 19, 2},  {"中文字", false, 55, 2},
      {"中文字", false, 56, 4},  {"中文字", false, 999, 6}, {"中文字", false, -5, 0}, {"中文", true, 0, 2},
      {"中文", true, 19, 4},     {"aW", false, 9, 0},       {"aW", false, 10, 2},     {"aW", false, 37, 2},
      {"aW", false, 38, 4},      {"aW", true, 10, 4},       {"", true, 50, 2},        {"", false, 50, 0},
  };
  for (const Row& r : rows) {
    std::string plain = Gb(r.utf8);
    std::string cells = Cells(plain);
    if (r.mark) cells = std::string("\r\0", 2) + cells;
    EXPECT_EQ(CRunLayout::OffsetAtX(&m_view, Run(cells), r.x), r.offset) << r.utf8 << " x " << r.x;
  }
}

// x counts from the run's own left edge, so the 200 of the rectangle does not appear, while y is
// its top, 30. Halves round up: 18.5 becomes 19 and 55.5 becomes 56.
TEST_F(RunLayoutTest, OffsetToPoint) {
  const CRect rect(200, 30, 300, 67);
  EXPECT_EQ(CRunLayout::OffsetToPoint(&m_view, Run(Cells("aW"), rect), 2), CPoint(19, 30));
  EXPECT_EQ(CRunLayout::OffsetToPoint(&m_view, Run(Cells("aW"), rect), 4), CPoint(56, 30));
  // An offset behind the four bytes gives x 0; a justified run gives its right edge instead.
  EXPECT_EQ(CRunLayout::OffsetToPoint(&m_view, Run(Cells("aW"), rect), 6), CPoint(0, 30));
  EXPECT_EQ(CRunLayout::OffsetToPoint(&m_view, Run(MarkCells("aW"), rect), 2), CPoint(0, 30));
  EXPECT_EQ(CRunLayout::OffsetToPoint(&m_view, Run(MarkCells("aW"), rect), 4), CPoint(19, 30));
  EXPECT_EQ(CRunLayout::OffsetToPoint(&m_view, Run(Gb("中文"), rect), 4), CPoint(74, 30));

  CBasicObj picture(CRect(0, 0, 80, 50));
  m_format.m_pFollowObj = &picture;
  EXPECT_EQ(CRunLayout::OffsetToPoint(&m_view, Run(std::string("\x16\0", 2), rect), 0), CPoint(0, 30));
  // The far side of an embedded object is the run's width, 100, not the picture's 80.
  EXPECT_EQ(CRunLayout::OffsetToPoint(&m_view, Run(std::string("\x16\0", 2), rect), 2), CPoint(100, 30));
}

TEST_F(RunLayoutTest, FitToText) {
  EXPECT_EQ(CRunLayout::FitToText(&m_view, Run(std::string("\r\0", 2), CRect(5, 6, 0, 0)), nullptr),
            CRect(5, 6, 20, 43));
  EXPECT_EQ(CRunLayout::FitToText(&m_view, Run(Cells("ab"), CRect(5, 6, 0, 0)), nullptr), CRect(5, 6, 42, 43));
  EXPECT_EQ(CRunLayout::MeasureTextWidth(&m_view, Run(std::string("\r\0", 2))), 18);

  CBasicObj picture(CRect(40, 30, 160, 110));
  m_format.m_pFollowObj = &picture;
  // The box takes the object's size, 120 x 80, and fitting also moves the object itself to 0,0.
  EXPECT_EQ(CRunLayout::FitToText(&m_view, Run(std::string("\x16\0", 2), CRect(5, 6, 0, 0)), &picture),
            CRect(5, 6, 125, 86));
  EXPECT_EQ(picture.GetBoundRect(), CRect(0, 0, 120, 80));
  EXPECT_EQ(CRunLayout::GetLineHeight(m_format), 800);
}

// However far the spacing squeezes, the width does not fall to 0. For 25 characters the 3 matches
// 0.01 mm each: 0.25 mm is 2.5 units, rounded up.
TEST_F(RunLayoutTest, SqueezedCharactersKeepABox) {
  m_format.m_nFontSize = -9;         // 五号: cells 3.7 mm
  m_format.m_nCharSpacing = -1000;   // from a damaged file
  EXPECT_EQ(CRunLayout::GetCellWidth(m_format), 1);
  EXPECT_EQ(CRunLayout::FitToText(&m_view, Run(Cells("a"), CRect(5, 6, 0, 0)), nullptr).Width(), 1);
  EXPECT_EQ(CRunLayout::FitToText(&m_view, Run(Gb("中"), CRect(5, 6, 0, 0)), nullptr).Width(), 1);
  EXPECT_EQ(CRunLayout::FitToText(&m_view, Run(Cells(std::string(25, 'a')), CRect(5, 6, 0, 0)), nullptr).Width(), 3);
  // The paragraph mark alone keeps its own box.
  EXPECT_EQ(CRunLayout::FitToText(&m_view, Run(std::string("\r\0", 2), CRect(5, 6, 0, 0)), nullptr).Width(), 15);
}

// The third place flag marks the last run. There a run needs a second visible cell, and
// single-byte text needs a space as well; elsewhere one cell is enough.
TEST_F(RunLayoutTest, IsJustifiable) {
  struct Row {
    std::string cells;
    CRunRowPlace place;
    bool expected;
  } rows[] = {
      {"", {true, false, false}, false},
      {std::string("\r\0", 2), {true, true, true}, false},
      {MarkCells("a"), {true, true, true}, false},
      {MarkCells("a"), {true, false, false}, true},
      {Gb("中"), {true, false, true}, false},  // one cell, last run
      {Gb("中"), {true, false, false}, true},
      {Cells("ab"), {true, false, true}, false},  // single-byte last run without a space
      {Cells("a b"), {true, false, true}, true},
      {Cells("ab"), {true, false, false}, true},
      {Gb("中文"), {true, true, true}, true},
  };
  for (const Row& r : rows) EXPECT_EQ(CRunLayout::IsJustifiable(Run(r.cells, CRect(), r.place)), r.expected) << r.cells.size();
}

// The worked example of spreading: four characters of 3.7 mm in a run of
// 16.1 mm. The three inner gaps take P = 130 / 3 = 43 each (0.01 mm), the last
// of them the rest, 44, and nothing goes behind the last character.
TEST_F(RunLayoutTest, DistributeSlackWorkedExample) {
  CTextMetrics(&m_view, Chinese());
  CJustifyBuffers buffers;
  buffers.BuildCodeArray(Gb("中文排版"), false);
  EXPECT_EQ(buffers.CountGaps(), 3);
  const int natural = buffers.ComputeNaturalWidths();
  EXPECT_EQ(natural, 1480);
  buffers.DistributeSlack(natural, 161);
  // Each character has two entries of 185, and its gap is added to the second: 185 + 43 = 228, and
  // 185 + 44 = 229 for the last gap.
  EXPECT_EQ(std::vector<int>(buffers.Values().begin(), buffers.Values().begin() + 8),
            (std::vector<int>{185, 228, 185, 228, 185, 229, 185, 185}));
  buffers.WidthsToPositions();
  // Each position is a running sum rounded to 0.1 mm, such as 413 to 41 and 598 to 60. Rounding
  // the sums and not the widths keeps the end at exactly 161.
  EXPECT_EQ(buffers.Values(), (std::vector<int>{0, 19, 41, 60, 83, 101, 124, 143, 161, 161}));
  EXPECT_EQ(buffers.PositionsToDeviceWidths(&m_view), 8);
  EXPECT_EQ(buffers.DeviceWidths(), (std::vector<int>{19, 22, 19, 23, 18, 23, 19, 18}));
}

TEST_F(RunLayoutTest, DistributeSlackEdgeCases) {
  CTextMetrics(&m_view, Latin());
  struct Row {
    std::string text;
    int runWidth;
    std::vector<int> widths;
  } rows[] = {
      {"abc", 100, {185, 185, 185}},                      // no spaces: natural widths
      {"a b c", 100, {185, 222, 185, 223, 185}},          // slack 75 over two spaces
      {"a b ", 100, {185, 185 + 260, 185, 185}},          // a trailing space is no gap
      {"a b c", 50, {185, 185, 185, 185, 185}},           // narrower than natural: no slack
  };
  for (const Row& r : rows) {
    CJustifyBuffers buffers;
    // The flag stands for single-byte text, where only spaces between words are gaps: a slack of
    // 75 over two of them gives 37 and 38.
    buffers.BuildCodeArray(Cells(r.text), true);
    buffers.DistributeSlack(buffers.ComputeNaturalWidths(), r.runWidth);
    EXPECT_EQ(std::vector<int>(buffers.Values().begin(), buffers.Values().begin() + buffers.EntryCount()), r.widths)
        << r.text;
  }
}

TEST_F(RunLayoutTest, JustifiedOffsetsAndPositions) {
  const CRunData run = Run(Gb("中文排版"), CRect(0, 0, 161, 37), kJustifiedMiddle);
  struct Row {
    int x, offset;
  } hits[] = {{0, 0}, {20, 0}, {21, 2}, {62, 2}, {63, 4}, {200, 8}};
  // The snap points lie halfway between the stretched character starts 0, 41 and 83: at 20.5 and
  // at 62, where 62 itself still gives 2.
  for (const Row& r : hits) EXPECT_EQ(CRunLayout::OffsetAtX(&m_view, run, r.x), r.offset) << r.x;
  for (auto [offset, x] : {std::pair{0, 0}, {2, 41}, {4, 83}, {6, 124}, {8, 161}, {20, 161}})
    EXPECT_EQ(CRunLayout::OffsetToPoint(&m_view, run, offset).x, x) << offset;

  // Run() overwrites the fixture's text, which the earlier run points to, so that run must not be
  // used from here on.
  const CRunData marked = Run(std::string("\r\0", 2) + Gb("中文排版"), CRect(0, 0, 161, 37), kJustifiedMiddle);
  EXPECT_EQ(CRunLayout::OffsetAtX(&m_view, marked, 21), 4);
  EXPECT_EQ(CRunLayout::OffsetToPoint(&m_view, marked, 4).x, 41);
  EXPECT_EQ(CRunLayout::OffsetToPoint(&m_view, marked, 2).x, 0);

  // One cell: halves of the run.
  const CRunData one = Run(Gb("中"), CRect(0, 0, 60, 37), kJustifiedMiddle);
  EXPECT_EQ(CRunLayout::OffsetAtX(&m_view, one, 29), 0);
  EXPECT_EQ(CRunLayout::OffsetAtX(&m_view, one, 30), 2);
}

// The device widths are differences of scaled positions, so their sum is the scaled end at each
// zoom. Widths rounded one by one could miss it by some pixels.
TEST_F(RunLayoutTest, JustifiedAdvancesAddUpAtEveryZoom) {
  const CRunData run = Run(Cells("one two  three four"), CRect(0, 0, 517, 37), kJustifiedMiddle);
  for (int zoom : {75, 100, 173}) {
    m_view.SetZoomState(0, zoom);
    CJustifyBuffers buffers;
    ASSERT_TRUE(CRunLayout::PrepareJustify(&m_view, run, buffers));
    EXPECT_EQ(buffers.Position(buffers.EntryCount()), 517);
    buffers.PositionsToDeviceWidths(&m_view);
    const auto& w = buffers.DeviceWidths();
    EXPECT_EQ(std::accumulate(w.begin(), w.end(), 0), m_view.ScaleToPixels(517)) << zoom;
  }
}

}  // namespace
