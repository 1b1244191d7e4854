// Preset shapes: frames by shape type, turning and resizing with the box
// fitted to the outline again, the text's vertical place, copies, presets
// and the record.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "graphics/DrawObj.h"
#include "platform/DC.h"
#include "tests/model/ObjectTestView.h"
#include "tests/support/ArchiveRoundTrip.h"
#include "tests/support/HexFixture.h"

namespace {

// Runs down the left side first: top left, bottom left, bottom right, top right. The first point
// is not repeated, so closing the outline is left to the drawing.
std::vector<CFloatPoint> Corners(float w, float h) { return {{0, 0}, {0, h}, {w, h}, {w, 0}}; }

std::unique_ptr<CDrawObj> Square() {
  auto shape = std::make_unique<CDrawObj>(nullptr, CRect(0, 0, 100, 100));
  shape->SetPoints(Corners(100, 100));
  return shape;
}

// The opening bracket is part of the match, so Polyline does not count calls whose longer name
// begins the same way, such as PolylineTo.
std::vector<std::string> CallsNamed(const CRecordingDC& dc, const std::string& name) {
  std::vector<std::string> found;
  for (const std::string& line : dc.Lines())
    if (line.rfind(name + "(", 0) == 0) found.push_back(line);
  return found;
}

// The points are relative to the box's corner, so these bounds are not page coordinates.
CFloatRect Bounds(const CDrawObj& shape) {
  return GetFloatPointsBounds(shape.Points().data(), int(shape.Points().size()));
}

TEST(DrawObj, ABoxOfFourCornersDrawsFourSidesTheClosingOneToo) {
  CObjectTestView view;
  auto shape = Square();
  CRecordingDC dc;
  shape->Draw(&view, &dc);
  const std::vector<std::string> polylines = CallsNamed(dc, "Polyline");
  ASSERT_EQ(polylines.size(), 1u);
  // 100 units are 38 pixels at 96 dpi; the last point closes the outline.
  EXPECT_EQ(polylines[0], "Polyline(0,0,0,38,38,38,38,0,0,0)");
  EXPECT_EQ(CallsNamed(dc, "Polygon").size(), 0u) << "no fill";
}

TEST(DrawObj, TypesByTheirOwnFrames) {
  CObjectTestView view;
  // A row counts one kind of call, so a type can have several: kShapeRoundRect must draw one
  // RoundRect and no Polyline through its points. kShapeCurvedNotes needs 24 points; with 10 or 23
  // its frame is left out whole.
  struct Case {
    int type;
    int points;
    const char* call;
    size_t count;
  };
  const Case cases[] = {
      {CDrawObj::kShapeRoundRect, 4, "RoundRect", 1},   // the stored points are ignored
      {CDrawObj::kShapeRoundRect, 4, "Polyline", 0},
      {CDrawObj::kShapeEllipse, 0, "Ellipse", 1},
      {CDrawObj::kShapeCrossedEllipse, 0, "LineTo", 2},
      {CDrawObj::kShapeCurvedNotes, 24, "Polyline", 3},  // and the curve
      {CDrawObj::kShapeCurvedNotes, 10, "Polyline", 0},      // too few points: only the text
      {CDrawObj::kShapeCurvedNotes, 23, "Polyline", 0},
      {CDrawObj::kShapeBoxWithLines, 9, "Polyline", 3},
      {CDrawObj::kShapeTextOnly, 4, "Polyline", 0},
      {CDrawObj::kShapeDrum, 0, "Arc", 1},
      {CDrawObj::kShapeDisplay, 0, "Arc", 1},
      {CDrawObj::kShapeStoredData, 0, "Arc", 2},
      {CDrawObj::kShapeCylinder, 0, "Ellipse", 1},
      {37, 0, "Polyline", 0},
  };
  for (const Case& c : cases) {
    CDrawObj shape(nullptr, CRect(0, 0, 400, 300));
    shape.SetShapeType(c.type);
    std::vector<CFloatPoint> points;
    for (int i = 0; i < c.points; ++i) points.push_back({float(10 * i), float(i % 3 * 50)});
    shape.SetPoints(points);
    CRecordingDC dc;
    shape.Draw(&view, &dc);
    EXPECT_EQ(CallsNamed(dc, c.call).size(), c.count) << c.type << " with " << c.points << " points: " << c.call;
  }
}

TEST(DrawObj, AFrameWithTooFewPointsLeavesTheTextAlone) {
  CObjectTestView view;
  CDrawObj shape(nullptr, CRect(0, 0, 600, 400));
  shape.SetShapeType(CDrawObj::kShapeCurvedNotes);
  // Ten points are short of the 24 this type needs: no frame is drawn, but the drawing goes on to
  // the text.
  shape.SetPoints(std::vector<CFloatPoint>(10, CFloatPoint{5, 5}));
  shape.SetText(&view, "AB");
  CRecordingDC dc;
  shape.Draw(&view, &dc);
  EXPECT_TRUE(CallsNamed(dc, "Polyline").empty());
  EXPECT_TRUE(CallsNamed(dc, "LineTo").empty());
  EXPECT_FALSE(CallsNamed(dc, "ExtTextOut").empty());
}

TEST(DrawObj, ComputedShapesFillTheirAreaBeforeTheOutline) {
  CObjectTestView view;
  CDrawObj drum(nullptr, CRect(0, 0, 400, 200));
  drum.SetShapeType(CDrawObj::kShapeDrum);
  // Turns the fill on; a shape without this call is unfilled, as the first test shows.
  drum.SetNoFill(nullptr, 0);
  drum.SetFillColor(nullptr, RGB(0, 0, 255));
  drum.SetHatchStyle(nullptr, HS_CROSS);
  CRecordingDC dc;
  drum.Draw(&view, &dc);
  const std::vector<std::string> lines = dc.Lines();
  const auto fill = std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("FillRgn", 0) == 0; });
  const auto outline = std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("Ellipse", 0) == 0; });
  // Both must be found before they are compared: a missing outline would be end(), and a fill that
  // was found would then count as lying before it.
  ASSERT_NE(fill, lines.end());
  ASSERT_NE(outline, lines.end());
  EXPECT_LT(fill, outline);
  EXPECT_EQ(CallsNamed(dc, "FillRgn").size(), 2u) << "the colour and the hatch";
}

