/*
 * Checks lines with marks at their ends: bounds, archive records, cloning, drawing and
 * invalidation, then the status text, menu and report import of the plain CLine. Each test builds
 * its own line and judges it by stored bytes, the calls a recording device context collected, or
 * the rectangles a test view was asked to repaint. No state passes between tests.
 */
#include <gtest/gtest.h>

#include <string>

#include "base/XmlDocument.h"
#include "graphics/ArrowLine.h"
#include "graphics/ShapeSupport.h"
#include "platform/DC.h"
#include "tests/model/ObjectTestView.h"
#include "tests/support/ArchiveRoundTrip.h"
#include "tests/support/GbText.h"
#include "tests/support/HexFixture.h"

namespace {

// Compares only the start of each recorded line, so a call is found by name whatever its arguments
// are.
bool HasCall(const std::vector<std::string>& calls, const std::string& prefix) {
  for (const std::string& call : calls)
    if (call.rfind(prefix, 0) == 0) return true;
  return false;
}

TEST(ArrowLine, MarksAtEitherEndGrowTheBounds) {
  struct Case {
    int start, end;
    CRect bound;
  };
  const Case cases[] = {
      {kMarkNone, kMarkNone, CRect(100, 100, 500, 300)},
      {kMarkArrowLong, kMarkNone, CRect(92, 92, 508, 308)},
      {kMarkNone, kMarkCircleLarge, CRect(92, 92, 508, 308)},
  };
  for (const Case& c : cases) {
    // The points run from bottom right to top left. GetRect must keep that direction, while the
    // bound is normalised and, with a mark at either end, grows by 8 on all sides: 100 - 8 = 92,
    // 500 + 8 = 508.
    CArrowLine line(nullptr, CRect(500, 300, 100, 100));
    line.SetStartArrow(c.start);
    line.SetEndArrow(c.end);
    EXPECT_EQ(line.GetBoundRect(), c.bound) << c.start << "/" << c.end;
    EXPECT_EQ(line.GetRect(), CRect(500, 300, 100, 100));
  }
}

TEST(ArrowLine, RecordsOfBothSchemasByteForByte) {
  CArrowLine line(nullptr, CRect(500, 300, 100, 100));
  line.SetLineColor(nullptr, RGB(255, 0, 0), 0);
  line.SetStartArrow(kMarkArrowLong);
  line.SetEndArrow(kMarkSquareLarge);
  const std::vector<uint8_t> bytes = StoreObject(&line);
  EXPECT_EQ(bytes, LoadHexFixture("objects/arrow-line-2001.hex"));
  auto loaded = LoadObject<CArrowLine>(bytes);
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->GetEndArrow(), kMarkSquareLarge) << "a mark the page cannot show is kept";
  EXPECT_EQ(StoreObject(loaded.get()), bytes);
  ExpectEveryPrefixFails<CArrowLine>(bytes);

  // The older record is only read, so its fields are checked one by one instead of by storing it
  // again.
  auto old = LoadObject<CArrowLine>(LoadHexFixture("objects/arrow-line-2000.hex"));
  ASSERT_TRUE(old);
  EXPECT_EQ(old->GetRect(), CRect(10, 20, 30, 40));
  EXPECT_EQ(old->GetLock(), 1);
  EXPECT_EQ(old->GetLineStyle(0), kLineDash);
  EXPECT_EQ(old->GetStartArrow(), kMarkCircleLarge);
  EXPECT_EQ(old->GetEndArrow(), kMarkArrowNarrow);
  EXPECT_EQ(old->GetWrapMargins(), CRect(25, 0, 25, 0));
  ExpectEveryPrefixFails<CArrowLine>(LoadHexFixture("objects/arrow-line-2000.hex"));
}

TEST(ArrowLine, UnknownSchemasAreRefused) {
  for (const uint8_t schema : {0xCF, 0xD2}) {  // 1999, 2002
    std::vector<uint8_t> bytes = LoadHexFixture("objects/arrow-line-2001.hex");
    // This is the low byte of the schema number: 2001 is 0x07D1, so changing it alone gives 0x07CF
    // or 0x07D2, the neighbours of the two schemas that load.
    bytes[2] = schema;
    ExpectLoadFailure<CArrowLine>(bytes, CArchiveException::badSchema);
  }
}

TEST(ArrowLine, CloneKeepsTheMarks) {
  CArrowLine line(nullptr, CRect(0, 0, 100, 50));
  line.SetStartArrow(kMarkArrowShort);
  line.SetEndArrow(kMarkCircleSmall);
  line.SetLineStyle(nullptr, kLineHeavier, 0);
  const auto copy = line.Clone();
  ASSERT_TRUE(DynamicDowncast<CArrowLine>(copy.get()));
  // Comparing the records covers the line style and every other stored field along with the marks.
  EXPECT_EQ(StoreObject(copy.get()), StoreObject(&line));
}

