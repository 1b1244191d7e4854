/*
 * Builds polylines, polygons and curves point by point, then hit-tests, draws, drags, copies and
 * stores them. MakePolyLine sends its points through AddPoint, so most shapes here pass the same
 * duplicate check and bounds update that the first tests examine. Drawing goes into a CRecordingDC
 * and is judged by the names and arguments of the recorded calls. Stored objects are compared as
 * bytes with hex fixtures, and those bytes are then cut or patched to show which records load and
 * which are refused.
 */
#include <gtest/gtest.h>

#include <string>

#include "graphics/ArrowLine.h"
#include "graphics/PolyLine.h"
#include "platform/DC.h"
#include "tests/model/ObjectTestView.h"
#include "tests/support/ArchiveRoundTrip.h"
#include "tests/support/HexFixture.h"

namespace {

// AddPoint drops a repeated point, so neighbouring points in the list must differ, or the shape
// ends up with fewer points than were passed.
std::unique_ptr<CPolyLine> MakePolyLine(std::initializer_list<CPoint> points, int variant) {
  auto poly = std::make_unique<CPolyLine>(nullptr, CRect());
  poly->SetVariant(variant);
  for (const CPoint p : points) poly->AddPoint(p, nullptr);
  return poly;
}

int CountCalls(const CRecordingDC& dc, const std::string& name) {
  int n = 0;
  for (const CDCCall& call : dc.Calls()) n += call.name == name;
  return n;
}

TEST(PolyLine, PointsAreAddedOnceAndTheArrayGrowsByTen) {
  CPolyLine poly(nullptr, CRect());
  poly.AddPoint({10, 10}, nullptr);
  poly.AddPoint({10, 10}, nullptr);
  EXPECT_EQ(poly.GetPointCount(), 1);
  EXPECT_EQ(poly.GetCapacity(), 10);
  // Nine more distinct points fill the ten places exactly, so the capacity must not move yet; the
  // eleventh point below forces the step from 10 to 20.
  for (int i = 1; i < 10; ++i) poly.AddPoint({10 + i, 10}, nullptr);
  EXPECT_EQ(poly.GetCapacity(), 10);
  poly.AddPoint({100, 50}, nullptr);
  EXPECT_EQ(poly.GetPointCount(), 11);
  EXPECT_EQ(poly.GetCapacity(), 20);
  EXPECT_EQ(poly.GetRect(), CRect(10, 10, 100, 50));
  EXPECT_EQ(poly.GetHandleCount(), 11);
  bool visible = true;
  // Handles count from 1: handle 11 is the point at index 10, and handle 12 has no point and
  // answers (0, 0).
  EXPECT_EQ(poly.GetHandlePoint(nullptr, 11, visible), CPoint(100, 50));
  EXPECT_EQ(poly.GetHandlePoint(nullptr, 12, visible), CPoint(0, 0));
}

TEST(PolyLine, TheWordCountStopsAddingAtItsLimit) {
  CPolyLine poly(nullptr, CRect());
  // x rises with i, so no point is taken for a duplicate. ASSERT ends this long loop at the first
  // refusal.
  for (int i = 0; i < CPolyLine::kMaxPoints; ++i) ASSERT_TRUE(poly.AddPoint({i, i % 7}, nullptr));
  // (-1, -1) is not in the array, so the refusal comes from the limit and not from the duplicate
  // check.
  EXPECT_FALSE(poly.AddPoint({-1, -1}, nullptr));
  EXPECT_EQ(poly.GetPointCount(), CPolyLine::kMaxPoints);
}

TEST(PolyLine, FlatPointsWithAMarkGrowTheBounds) {
  auto poly = MakePolyLine({{100, 200}, {300, 200}}, CPolyLine::kConnectedLines);
  EXPECT_EQ(poly->GetBoundRect(), CRect(100, 200, 300, 200));
  // The mark adds 8 units on each side: 100 - 8 = 92 and 300 + 8 = 308, and the flat line at y 200
  // gets a box from 192 to 208.
  poly->SetStartArrow(kMarkArrowLong);
  EXPECT_EQ(poly->GetBoundRect(), CRect(92, 192, 308, 208));
}

TEST(PolyLine, ClicksNearSegmentsAndInsidePolygons) {
  CObjectTestView view;  // 3 pixels are 8 units
  auto open = MakePolyLine({{100, 100}, {500, 100}, {500, 400}}, CPolyLine::kConnectedLines);
  auto polygon = MakePolyLine({{100, 100}, {500, 100}, {500, 400}}, CPolyLine::kPolygon);
  struct Case {
    CPolyLine* poly;
    CPoint point;
    bool hit;
  };
  // An open line takes clicks up to 8 units away: y 108 hits the segment at y 100 and y 110 misses
  // it. A polygon tests its region without that margin, so a click 5 units above its top edge
  // misses, while (400, 200) lies inside, above the slanted side that passes y 325 there.
  const Case cases[] = {
      {open.get(), {300, 108}, true},   {open.get(), {300, 110}, false}, {open.get(), {508, 250}, true},
      {open.get(), {400, 200}, false},  // inside the corner, far from both segments
      {polygon.get(), {400, 200}, true}, {polygon.get(), {300, 95}, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.poly->IntersectsRect(&view, CRect(c.point.x, c.point.y, c.point.x + 1, c.point.y + 1)), c.hit)
        << c.poly->GetVariant() << " at " << c.point.x << "," << c.point.y;
  EXPECT_TRUE(open->IntersectsRect(&view, CRect(450, 50, 600, 150))) << "a band over a corner";
  auto twoPoints = MakePolyLine({{0, 0}, {100, 100}}, CPolyLine::kPolygon);
  EXPECT_FALSE(twoPoints->IntersectsRect(&view, CRect(0, 0, 200, 200))) << "two points make no region";
}

TEST(PolyLine, APolygonDrawsNoMarksAndDrawingLeavesThePoints) {
  CViewServices view;
  for (const int variant : {CPolyLine::kConnectedLines, CPolyLine::kPolygon}) {
    auto poly = MakePolyLine({{0, 0}, {254, 0}, {254, 254}}, variant);
    poly->SetStartArrow(kMarkArrowLong);
    poly->SetEndArrow(kMarkSquareSmall);
    CRecordingDC dc;
    poly->Draw(&view, &dc);
    poly->Draw(&view, &dc);
    // The Polygon calls come from the end marks. The closed variant draws its sides with LineTo,
    // so none are expected for it.
    EXPECT_EQ(CountCalls(dc, "Polygon") > 0, variant != CPolyLine::kPolygon) << variant;
    // Both draws are counted: three sides twice give 6, two segments twice give 4. A closing point
    // left behind in the array by the first draw would raise the second draw's share.
    EXPECT_EQ(CountCalls(dc, "LineTo"), variant == CPolyLine::kPolygon ? 6 : 4) << variant;
    EXPECT_EQ(poly->GetPoint(2), CPoint(254, 254));
  }
  auto single = MakePolyLine({{10, 10}}, CPolyLine::kConnectedLines);
  CRecordingDC dc;
  single->Draw(&view, &dc);
  EXPECT_TRUE(dc.Calls().empty()) << "one point draws nothing";
}

TEST(PolyLine, CurvesUseTheirOwnPen) {
  CViewServices view;
  auto curve = MakePolyLine({{0, 0}, {254, 254}, {508, 0}}, CPolyLine::kOpenCurve);
  curve->SetLineStyle(nullptr, kLineHeavier, 0);
  CRecordingDC dc;
  curve->Draw(&view, &dc);
  bool heavyPen = false;
  for (const CDCCall& call : dc.Calls())
    heavyPen = heavyPen || (call.name == "SelectPen" && call.args[0] == PS_SOLID && call.args[1] == 3);
  EXPECT_TRUE(heavyPen) << testing::PrintToString(dc.Lines());
  EXPECT_EQ(CountCalls(dc, "LineTo"), 2 * 10) << "10 steps for each of the 2 segments";
}

TEST(PolyLine, PointsMoveUnlessLockedOrReadOnly) {
  CObjectTestView view;
  auto poly = MakePolyLine({{0, 0}, {100, 0}, {100, 100}}, CPolyLine::kConnectedLines);
  // Handle 2 is the point at index 1. The rectangle is worked out again from the points, so its
  // top follows to -50 and its right edge to 200.
  poly->MoveHandleTo(2, {200, -50}, &view);
  EXPECT_EQ(poly->GetPoint(1), CPoint(200, -50));
  EXPECT_EQ(poly->GetRect(), CRect(0, -50, 200, 100));
  // Three points have handles 1 to 3, so this call must change nothing; the rectangle checked
  // after the last move would show a stray point.
  poly->MoveHandleTo(4, {7, 7}, &view);
  poly->SetLock(1);
  poly->MoveHandleTo(1, {7, 7}, &view);
  poly->MoveBy(&view, 10, 10);
  EXPECT_EQ(poly->GetPoint(0), CPoint(0, 0));
  poly->SetLock(0);
  view.document.m_nProtectMode = kProtectReadOnly;
  poly->MoveBy(&view, 10, 10);
  EXPECT_EQ(poly->GetPoint(0), CPoint(0, 0));
  view.document.m_nProtectMode = kProtectNone;
  poly->MoveBy(&view, 10, 10);
  EXPECT_EQ(poly->GetPoint(2), CPoint(110, 110));
  EXPECT_EQ(poly->GetRect(), CRect(10, -40, 210, 110));
  const auto copy = poly->Clone();
  // Comparing the stored bytes covers each field the record carries, without a getter for each.
  EXPECT_EQ(StoreObject(copy.get()), StoreObject(poly.get()));
}

TEST(PolyLine, RecordsOfEverySchema) {
  auto poly = MakePolyLine({{100, 100}, {300, 100}, {200, 250}}, CPolyLine::kPolygon);
  poly->SetFillColor(nullptr, RGB(0, 255, 0));
  poly->SetNoFill(nullptr, 0);
  poly->SetStartArrow(kMarkArrowShort);
  poly->SetEndArrow(kMarkCircleSmall);
  const std::vector<uint8_t> bytes = StoreObject(poly.get());
  EXPECT_EQ(bytes, LoadHexFixture("objects/polyline-2002.hex"));
  auto loaded = LoadObject<CPolyLine>(bytes);
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->GetCapacity(), 10);
  EXPECT_EQ(StoreObject(loaded.get()), bytes);
  ExpectEveryPrefixFails<CPolyLine>(bytes);

  const std::vector<uint8_t> old = LoadHexFixture("objects/polyline-2000.hex");
  auto oldest = LoadObject<CPolyLine>(old);
  ASSERT_TRUE(oldest);
  EXPECT_EQ(oldest->GetPointCount(), 2);
  EXPECT_EQ(oldest->GetPoint(1), CPoint(50, 10));
  EXPECT_EQ(oldest->GetLineStyle(0), kLineHeavy);
  EXPECT_EQ(oldest->GetStartArrow(), 0);
  EXPECT_EQ(oldest->GetEndArrow(), 0);
  ExpectEveryPrefixFails<CPolyLine>(old);

  // 2001: the 2002 record without its marks.
  std::vector<uint8_t> withoutMarks(bytes.begin(), bytes.end() - 8);
  // In an MFC archive the schema is a little-endian WORD behind the two-byte new-class tag, so
  // byte 2 is its low byte: 0x07D1 is 2001 and 0x07D2 is 2002.
  withoutMarks[2] = 0xD1;
  auto middle = LoadObject<CPolyLine>(withoutMarks);
  ASSERT_TRUE(middle);
  EXPECT_EQ(middle->GetStartArrow(), 0);
  EXPECT_EQ(middle->GetWrapMargins(), CRect(25, 0, 25, 0));

  std::vector<uint8_t> unknown = bytes;
  unknown[2] = 0xD3;
  ExpectLoadFailure<CPolyLine>(unknown, CArchiveException::badSchema);
}

// The count is a WORD from the file: it cannot make the reader allocate or
// read beyond the record.
TEST(PolyLine, ACountBeyondTheBytesIsRefused) {
  std::vector<uint8_t> bytes = LoadHexFixture("objects/polyline-2000.hex");
  // These offsets fit this fixture alone; a change to the fields stored before the count moves
  // them.
  bytes[43] = 0xFF;  // count 0xFFFF
  bytes[44] = 0xFF;
  ExpectLoadFailure<CPolyLine>(bytes, CArchiveException::endOfFile);
}

}  // namespace