TEST(DrawObj, PrintingLeavesOutDoNotPrintAndDrawsBlackInBlackAndWhite) {
  CObjectTestView view;
  auto shape = Square();
  shape->SetLineColor(nullptr, RGB(255, 0, 0), 0);
  view.SetPrinting(true);
  view.SetBlackPrint(true);
  CRecordingDC dc(600, true);
  shape->Draw(&view, &dc);
  int blackPens = 0;
  for (const CDCCall& call : dc.Calls()) {
    if (call.name != "SelectPen" || call.args[0] == PS_NULL) continue;
    EXPECT_EQ(call.args[2], 0) << "a pen of another colour";
    ++blackPens;
  }
  // Without this the test would also pass if the loop had met no visible pen at all.
  EXPECT_GT(blackPens, 0);
  shape->SetNoPrint(1);
  CRecordingDC skipped(600, true);
  shape->Draw(&view, &skipped);
  EXPECT_TRUE(skipped.Calls().empty());
}

TEST(DrawObj, TurningSnapsToFiveDegreesAndFitsTheBoxAroundTheCentre) {
  CObjectTestView view;
  auto shape = Square();
  // From the centre (50, 50) the pointer is 100 to the right and 100 up, which is 45 degrees. The
  // diagonal is 141.42, so the outline reaches from -20.71 to 120.71, and the box keeps the whole
  // numbers -20 and 120.
  shape->MoveHandleTo(CBasicObj::kRotateHandle, CPoint(150, -50), &view);
  EXPECT_EQ(shape->GetRect(), CRect(-20, -20, 120, 120));
  const CFloatRect bounds = Bounds(*shape);
  EXPECT_FLOAT_EQ(bounds.left, 0);
  EXPECT_FLOAT_EQ(bounds.top, 0);
  EXPECT_NEAR(bounds.right, 141.42f, 0.01f);
  // At 45 degrees a corner of the square is at the middle of each side.
  bool cornerAtTop = false;
  for (const CFloatPoint& p : shape->Points()) cornerAtTop |= std::abs(p.y) < 0.01f && std::abs(p.x - 70.71f) < 0.01f;
  EXPECT_TRUE(cornerAtTop);
  EXPECT_TRUE(view.document.IsModified());
}

