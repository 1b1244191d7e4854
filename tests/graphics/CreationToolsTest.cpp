/*
 * Plays mouse presses, moves and releases into the creation tools on a page in a test view, then
 * checks the object left on the page, the selection, the undo count and the current tool. Tools
 * are looked up by kind number with CDrawTool::FindTool and outlive a test, and the pending kind,
 * select mode and drag handle are static, so the fixture clears tool state when it goes. Most
 * creations run press, moves, release; polylines gather clicks until a double click or a press on
 * their first point.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "graphics/ArrowLine.h"
#include "graphics/Button.h"
#include "graphics/Circle.h"
#include "graphics/DrawRect.h"
#include "graphics/DrawingTools.h"
#include "graphics/OutCirPoly.h"
#include "graphics/PolyLine.h"
#include "graphics/PolyLineTool.h"
#include "graphics/RectTool.h"
#include "graphics/SelectTool.h"
#include "model/Alignment.h"
#include "model/TablePage.h"
#include "tests/model/ObjectTestView.h"
#include "text/TextFrame.h"

namespace {

constexpr UINT kLeftButton = 1;

// A page in a view, with the tools the composition registered.
struct SToolFixture {
  SToolFixture() { view.SetCurrentPage(&page, 0); }
  // The tools outlive the page: none may keep what it drew on it.
  ~SToolFixture() {
    // This body runs before page and view are destroyed, so a tool can still reach a half-drawn
    // object while it resets. Kinds without a tool, such as 5, give null and are skipped.
    for (int kind = CDrawTool::kLineTool; kind <= CDrawTool::kPyramidTool; ++kind)
      if (CDrawTool* tool = CDrawTool::FindTool(kind)) {
        tool->ResetState();
        tool->Deactivate();
      }
    CDrawTool::s_nSelectMode = CDrawTool::kSelectNone;
  }
  // Chosen as the tool commands choose it: the pending kind is set.
  CDrawTool* Tool(int kind) const {
    // A finished creation sets the kind back to 0, so it has to be set again for the next one.
    CDrawTool::s_nKind = kind;
    return CDrawTool::FindTool(kind);
  }

  CObjectTestView view;
  // Declared after view because it takes the address of view.document; members go in reverse
  // order, so the page is destroyed while the document still exists.
  CTablePage page{&view.document, CRect(0, 0, 2100, 2970)};
  CDrawTool* select = CDrawTool::FindTool(CDrawTool::kSelectTool);
};

TEST(CreationTools, ALineDragMakesOneSelectedArrowLine) {
  SToolFixture f;
  CDrawTool* line = f.Tool(1);
  ASSERT_NE(line, nullptr);
  f.view.SetCurrentTool(line);
  line->OnLButtonDown(&f.view, kLeftButton, {100, 100});
  line->OnMouseMove(&f.view, kLeftButton, {250, 200});
  line->OnMouseMove(&f.view, kLeftButton, {400, 300});
  line->OnLButtonUp(&f.view, 0, {400, 300});
  ASSERT_EQ(int(f.page.Objects().size()), 1);
  auto* made = DynamicDowncast<CArrowLine>(f.page.Objects()[0].get());
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->GetRect(), CRect(100, 100, 400, 300));
  EXPECT_EQ(made->GetStartArrow(), kMarkNone);
  EXPECT_EQ(f.view.Selection(), std::vector<CBasicObj*>{made});
  EXPECT_EQ(f.view.UndoManager().GetUndoCount(), 1);
  EXPECT_EQ(f.view.GetCurrentTool(), f.select);
  EXPECT_EQ(CDrawTool::s_nKind, 0);
}

// The selection tool carries the drag by the new object's bottom-right
// handle: a rectangle, a text box, a button and a text circle are sized at the
// release, one record each.
TEST(CreationTools, TheSelectionToolSizesTheNewObjectByItsCorner) {
  struct SCase {
    int kind;
    CRect sized;
  };
  // The text circle keeps its round shape: the longer side gives its size.
  for (const auto& [kind, sized] : {SCase{2, CRect(100, 100, 400, 300)}, SCase{8, CRect(100, 100, 400, 300)},
                                    SCase{10, CRect(100, 100, 400, 300)}, SCase{12, CRect(100, 100, 400, 400)}}) {
    SToolFixture f;
    CDrawTool* tool = f.Tool(kind);
    f.view.SetCurrentTool(tool);
    tool->OnLButtonDown(&f.view, kLeftButton, {100, 100});
    EXPECT_EQ(CSelectTool::s_nDragHandle, CBasicObj::kHandleBottomRight);
    EXPECT_EQ(CDrawTool::s_nSelectMode, CDrawTool::kSelectSize);
    tool->OnMouseMove(&f.view, kLeftButton, {250, 200});
    // The move reaches the selection tool, which notes the point; the rectangle stays empty until
    // the release.
    EXPECT_EQ(CSelectTool::s_ptPrev, CPoint(250, 200));
    EXPECT_EQ(f.view.GetCurrentTool(), tool) << "the creation tool stays current while dragging";
    EXPECT_EQ(f.page.Objects()[0]->GetRect(), CRect(100, 100, 100, 100)) << "sized only at the release";
    // The drag spans 300 by 200. Kind 12 takes the longer side for both, so its box ends at (400,
    // 400) instead of (400, 300).
    tool->OnLButtonUp(&f.view, 0, {400, 300});
    ASSERT_EQ(int(f.page.Objects().size()), 1);
    CBasicObj* made = f.page.Objects()[0].get();
    EXPECT_EQ(made->GetRect(), sized) << kind;
    EXPECT_EQ(f.view.UndoManager().GetUndoCount(), 1) << "no resize recorded for the creation of " << kind;
    EXPECT_EQ(f.view.GetCurrentTool(), f.select);
    if (kind == 10) {
      ASSERT_NE(DynamicDowncast<TButton>(made), nullptr);
      EXPECT_EQ(made->GetAlignment(), kAlignCentre);
      EXPECT_EQ(made->GetLineSpace(), TButton::kCaptionLineSpace);
    }
  }
}

// The press already puts an object on the page; a release at the same point takes it off again,
// with no undo record and the selection tool current.
TEST(CreationTools, AClickWithoutMovementLeavesNothing) {
  SToolFixture f;
  CDrawTool* rect = f.Tool(2);
  rect->OnLButtonDown(&f.view, kLeftButton, {100, 100});
  EXPECT_EQ(int(f.page.Objects().size()), 1);
  rect->OnLButtonUp(&f.view, 0, {100, 100});
  EXPECT_EQ(int(f.page.Objects().size()), 0);
  EXPECT_TRUE(f.view.Selection().empty());
  EXPECT_EQ(f.view.UndoManager().GetUndoCount(), 0);
  EXPECT_EQ(f.view.GetCurrentTool(), f.select);
}

TEST(CreationTools, EachKindMakesItsObject) {
  CObjectTestView view;
  // Static and read when a polygon is made, so it is set back to kDefaultToolSides further down
  // for later tests.
  COutCirPoly::s_nToolSides = 7;
  struct Case {
    int kind;
    int shape;  // -1: not a CDrawRect
  };
  const Case shapes[] = {{3, CDrawRect::kRoundRect}, {4, CDrawRect::kEllipse}, {17, CDrawRect::kCross},
                         {19, CDrawRect::kFourPointStar}, {23, CDrawRect::kPyramid}};
  for (const Case& c : shapes) {
    auto obj = CRectTool::MakeObject(&view, c.kind, {50, 60});
    auto* shape = DynamicDowncast<CDrawRect>(obj.get());
    ASSERT_NE(shape, nullptr) << c.kind;
    EXPECT_EQ(shape->GetShape(), c.shape) << c.kind;
    EXPECT_EQ(shape->GetRect(), CRect(50, 60, 50, 60));
  }
  auto polygon = CRectTool::MakeObject(&view, 16, {50, 60});
  ASSERT_TRUE(DynamicDowncast<COutCirPoly>(polygon.get()));
  EXPECT_EQ(DynamicDowncast<COutCirPoly>(polygon.get())->GetSides(), 7);
  // The polygon starts one unit out on each side of (50, 60), unlike the shapes above, whose box
  // starts empty.
  EXPECT_EQ(polygon->GetRect(), CRect(49, 59, 51, 61));
  COutCirPoly::s_nToolSides = COutCirPoly::kDefaultToolSides;
  EXPECT_TRUE(DynamicDowncast<CCircle>(CRectTool::MakeObject(&view, 11, {0, 0}).get()));
  auto textCircle = CRectTool::MakeObject(&view, 12, {0, 0});
  ASSERT_TRUE(DynamicDowncast<CTextFrame>(textCircle.get()));
  EXPECT_EQ(DynamicDowncast<CTextFrame>(textCircle.get())->GetFrameShape(), CTextFrame::kShapeCircle);
  EXPECT_EQ(CRectTool::MakeObject(&view, 5, {0, 0}), nullptr);
}

TEST(CreationTools, RegisteredInKindOrderWithoutKindFive) {
  EXPECT_EQ(CDrawTool::FindTool(5), nullptr);
  EXPECT_TRUE(dynamic_cast<CSelectTool*>(CDrawTool::FindTool(0)));
  for (const int kind : {1, 2, 3, 4, 8, 10, 11, 12, 16, 17, 23})
    EXPECT_TRUE(dynamic_cast<CRectTool*>(CDrawTool::FindTool(kind))) << kind;
  for (const int kind : {13, 14, 15}) EXPECT_TRUE(dynamic_cast<CPolyLineTool*>(CDrawTool::FindTool(kind))) << kind;
  std::vector<int> order;
  // Kind 10 stands straight after 2 in this list, and the selection tool's kind 0 is not in it.
  for (const auto& tool : MakeDrawingTools()) order.push_back(tool->m_nKind);
  EXPECT_EQ(order, (std::vector<int>{1, 2, 10, 3, 4, 8, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23}));
}

TEST(CreationTools, PolylinesEndByDoubleClickOrOnTheirFirstPoint) {
  struct Case {
    std::vector<CPoint> clicks;  // the last one is the double click's press
    int points;
  };
  // Three clicks and the double click keep the three clicked points, with none added for the
  // double click. One click and a double click on the same spot still give a polyline of two
  // points.
  const Case cases[] = {{{{100, 100}, {300, 100}, {300, 300}}, 3}, {{{100, 100}}, 2}};
  for (const Case& c : cases) {
    SToolFixture f;
    auto* tool = dynamic_cast<CPolyLineTool*>(f.Tool(13));
    for (const CPoint p : c.clicks) {
      tool->OnMouseMove(&f.view, 0, p);
      tool->OnLButtonDown(&f.view, kLeftButton, p);
      tool->OnLButtonUp(&f.view, 0, p);
    }
    tool->OnLButtonDblClk(&f.view, kLeftButton, c.clicks.back());
    ASSERT_EQ(int(f.page.Objects().size()), 1);
    auto* poly = DynamicDowncast<CPolyLine>(f.page.Objects()[0].get());
    ASSERT_NE(poly, nullptr);
    EXPECT_EQ(poly->GetPointCount(), c.points);
    EXPECT_EQ(poly->GetPoint(0), CPoint(100, 100));
    EXPECT_EQ(CSelectTool::s_nDragHandle, c.points) << "the handle of the last point";
    EXPECT_EQ(f.view.UndoManager().GetUndoCount(), 1);
    // The page owns the finished object, so the tool must let go of its pointer.
    EXPECT_EQ(tool->m_pPolyLine, nullptr);
    EXPECT_EQ(f.view.GetCurrentTool(), f.select);
  }

  SToolFixture f;
  auto* polygon = dynamic_cast<CPolyLineTool*>(f.Tool(14));
  for (const CPoint p : {CPoint(100, 100), CPoint(300, 100), CPoint(300, 300)}) {
    polygon->OnMouseMove(&f.view, 0, p);
    polygon->OnLButtonDown(&f.view, kLeftButton, p);
  }
  // Back on the first point, the press closes the polygon: three clicked points and the one
  // following the mouse make four, and the last is dropped.
  polygon->OnMouseMove(&f.view, 0, {100, 100});
  polygon->OnLButtonDown(&f.view, kLeftButton, {100, 100});
  auto* closed = DynamicDowncast<CPolyLine>(f.page.Objects()[0].get());
  ASSERT_NE(closed, nullptr);
  EXPECT_EQ(closed->GetVariant(), CPolyLine::kPolygon);
  EXPECT_EQ(closed->GetPointCount(), 3) << "the following point goes";

  // The second press on the first point ends the line with a single real point, so the object is
  // removed and no undo step is recorded.
  SToolFixture g;
  auto* lines = g.Tool(13);
  lines->OnLButtonDown(&g.view, kLeftButton, {100, 100});
  lines->OnMouseMove(&g.view, kLeftButton, {100, 100});
  lines->OnLButtonDown(&g.view, kLeftButton, {100, 100});
  EXPECT_EQ(int(g.page.Objects().size()), 0) << "fewer than two points are deleted";
  EXPECT_EQ(g.view.UndoManager().GetUndoCount(), 0);
}

}  // namespace
