/*
 * Sends button and move messages to CInnerSelectTool over a container with two children, and
 * checks the selection, the child rectangles and the cursor clip afterwards. What lies under the
 * press decides the gesture: a handle of a selected child sizes it, a child is selected and moved,
 * and empty space starts a rubber band. The document's protect mode and the container's lock
 * restrict what a gesture may change.
 */
#include <gtest/gtest.h>

#include "model/InnerSelectTool.h"
#include "tests/model/ObjectTestView.h"

namespace {

constexpr UINT kLeft = 0x0001;
constexpr UINT kShift = 0x0004;

// A container that finds its children by their rectangles, as bands do.
class CContainer : public CBasicObj {
 public:
  using CBasicObj::CBasicObj;
  CBasicObj* ChildAt(CViewServices*, CPoint point) override {
    // Where children overlap, the first in the list is found.
    for (const auto& child : Children())
      if (child->GetRect().PtInRect(point)) return child.get();
    return nullptr;
  }
};

class InnerSelectToolTest : public testing::Test {
 protected:
  void SetUp() override {
    // At 254 dpi and zoom 100 one unit is one pixel, so the expected rectangles are free of
    // rounding.
    m_view.SetResolution(254, 254);
    auto a = std::make_unique<CBasicObj>(CRect(10, 10, 60, 40));
    auto b = std::make_unique<CBasicObj>(CRect(200, 100, 260, 150));
    // AddChild takes the ownership away below; the plain pointers stay usable as long as the
    // container holds the children.
    m_a = a.get();
    m_b = b.get();
    m_container.AddChild(std::move(a));
    m_container.AddChild(std::move(b));
  }
  // Points count from the container's own corner: (20, 20) hits the first child although the
  // container lies at (1000, 1000).
  void Drag(CPoint from, CPoint to, UINT flags = kLeft) {
    m_tool.OnLButtonDown(&m_view, flags, from);
    m_tool.OnMouseMove(&m_view, flags, to);
    m_tool.OnLButtonUp(&m_view, flags, to);
  }
  CObjectTestView m_view;
  CContainer m_container{CRect(1000, 1000, 1400, 1300)};
  CBasicObj* m_a = nullptr;
  CBasicObj* m_b = nullptr;
  // Bound to m_container, so it must be declared after it.
  CInnerSelectTool m_tool{m_container};
};

TEST_F(InnerSelectToolTest, RubberBandSelectsTheChildrenItMeets) {
  // Drawn from right to left, the band covers x 150 to 300 and y 5 to 120. It meets only part of
  // the second child, which is enough, and the first ends at x 60.
  Drag(CPoint(300, 5), CPoint(150, 120));
  EXPECT_EQ(m_container.ChildSelection(), std::vector<CBasicObj*>{m_b});
  EXPECT_EQ(m_tool.GetMode(), CInnerSelectTool::kRubberBand);
  EXPECT_FALSE(m_view.HasCapture());
  // A band drawn past the container's edge ends at the edge.
  Drag(CPoint(1, 1), CPoint(-500, -500));
  // Held at the corner, the band reaches from (0, 0) to (1, 1) and meets no child, so the earlier
  // selection is dropped.
  EXPECT_TRUE(m_container.ChildSelection().empty());
}

TEST_F(InnerSelectToolTest, PressOnAChildSelectsAndMovesItInsideTheContainer) {
  Drag(CPoint(20, 20), CPoint(120, 60));
  EXPECT_EQ(m_container.ChildSelection(), std::vector<CBasicObj*>{m_a});
  // Moved by the drag's (100, 40).
  EXPECT_EQ(m_a->GetRect(), CRect(110, 50, 160, 80));
  // Dragged far out, the point stays inside the container.
  Drag(CPoint(120, 60), CPoint(5000, 60));
  // The point stops at the container's width, 400, so the child moves by 400 - 120 = 280, from 110
  // to 390. Only the point is held inside: the child's right edge, 440, goes past the container.
  EXPECT_EQ(m_a->GetRect(), CRect(390, 50, 440, 80));

  // Shift and a double click take the child out of the selection.
  m_tool.OnLButtonDblClk(&m_view, kShift, CPoint(400, 60));
  EXPECT_TRUE(m_container.ChildSelection().empty());
}

TEST_F(InnerSelectToolTest, HandleSizesUnlessTheDocumentIsProtected) {
  m_container.SelectChild(&m_view, m_b, 0);
  bool shown = false;
  const CPoint corner = m_b->GetHandlePoint(&m_view, CBasicObj::kHandleBottomRight, shown);
  ASSERT_TRUE(shown);
  m_view.document.m_nProtectMode = kProtectFormFill;
  m_tool.OnLButtonDown(&m_view, kLeft, corner);
  EXPECT_NE(m_tool.GetMode(), CInnerSelectTool::kSize);
  m_tool.OnLButtonUp(&m_view, kLeft, corner);
  m_view.document.m_nProtectMode = kProtectNone;
  // The press under protection may have changed the selection, so the child is selected again
  // before its handle is tried.
  m_container.SelectChild(&m_view, m_b, 0);
  m_tool.OnLButtonDown(&m_view, kLeft, corner);
  EXPECT_EQ(m_tool.GetMode(), CInnerSelectTool::kSize);
  m_tool.OnLButtonUp(&m_view, kLeft, CPoint(300, 200));
  // Only the right and bottom edges follow the corner.
  EXPECT_EQ(m_b->GetRect(), CRect(200, 100, 300, 200));
}

}  // namespace

namespace {

TEST_F(InnerSelectToolTest, CtrlCopiesUnlessTheDocumentIsProtectedOrTheContainerLocked) {
  constexpr UINT kCtrl = 0x0008;
  struct Case {
    int protectMode;
    int lock;
    int children;
  } cases[] = {{0, 0, 3}, {kProtectFormFill, 0, 2}, {0, 1, 2}};
  for (const Case& c : cases) {
    // A container for each case, so a copy made in one does not count in the next.
    CContainer container{CRect(1000, 1000, 1400, 1300)};
    container.AddChild(std::make_unique<CBasicObj>(CRect(10, 10, 60, 40)));
    container.AddChild(std::make_unique<CBasicObj>(CRect(200, 100, 260, 150)));
    container.SetLock(c.lock);
    m_view.document.m_nProtectMode = c.protectMode;
    CInnerSelectTool tool{container};
    // Press and release on the same point already copy; no move is needed.
    tool.OnLButtonDown(&m_view, kLeft | kCtrl, CPoint(20, 20));
    tool.OnLButtonUp(&m_view, kCtrl, CPoint(20, 20));
    EXPECT_EQ(container.GetChildCount(), c.children) << c.protectMode << " " << c.lock;
  }
}

TEST_F(InnerSelectToolTest, TheMouseIsHeldInsideTheContainerWhileTheButtonIsDown) {
  m_tool.OnLButtonDown(&m_view, kLeft, CPoint(300, 5));
  CRect clip;
  ASSERT_TRUE(m_view.GetClipCursor(&clip));
  CRect inside = m_container.RectToClient(&m_view, CRect(0, 0, 400, 300));
  // The clip leaves out the container's left and top edge by one pixel, and is kept in screen
  // coordinates.
  ++inside.left;
  ++inside.top;
  EXPECT_EQ(clip, m_view.ClientToScreenRect(inside));
  m_tool.OnLButtonUp(&m_view, 0, CPoint(300, 5));
  EXPECT_FALSE(m_view.GetClipCursor(nullptr));
}

}  // namespace