TEST(DrawObj, ResizingScalesTheOutline) {
  CObjectTestView view;
  auto shape = Square();
  // x is scaled by 200 / 100 and y by 50 / 100, so the corner (100, 100) becomes (200, 50).
  shape->MoveHandleTo(CBasicObj::kHandleBottomRight, CPoint(200, 50), &view);
  EXPECT_EQ(shape->GetRect(), CRect(0, 0, 200, 50));
  EXPECT_EQ(shape->Points(), Corners(200, 50));

  // Down to no width: that axis keeps its scale, the outline does not collapse.
  shape->MoveHandleTo(CBasicObj::kHandleRight, CPoint(0, 25), &view);
  // A factor of 0 / 200 would put the x of each point at 0, and no later resize could spread them
  // again.
  EXPECT_EQ(shape->Points(), Corners(200, 50));
  EXPECT_GT(shape->GetRect().Width(), 0);

  // A flat outline gets a box one unit high.
  CDrawObj flat(nullptr, CRect(0, 0, 100, 10));
  flat.SetPoints({{0, 5}, {100, 5}});
  // x is scaled by 300 / 100. The height has no extent to scale, and both y values move from 5 to
  // 0, the top of the new box.
  flat.MoveHandleTo(CBasicObj::kHandleRight, CPoint(300, 5), &view);
  EXPECT_EQ(flat.GetRect().Height(), 1);
  EXPECT_EQ(flat.Points(), (std::vector<CFloatPoint>{{0, 0}, {300, 0}}));
}

TEST(DrawObj, LockedProtectedOrWithoutPointsTheBaseRules) {
  CObjectTestView view;
  auto shape = Square();
  shape->SetLock(1);
  shape->MoveHandleTo(CBasicObj::kRotateHandle, CPoint(150, -50), &view);
  EXPECT_EQ(shape->Points(), Corners(100, 100));
  // Unlocked again so that the next refusal can come from the document's protection alone.
  shape->SetLock(0);
  view.document.m_nProtectMode = kProtectReadOnly;
  shape->MoveHandleTo(CBasicObj::kHandleRight, CPoint(300, 50), &view);
  EXPECT_EQ(shape->GetRect(), CRect(0, 0, 100, 100));
  view.document.m_nProtectMode = kProtectNone;

  // Without points there is no outline to refit: the drag sets the right edge to 300 and leaves
  // the height.
  CDrawObj plain(nullptr, CRect(0, 0, 100, 100));
  plain.SetShapeType(CDrawObj::kShapeRoundRect);
  plain.MoveHandleTo(CBasicObj::kHandleRight, CPoint(300, 50), &view);
  EXPECT_EQ(plain.GetRect(), CRect(0, 0, 300, 100));
}

