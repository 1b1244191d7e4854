/*
 * Exercises line objects on their own: geometry, pen settings, the stored record, cloning, drawing
 * and moving. A line is built from a rectangle whose corners are its end points, changed through
 * its setters, and then judged by its getters, its stored bytes or the calls a recording device
 * context logs. Setters run in a fixed order where one undoes another, and view settings stay in
 * force until the test changes them.
 */
#include <gtest/gtest.h>

#include "graphics/Line.h"
#include "platform/DC.h"
#include "tests/support/ArchiveRoundTrip.h"
#include "tests/support/HexFixture.h"
#include "model/ViewServices.h"

namespace {

TEST(Line, BoundsKeepAtLeastOneUnitAndNormalise) {
  struct Case {
    CRect points;
    CRect bound;
  };
  const Case cases[] = {
      {CRect(100, 100, 100, 400), CRect(99, 100, 100, 400)},  // vertical
      {CRect(100, 50, 300, 50), CRect(100, 49, 300, 50)},     // horizontal
      {CRect(500, 300, 100, 100), CRect(100, 100, 500, 300)},  // drawn backwards
      {CRect(7, 7, 7, 7), CRect(6, 6, 7, 7)},
  };
  for (const Case& c : cases) {
    // A bound without width or height grows by one unit at its left or top edge, so x 100 to 100
    // becomes 99 to 100, and the single point at (7, 7) grows both ways.
    CLine line(nullptr, c.points);
    EXPECT_EQ(line.GetBoundRect(), c.bound);
    EXPECT_EQ(line.GetRect(), c.points) << "the points keep their order";
  }
}

TEST(Line, AStyleChangeResetsTheWidth) {
  CLine line(nullptr, CRect(0, 0, 100, 0));
  EXPECT_EQ(line.GetLineWidth(0), 2);
  // Width 7 matches none of the widths expected below, so reading 8 after the next call shows that
  // the new style replaced it.
  line.SetLineWidth(nullptr, 7, 0);
  line.SetLineStyle(nullptr, kLineHeavier, 0);
  EXPECT_EQ(line.GetLineWidth(0), 8);
  line.SetLineStyle(nullptr, kLineHeavy, 0);
  EXPECT_EQ(line.GetLineWidth(0), 4);
  line.SetLineStyle(nullptr, kLineDash, 0);
  EXPECT_EQ(line.GetLineWidth(0), 2);
}

TEST(Line, RecordByteForByteAndBack) {
  CLine line(nullptr, CRect(500, 300, 100, 100));
  line.SetLineStyle(nullptr, kLineDot, 0);
  line.SetLineColor(nullptr, RGB(255, 0, 0), 0);
  // Set after the style, because a style change would put the width back to that style's own.
  line.SetLineWidth(nullptr, 3, 0);
  line.SetNoPrint(1);
  const std::vector<uint8_t> bytes = StoreObject(&line);
  EXPECT_EQ(bytes, LoadHexFixture("objects/line-2001.hex"));
  auto loaded = LoadObject<CLine>(bytes);
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->GetRect(), CRect(500, 300, 100, 100));
  EXPECT_EQ(StoreObject(loaded.get()), bytes);
}

TEST(Line, OlderRecordKeepsTheWrapDefaultsAndOtherSchemasFail) {
  std::vector<uint8_t> bytes = LoadHexFixture("objects/line-2000.hex");
  auto line = LoadObject<CLine>(bytes);
  ASSERT_TRUE(line);
  EXPECT_EQ(line->GetLineStyle(0), kLineHeavy);
  EXPECT_EQ(line->GetLineWidth(0), 4);
  EXPECT_EQ(line->GetWrapMargins(), CRect(25, 0, 25, 0));
  bytes[2] = 0xD2;  // schema 2002
  CArchive ar(bytes);
  // The cause is checked as well as the type, because a record that ends early throws
  // CArchiveException too.
  try {
    ar.ReadOwned<CLine>();
    FAIL() << "a line of schema 2002 loaded";
  } catch (const CArchiveException& e) {
    EXPECT_EQ(e.m_cause, CArchiveException::badSchema);
  }
  for (size_t size = 0; size < LoadHexFixture("objects/line-2000.hex").size(); ++size) {
    const std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + std::ptrdiff_t(size));
    CArchive in(cut);
    EXPECT_THROW(in.ReadOwned<CLine>(), CArchiveException) << size;
  }
}

TEST(Line, CloneKeepsPenAndPoints) {
  CLine line(nullptr, CRect(500, 300, 100, 100));
  line.SetLineStyle(nullptr, kLineDashDot, 0);
  line.SetLineColor(nullptr, RGB(1, 2, 3), 0);
  line.SetLock(1);
  auto copy = line.Clone();
  EXPECT_EQ(StoreObject(copy.get()), StoreObject(&line));
}

// Draws with one pen and one move-and-line; no-print lines leave the page
// blank in print, and monochrome print turns the line black.
TEST(Line, DrawingOnScreenAndInPrint) {
  CViewServices view;
  CLine line(nullptr, CRect(0, 0, 254, 0));  // one inch at 96 dpi
  line.SetLineColor(nullptr, RGB(255, 0, 0), 0);
  CRecordingDC screen;
  line.Draw(&view, &screen);
  const std::vector<std::string> drawn = screen.Lines();
  ASSERT_FALSE(drawn.empty());
  bool lineTo = false;
  // rfind with position 0 matches only at the start of the call; the 254 units have become 96
  // pixels.
  for (const std::string& call : drawn) lineTo = lineTo || call.rfind("LineTo(96,0", 0) == 0;
  EXPECT_TRUE(lineTo) << testing::PrintToString(drawn);
  bool redOnScreen = false;
  for (const std::string& call : drawn) redOnScreen = redOnScreen || call.find("255") != std::string::npos;
  EXPECT_TRUE(redOnScreen) << testing::PrintToString(drawn);

  view.SetPrinting(true);
  line.SetNoPrint(1);
  CRecordingDC printer(600, true);
  line.Draw(&view, &printer);
  EXPECT_TRUE(printer.Calls().empty());

  // Printing is still on, so the flag must be cleared, or the page would stay blank and the search
  // for red would prove nothing.
  line.SetNoPrint(0);
  view.SetBlackPrint(true);
  CRecordingDC black(96, true);
  line.Draw(&view, &black);
  bool redPen = false;
  for (const std::string& call : black.Lines()) redPen = redPen || call.find("255") != std::string::npos;
  EXPECT_FALSE(redPen) << testing::PrintToString(black.Lines());
}

TEST(Line, InsideATableCellItDoesNotMove) {
  class CCellParent : public CBasicObj {
   public:
    using CBasicObj::CBasicObj;
    bool IsTableCell() const override { return true; }
  };
  CViewServices view;
  CCellParent cell(CRect(0, 0, 500, 500));
  auto owned = std::make_unique<CLine>(nullptr, CRect(0, 0, 100, 100));
  // Taken before the move, which leaves owned empty while the cell keeps the line alive.
  CLine* line = owned.get();
  cell.AddChild(std::move(owned));
  line->MoveBy(&view, 10, 10);
  EXPECT_EQ(line->GetRect(), CRect(0, 0, 100, 100));
  // The same move on a line without a parent shows that the cell is what holds the other one
  // still.
  CLine free(nullptr, CRect(0, 0, 100, 100));
  free.MoveBy(&view, 10, 10);
  EXPECT_EQ(free.GetRect(), CRect(10, 10, 110, 110));
}

}  // namespace