// A line of no length still shows its heads: the start head's base lies to
// the right of the point, the end head's tip 10 pixels right of it.
TEST(ArrowLine, HeadsOfALineWithoutLength) {
  CViewServices view;
  CArrowLine line(nullptr, CRect(254, 254, 254, 254));  // (96, 96) in pixels
  line.SetStartArrow(kMarkArrowLong);
  CRecordingDC start;
  line.Draw(&view, &start);
  bool baseRight = false;
  // Six arguments are three x, y pairs, so indexes 0, 2 and 4 are the x values, with the tip in
  // the middle. The flag is overwritten, not accumulated: the last such polygon decides.
  for (const CDCCall& call : start.Calls())
    if (call.name == "Polygon" && call.args.size() == 6) baseRight = call.args[2] == 96 && call.args[0] > 96 && call.args[4] > 96;
  EXPECT_TRUE(baseRight) << testing::PrintToString(start.Lines());

  // Without the start mark, the end head is the only one left to find.
  line.SetStartArrow(kMarkNone);
  line.SetEndArrow(kMarkArrowLong);
  CRecordingDC end;
  line.Draw(&view, &end);
  bool tipRight = false;
  for (const CDCCall& call : end.Calls())
    if (call.name == "Polygon" && call.args.size() == 6)
      tipRight = call.args[2] == 106 && call.args[0] < 106 && call.args[4] < 106;
  EXPECT_TRUE(tipRight) << testing::PrintToString(end.Lines());
}

// Monochrome print turns only the line black; the marks keep their colour.
TEST(ArrowLine, MarksKeepTheirColourInMonochromePrint) {
  CViewServices view;
  view.SetPrinting(true);
  view.SetBlackPrint(true);
  CArrowLine line(nullptr, CRect(0, 0, 254, 0));
  line.SetLineColor(nullptr, RGB(255, 0, 0), 0);
  line.SetEndArrow(kMarkSquareMedium);
  CRecordingDC dc(96, true);
  line.Draw(&view, &dc);
  EXPECT_TRUE(HasCall(dc.Lines(), "FillRect")) << testing::PrintToString(dc.Lines());
  bool redPen = false, blackLine = false;
  // Argument 0 is the pen style and argument 2 the colour. Both pens must occur in the same
  // drawing, in either order.
  for (const CDCCall& call : dc.Calls()) {
    if (call.name != "SelectPen" || call.args.size() < 3) continue;
    redPen = redPen || call.args[2] == int(RGB(255, 0, 0));
    blackLine = blackLine || (call.args[2] == 0 && call.args[0] == PS_SOLID);
  }
  EXPECT_TRUE(redPen);
  EXPECT_TRUE(blackLine);
}

TEST(ArrowLine, InvalidationCoversTheMarks) {
  CObjectTestView view;
  // Both ends coincide, so the repainted area comes from the width and the mark alone: 8 * 10 + 8
  // = 88 around 100 gives 12 to 188.
  CArrowLine line(nullptr, CRect(100, 100, 100, 100));
  line.SetLineWidth(nullptr, 10, 0);
  line.SetEndArrow(kMarkCircleLarge);
  // 8 widths and the mark margin around the point.
  const CRect marks = view.RectToPixels(CRect(12, 12, 188, 188));
  line.Invalidate(&view, 0);
  ASSERT_FALSE(view.window.Invalidations().empty());
  EXPECT_EQ(view.window.Invalidations().back().rect, marks);
  EXPECT_FALSE(view.window.Invalidations().back().erase);
  // The same area is expected again, now widened in pixels and unevenly: 4 at the left and bottom,
  // 5 at the top and right.
  line.Invalidate(&view, 1);
  EXPECT_EQ(view.window.Invalidations().back().rect, CRect(marks.left - 4, marks.top - 5, marks.right + 5, marks.bottom + 4));
}

TEST(Line, StatusTextMenuAndReportImport) {
  CLine line(nullptr, CRect(100, 200, 400, 600));
  // Coordinates are tenths of a millimetre: 300 across and 400 down give a length of 500, shown as
  // 50.0.
  EXPECT_EQ(line.GetStatusText(), Gb("起点:( 10.0, 20.0), 终点:( 40.0, 60.0), 长度: 50.0 (毫米)"));
  CMenuData menu;
  line.AddMenuItems(menu);
  ASSERT_EQ(menu.size(), 2u);
  EXPECT_EQ(menu[1].id, kObjectPropertiesCommand);
  EXPECT_EQ(menu[1].text, Gb("直线属性(&O)..."));

  CXmlDocument xml;
  ASSERT_TRUE(xml.ParseText("<Report><ReportLine><Left>10</Left><Top>20</Top><Other>5</Other>"
                            "<Right>300</Right><Bottom>x</Bottom></ReportLine></Report>"));
  // The import reads the children of the current element, so the document must be positioned on
  // ReportLine first.
  ASSERT_TRUE(xml.FindElement("Report"));
  ASSERT_TRUE(xml.FindChildElement("ReportLine"));
  // Starting from 1 shows that the text "x" really sets the bottom to 0 instead of leaving the old
  // value; the unknown Other element is passed over.
  CLine imported(nullptr, CRect(1, 1, 1, 1));
  imported.ImportReportXml(xml);
  EXPECT_EQ(imported.GetRect(), CRect(10, 20, 300, 0)) << "the points are taken unnormalised";
}

}  // namespace