TEST(DrawObj, ACopyTurnsOnItsOwn) {
  CObjectTestView view;
  auto shape = Square();
  shape->SetLineStyle(nullptr, kLineDash, 0);
  shape->SetVertAlign(nullptr, CDrawObj::kVertBottom);
  std::unique_ptr<CBasicObj> copy = shape->Clone();
  auto* turned = DynamicDowncast<CDrawObj>(copy.get());
  ASSERT_NE(turned, nullptr);
  EXPECT_EQ(turned->GetLineStyle(0), kLineDash);
  EXPECT_EQ(turned->GetVertAlign(), CDrawObj::kVertBottom);
  // The copy needs its own list of points: a shared one would turn the original as well.
  turned->MoveHandleTo(CBasicObj::kRotateHandle, CPoint(150, -50), &view);
  EXPECT_NE(turned->Points(), shape->Points());
  EXPECT_EQ(shape->Points(), Corners(100, 100));
  EXPECT_EQ(shape->GetRect(), CRect(0, 0, 100, 100));
}

TEST(DrawObj, WhichTypesTurn) {
  for (const int type : {3, 130, 132, 134, 135, 212}) {
    CDrawObj shape;
    shape.SetShapeType(type);
    EXPECT_FALSE(shape.CanRotate()) << type;
  }
  for (const int type : {1, 2, 4, 115, 124, 204}) {
    CDrawObj shape;
    shape.SetShapeType(type);
    EXPECT_TRUE(shape.CanRotate()) << type;
  }
}

TEST(DrawObj, TextSitsWhereTheVerticalAlignmentSays) {
  CObjectTestView view;
  CDrawObj shape(nullptr, CRect(0, 0, 600, 400));
  shape.SetText(&view, "AB");
  ASSERT_GT(shape.GetRowCount(), 0);
  const int textHeight = shape.GetLastRow()->GetRect().bottom - shape.GetFirstRow()->GetRect().top;
  struct Case {
    int align;
    int top;
  };
  // With text 40 high, centring gives (400 - 40) / 2 - 2 = 178, two units above the exact middle.
  // Bottom alignment leaves the text box's top margin free below the last row.
  const Case cases[] = {{CDrawObj::kVertCentre, (400 - textHeight) / 2 - 2},
                        {CDrawObj::kVertBottom, 400 - shape.TextBox().m_nTopMargin - textHeight},
                        {0, 0}};
  for (const Case& c : cases) {
    // The same shape goes through the cases in turn, so the last one, 0, must bring the rows back
    // up from the bottom; the unchanged height shows that they move as one block.
    shape.SetVertAlign(&view, c.align);
    EXPECT_EQ(shape.GetFirstRow()->GetRect().top, c.top) << c.align;
    EXPECT_EQ(shape.GetLastRow()->GetRect().bottom - shape.GetFirstRow()->GetRect().top, textHeight);
  }
  EXPECT_EQ(shape.GetAlignment(), 1) << "rows are centred";
}

TEST(DrawObj, PresetOutlines) {
  CDrawObj shape(nullptr, CRect(0, 0, 200, 100));
  shape.SetPresetShape(nullptr, CDrawObj::kShapeBox);
  EXPECT_EQ(shape.Points(), Corners(200, 100));
  shape.SetPresetShape(nullptr, CDrawObj::kShapeTriangle);
  // This outline repeats its first point at the end, while the right triangle below has just its
  // three corners.
  EXPECT_EQ(shape.Points(), (std::vector<CFloatPoint>{{100, 0}, {0, 100}, {200, 100}, {100, 0}}));
  shape.SetPresetShape(nullptr, CDrawObj::kShapeRightTriangle);
  EXPECT_EQ(shape.Points(), (std::vector<CFloatPoint>{{0, 0}, {0, 100}, {200, 100}}));
  shape.SetPresetShape(nullptr, CDrawObj::kShapePentagon);
  // The shorter side grows to the longer, 100 to 200, so the five corners lie on a circle of
  // radius 100 round (100, 100).
  EXPECT_EQ(shape.GetRect(), CRect(0, 0, 200, 200)) << "made square first";
  ASSERT_EQ(shape.Points().size(), 5u);
  for (const CFloatPoint& p : shape.Points()) EXPECT_NEAR(std::hypot(p.x - 100, p.y - 100), 100, 0.01);
  shape.SetPresetShape(nullptr, 118);
  EXPECT_EQ(shape.GetShapeType(), 118);
  EXPECT_EQ(shape.Points().size(), 5u) << "other types keep their outline";
  // This type keeps no outline, so the five points of the pentagon must go.
  shape.SetPresetShape(nullptr, CDrawObj::kShapeDelay);
  EXPECT_TRUE(shape.Points().empty());
}

TEST(DrawObj, MenuAddsTheProperties) {
  CDrawObj shape;
  CMenuData menu;
  shape.AddMenuItems(menu);
  ASSERT_GE(menu.size(), 2u);
  EXPECT_EQ(menu.back().id, 33158u);
}

TEST(DrawObjRecord, ByteForByteAndBack) {
  auto shape = Square();
  shape->SetLineColor(nullptr, RGB(255, 0, 0), 0);
  const std::vector<uint8_t> fixture = LoadHexFixture("objects/draw-obj-square.hex");
  EXPECT_EQ(StoreObject(shape.get()), fixture);
  auto read = LoadObject<CDrawObj>(fixture);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->Points(), Corners(100, 100));
  EXPECT_EQ(read->GetShapeType(), CDrawObj::kShapeBox);
  EXPECT_EQ(read->GetLineColor(0), RGB(255, 0, 0));
  EXPECT_EQ(StoreObject(read.get()), fixture);
  ExpectEveryPrefixFails<CDrawObj>(fixture);
}

TEST(DrawObjRecord, SeveralPointCountsComeBack) {
  for (const int count : {0, 1, 24, 38, 500}) {
    CDrawObj shape(nullptr, CRect(10, 10, 500, 400));
    shape.SetShapeType(CDrawObj::kShapeTwoCurves);
    std::vector<CFloatPoint> points;
    // Halves and whole numbers of this size are exact in a float, so the points can be compared
    // for equality after the round trip.
    for (int i = 0; i < count; ++i) points.push_back({float(i) * 0.5f, float(count - i)});
    shape.SetPoints(points);
    auto read = LoadObject<CDrawObj>(StoreObject(&shape));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Points(), points) << count;
  }
}

TEST(DrawObjRecord, CountsBeyondTheBytesOtherSchemasAndNonNumbers) {
  const std::vector<uint8_t> fixture = LoadHexFixture("objects/draw-obj-square.hex");
  // The point count sits 18 + 32 + 2 bytes before the end.
  const size_t countAt = fixture.size() - 18 - 32 - 4;
  // countAt steps back over 18 closing bytes, four points of 8 bytes and the 4 bytes of the count
  // itself. A count of 5 takes 40 of the 50 bytes after it and leaves too few for the closing 18;
  // the other two counts go far beyond the data.
  for (const uint32_t count : {5u, 0x7FFFFFFFu, 0xFFFFFFFFu}) {
    std::vector<uint8_t> bad = fixture;
    std::memcpy(bad.data() + countAt, &count, 4);
    ExpectLoadFailure<CDrawObj>(bad, CArchiveException::endOfFile);
  }
  std::vector<uint8_t> other = fixture;
  // The schema follows the two-byte class tag, low byte first; 2000 is 0x07D0, so changing the low
  // byte is enough.
  other[2] = 0xD0;  // schema 2000
  ExpectLoadFailure<CDrawObj>(other, CArchiveException::badSchema);

  std::vector<uint8_t> nan = fixture;
  const uint8_t notANumber[] = {0x00, 0x00, 0xC0, 0x7F};
  // Skips the count (4), the first point (8) and the second point's x (4).
  std::memcpy(nan.data() + countAt + 4 + 8 + 4, notANumber, 4);  // y of the second point
  auto read = LoadObject<CDrawObj>(nan);
  ASSERT_TRUE(read);
  // The load succeeds with 0 in place of the non-number: the second corner, stored as (0, 100),
  // comes back as (0, 0).
  EXPECT_EQ(read->Points()[1], (CFloatPoint{0, 0}));
}

}  // namespace
