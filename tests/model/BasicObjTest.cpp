/*
 * Checks the base document object without its drawing: the stored record, geometry and handles,
 * moving and resizing under locks and protection, repaint requests, child objects, XML import and
 * the property sheet. The tests work on a CObjectTestView, which notes the repaint, rewrap and
 * undo requests it gets, so a change is judged by its effect on the object and by what it asked of
 * the view. Child coordinates are relative to the parent, and lengths are tenths of a millimetre.
 * Several setters leave or accept reversed rectangles, and the tests fix where these are put in
 * order.
 */
#include <gtest/gtest.h>

#include <type_traits>

#include "base/XmlDocument.h"
#include "model/BasicObj.h"
#include "model/WorkForm.h"
#include "platform/Archive.h"
#include "platform/Gb2312.h"
#include "tests/model/FakeDocumentUi.h"
#include "tests/model/ObjectTestView.h"
#include "tests/support/HexFixture.h"

namespace {

// Writes the object with its class framing, from which ReadOwned can create it again; Serialize
// alone gives the bare fields counted in the first test.
std::vector<uint8_t> Store(const CObject& obj) {
  CArchive ar(CArchive::store);
  ar.WriteObject(&obj);
  return ar.TakeBytes();
}

CRect RectOf(const CBasicObj& obj) { return obj.GetRect(); }

// ---- record ----

TEST(BasicObj, NewObjectDefaultsAndItsTwentyFourByteRecord) {
  CBasicObj obj;
  EXPECT_EQ(obj.GetRect(), CRect(0, 0, 0, 0));
  EXPECT_EQ(obj.IsAboveText(), 1);
  // 25 units are 2.5 mm, left and right, with nothing above or below.
  EXPECT_EQ(obj.GetWrapMargins(), CRect(25, 0, 25, 0));
  EXPECT_EQ(obj.GetLock(), 0);
  EXPECT_EQ(obj.IsNoPrint(), 0);
  CArchive ar(CArchive::store);
  obj.Serialize(ar);
  EXPECT_EQ(ar.Bytes().size(), 24u);
}

TEST(BasicObj, RecordMatchesFixtureAndRoundTrips) {
  const std::vector<uint8_t> fixture = LoadHexFixture("objects/basic-obj.hex");
  CBasicObj obj(CRect(10, 20, 30, 40));
  // Lock and print flag are set away from their defaults, so a field missing from the record would
  // be noticed when it is read back.
  obj.SetLock(2);
  obj.SetNoPrint(1);
  EXPECT_EQ(Store(obj), fixture);

  CArchive in(fixture);
  std::unique_ptr<CBasicObj> read = in.ReadOwned<CBasicObj>();
  ASSERT_TRUE(read);
  EXPECT_EQ(read->GetRect(), CRect(10, 20, 30, 40));
  EXPECT_EQ(read->GetLock(), 2);
  EXPECT_EQ(read->IsNoPrint(), 1);
  // The read has to use up the whole record, or the next object in an archive would start at the
  // wrong byte.
  EXPECT_EQ(in.BytesRemaining(), 0u);
}

TEST(BasicObj, TruncatedRecordFailsCleanly) {
  const std::vector<uint8_t> fixture = LoadHexFixture("objects/basic-obj.hex");
  // The cuts fall inside the class framing as well as inside the fields, and 0 covers the empty
  // archive.
  for (size_t n = 0; n < fixture.size(); ++n) {
    std::vector<uint8_t> cut(fixture.begin(), fixture.begin() + long(n));
    CArchive in(cut);
    EXPECT_THROW(in.ReadOwned<CBasicObj>(), CArchiveException) << n << " bytes";
  }
}

// ---- geometry ----

TEST(BasicObj, SettersNormaliseAndTheDirectSetterDoesNot) {
  // Each apply starts from (10, 20, 30, 40). MoveRight(-30) takes the right edge from 30 to 0,
  // past the left edge at 10, and the two are swapped to 0 and 10. SetRectDirect is the one that
  // keeps reversed edges, so whoever calls it has to see to the order afterwards, as OnSizeChanged
  // does.
  struct Case {
    const char* what;
    void (*apply)(CBasicObj&);
    CRect expected;
  } cases[] = {
      {"SetRect swaps", [](CBasicObj& o) { o.SetRect(30, 40, 10, 20); }, {10, 20, 30, 40}},
      {"SetRectDirect keeps", [](CBasicObj& o) { o.SetRectDirect(30, 40, 10, 20); }, {30, 40, 10, 20}},
      {"size change normalises",
       [](CBasicObj& o) {
         o.SetRectDirect(30, 40, 10, 20);
         o.OnSizeChanged(nullptr, CRect());
       },
       {10, 20, 30, 40}},
      {"SetLeft past the right", [](CBasicObj& o) { o.SetLeft(50); }, {30, 20, 50, 40}},
      {"SetBottom above the top", [](CBasicObj& o) { o.SetBottom(0); }, {10, 0, 30, 20}},
      {"MoveRight past the left", [](CBasicObj& o) { o.MoveRight(-30); }, {0, 20, 10, 40}},
      {"MoveTop", [](CBasicObj& o) { o.MoveTop(5); }, {10, 25, 30, 40}},
      {"OffsetBy", [](CBasicObj& o) { o.OffsetBy(-10, 5); }, {0, 25, 20, 45}},
  };
  for (const Case& c : cases) {
    CBasicObj obj(CRect(10, 20, 30, 40));
    c.apply(obj);
    EXPECT_EQ(RectOf(obj), c.expected) << c.what;
  }
  CBasicObj obj(CRect(-5, 0, 10, 7));
  EXPECT_EQ(obj.GetCenter(), CPoint(2, 3));  // truncating towards zero
  EXPECT_EQ(obj.GetSize(), CSize(15, 7));
  obj.SetWrapMargins(CRect(1, 2, 3, 4));
  // The margins push the edges outwards: -5 - 1, 0 - 2, 10 + 3 and 7 + 4.
  EXPECT_EQ(obj.GetWrapRect(), CRect(-6, -2, 13, 11));
}

TEST(BasicObj, LockTwoIsStickyUntilMinusTwo) {
  struct Case {
    std::vector<int> calls;
    int expected;
  } cases[] = {
      {{1}, 1}, {{1, 0}, 0}, {{2, 0}, 2}, {{2, 1}, 2}, {{2, -1}, 2}, {{2, -2}, 0}, {{1, -2}, 0}, {{0, 2, -2, 1}, 1},
  };
  for (const Case& c : cases) {
    CBasicObj obj;
    // The argument works as a command and is not simply stored: 2 holds against 0, 1 and -1, and
    // -2 resets the lock to 0. In the last row 0, 2, -2, 1 ends at 1, so after the release the
    // ordinary values work again.
    for (int v : c.calls) obj.SetLock(v);
    EXPECT_EQ(obj.GetLock(), c.expected);
  }
}

TEST(BasicObj, CloneKeepsTheStoredAndLayerFieldsOnly) {
  CBasicObj parent(CRect(0, 0, 500, 500));
  CBasicObj* child = AddNewChild(parent, CRect(10, 20, 30, 40));
  child->SetLock(2);
  child->SetNoPrint(1);
  child->SetBelowText();
  child->SetWrapType(2);
  child->SetWrapMargins(CRect(1, 2, 3, 4));
  child->SetPageIndex(3);
  child->AddChild(std::make_unique<CBasicObj>(CRect(1, 1, 2, 2)));

  // The copy stands alone, without parent or children and on page 0, so the caller has to place
  // it. The sticky lock does come along, which is why duplicated children need an unlocking step
  // of their own.
  std::unique_ptr<CBasicObj> copy = child->Clone();
  EXPECT_EQ(copy->GetRuntimeClass(), RUNTIME_CLASS(CBasicObj));
  EXPECT_EQ(copy->GetRect(), CRect(10, 20, 30, 40));
  EXPECT_EQ(copy->GetLock(), 2);
  EXPECT_EQ(copy->IsNoPrint(), 1);
  EXPECT_EQ(copy->IsAboveText(), 0);
  EXPECT_EQ(copy->GetWrapType(), 2);
  EXPECT_EQ(copy->GetWrapMargins(), CRect(1, 2, 3, 4));
  EXPECT_EQ(copy->GetParent(), nullptr);
  EXPECT_EQ(copy->GetPageIndex(), 0);
  EXPECT_EQ(copy->GetChildCount(), 0);
}

// ---- handles ----

TEST(BasicObj, HandlePointsAroundTheRectangle) {
  CObjectTestView view;
  CBasicObj obj(CRect(100, 100, 301, 201));
  // Handles run anticlockwise on screen from the top left: 1, 3, 5 and 7 are the corners, 2, 4, 6
  // and 8 the middles of the sides. Middles are truncated, so (100 + 301) / 2 gives 200.
  const CPoint expected[] = {{100, 100}, {100, 150}, {100, 201}, {200, 201},
                             {301, 201}, {301, 150}, {301, 100}, {200, 100}};
  for (int h = 1; h <= 8; ++h) {
    bool visible = false;
    EXPECT_EQ(obj.GetHandlePoint(&view, h, visible), expected[h - 1]) << h;
    EXPECT_TRUE(visible) << h;
  }
  for (int h : {0, 9, 10, 11, 12, 2000}) {
    // Starts as true so that the call itself has to clear it. 10 is among these numbers because a
    // plain CBasicObj has no rotation handle, while CTurningObj does.
    bool visible = true;
    EXPECT_EQ(obj.GetHandlePoint(&view, h, visible), CPoint(0, 0)) << h;
    EXPECT_FALSE(visible) << h;
    EXPECT_TRUE(obj.GetHandleRect(&view, h).IsRectNull()) << h;
  }
}

TEST(BasicObj, RotationHandleFollowsTheAngleFormula) {
  // Radius: three quarters of half the width, 75 for a width of 200.
  struct Case {
    int angle;
    CPoint expected;
  } cases[] = {
      {0, {274, 149}},     // 89 degrees: right of the centre
      {90, {199, 76}},     // 359 degrees: above it
      {-300, {236, 85}},   // a negative sum keeps its sign in the remainder: 389 degrees
      {3600, {274, 149}},  // a whole turn
  };
  CObjectTestView view;
  for (const Case& c : cases) {
    // With degrees counted clockwise from straight up, the offsets from the centre (200, 150) are
    // 75 * sin and -75 * cos, truncated towards zero. At 89 degrees 74.99 and -1.31 become 74 and
    // -1, which gives (274, 149).
    CTurningObj obj(CRect(100, 100, 300, 200));
    obj.m_nAngle = c.angle;
    bool visible = false;
    EXPECT_EQ(obj.GetHandlePoint(&view, CBasicObj::kRotateHandle, visible), c.expected) << c.angle;
    EXPECT_TRUE(visible);
  }
}

TEST(BasicObj, HitSquaresExcludeTheirRightAndBottomEdges) {
  CObjectTestView view;  // 3 pixels are 8 units
  CBasicObj obj(CRect(100, 100, 300, 200));
  // 3 * 254 / 96 is 7.9, rounded to 8, so the square around (100, 100) runs from 92 up to but not
  // including 108.
  EXPECT_EQ(obj.GetHandleRect(&view, 1), CRect(92, 92, 108, 108));
  struct Case {
    CPoint point;
    int handle;
  } cases[] = {
      {{92, 92}, 1},   {{107, 107}, 1}, {{108, 100}, 0}, {{100, 108}, 0}, {{91, 100}, 0},
      {{300, 200}, 5}, {{200, 192}, 4}, {{200, 150}, 0}, {{307, 150}, 6}, {{308, 150}, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(obj.HitTest(&view, c.point, 1), c.handle) << c.point.x << "," << c.point.y;

  // Overlapping squares: the lowest handle number wins.
  CBasicObj tiny(CRect(0, 0, 4, 4));
  EXPECT_EQ(tiny.HitTest(&view, CPoint(2, 2), 1), 1);
  // Without the handle flag the answer is whether the point is on the object.
  EXPECT_EQ(obj.HitTest(&view, CPoint(200, 150), 0), 1);
  // The object leaves out its right edge in the same way as the squares do: 200 is a hit and 300
  // is not.
  EXPECT_EQ(obj.HitTest(&view, CPoint(300, 150), 0), 0);
}

TEST(BasicObj, CursorsByHandle) {
  CBasicObj obj;
  // Opposite handles share a cursor. The numbers 0 and 9 get the same arrow as handle 1, so the
  // cursor does not tell whether a handle was hit at all.
  struct Case {
    int handle;
    CCursorId cursor;
  } cases[] = {
      {1, CCursorId::System(IDC_SIZENWSE)},  {5, CCursorId::System(IDC_SIZENWSE)},
      {2, CCursorId::System(IDC_SIZEWE)},    {6, CCursorId::System(IDC_SIZEWE)},
      {3, CCursorId::System(IDC_SIZENESW)},  {7, CCursorId::System(IDC_SIZENESW)},
      {4, CCursorId::System(IDC_SIZENS)},    {8, CCursorId::System(IDC_SIZENS)},
      {10, CCursorId::Named("VEXEL_IDC_ROTATE")},
      {11, CCursorId::Named("VEXEL_IDC_MOVEOBJ_CURSOR")},
      {2000, CCursorId::Named("VEXEL_IDC_MOVEOBJ_CURSOR")},
      {0, CCursorId::System(IDC_SIZENWSE)},  {9, CCursorId::System(IDC_SIZENWSE)},
  };
  for (const Case& c : cases) EXPECT_EQ(obj.GetHandleCursor(c.handle), c.cursor) << c.handle;
}

TEST(BasicObj, IntersectionNeedsArea) {
  CBasicObj obj;
  obj.SetRectDirect(30, 40, 10, 20);  // reversed: compared normalised
  // An overlap of a single unit, 29 to 30 by 39 to 40, is enough.
  EXPECT_TRUE(obj.IntersectsRect(nullptr, CRect(29, 39, 30, 40)));
  EXPECT_FALSE(obj.IntersectsRect(nullptr, CRect(30, 20, 40, 40)));  // touches the right edge only
  // The argument may be reversed too; it is taken as (25, 25, 40, 40).
  EXPECT_TRUE(obj.IntersectsRect(nullptr, CRect(40, 40, 25, 25)));
}

// ---- moving, resizing, protection ----

TEST(BasicObj, MovesAndResizesAreRefusedByLockAndProtection) {
  // Lock 1 and lock 2 refuse alike. Form filling is the mode that separates the two actions:
  // moving is allowed and resizing is not.
  struct Case {
    int lock;
    int mode;
    bool moves;
    bool resizes;
  } cases[] = {
      {0, kProtectNone, true, true},       {1, kProtectNone, false, false},
      {2, kProtectNone, false, false},     {0, kProtectReadOnly, false, false},
      {0, kProtectFormFill, true, false},
  };
  for (const Case& c : cases) {
    CObjectTestView view;
    view.document.m_nProtectMode = c.mode;
    CBasicObj obj(CRect(100, 100, 300, 200));
    obj.SetLock(c.lock);
    obj.MoveBy(&view, 10, -5);
    EXPECT_EQ(obj.GetRect(), c.moves ? CRect(110, 95, 310, 195) : CRect(100, 100, 300, 200))
        << "lock " << c.lock << " mode " << c.mode;
    // The resize starts from where the move left the object, so the expected corner is built from
    // this copy and not from the first rectangle.
    const CRect before = obj.GetRect();
    obj.MoveHandleTo(5, CPoint(400, 400), &view);
    EXPECT_EQ(obj.GetRect(), c.resizes ? CRect(before.left, before.top, 400, 400) : before)
        << "lock " << c.lock << " mode " << c.mode;
    // A refused change must not mark the document; one accepted change out of the two is enough to
    // mark it.
    EXPECT_EQ(view.document.IsModified(), c.moves || c.resizes);
  }
}

TEST(BasicObj, ResizeByEachHandleStoresWhatItIsGiven) {
  // A corner takes both coordinates of the point and a middle just one: handle 2 moves the left
  // edge to 50 and ignores the 60. Handles 9 and 11 act like handle 1.
  struct Case {
    int handle;
    CPoint point;
    CRect expected;
  } cases[] = {
      {1, {50, 60}, {50, 60, 300, 200}},   {2, {50, 60}, {50, 100, 300, 200}},
      {3, {50, 250}, {50, 100, 300, 250}}, {4, {50, 250}, {100, 100, 300, 250}},
      {5, {350, 250}, {100, 100, 350, 250}}, {6, {350, 250}, {100, 100, 350, 200}},
      {7, {350, 50}, {100, 50, 350, 200}}, {8, {350, 50}, {100, 50, 300, 200}},
      {9, {50, 60}, {50, 60, 300, 200}},   {11, {50, 60}, {50, 60, 300, 200}},
      {1, {400, 300}, {400, 300, 300, 200}},  // past the opposite corner: inverted until reported
  };
  for (const Case& c : cases) {
    CObjectTestView view;
    CBasicObj obj(CRect(100, 100, 300, 200));
    obj.MoveHandleTo(c.handle, c.point, &view);
    EXPECT_EQ(obj.GetRect(), c.expected) << c.handle;
  }
  CObjectTestView view;
  CBasicObj obj(CRect(100, 100, 300, 200));
  obj.MoveHandleTo(1, CPoint(400, 300), &view);
  // MoveHandleTo leaves the rectangle inverted, at (400, 300, 300, 200), until this call swaps the
  // edges. Code that ends a drag has to make it before it relies on left lying before right.
  obj.OnSizeChanged(&view, CRect(100, 100, 300, 200));
  EXPECT_EQ(obj.GetRect(), CRect(300, 200, 400, 300));
}

TEST(BasicObj, RotationHandleSetsTheAngleAndKeepsTheRectangle) {
  CObjectTestView view;
  CTurningObj obj(CRect(100, 100, 300, 200));
  // The call is the same as for resizing, but handle 10 leads to the angle, so no edge may follow
  // the point.
  obj.MoveHandleTo(CBasicObj::kRotateHandle, CPoint(200, 50), &view);  // straight above the centre
  EXPECT_EQ(obj.m_nAngle, 910);
  EXPECT_EQ(obj.GetRect(), CRect(100, 100, 300, 200));
}

TEST(BasicObj, MovingAWrappingObjectRewrapsItsPage) {
  CObjectTestView view;
  view.document.NewDocument();
  CWorkForm* form = view.document.GetWorkForm(0);
  // The rewrap needs a page to name: NewDocument provides the form, and the view is told that it
  // is the current one.
  view.SetCurrentWorkForm(form);
  CBasicObj obj(CRect(100, 100, 300, 200));
  obj.MoveBy(&view, 1, 1);
  // A new object has no wrap type, so moving it leaves the text layout alone.
  EXPECT_TRUE(view.rewrapped.empty());
  obj.SetWrapType(1);
  obj.MoveBy(&view, 1, 1);
  // The two moves gave one request, as the wrap type is looked at when the object moves.
  ASSERT_EQ(view.rewrapped.size(), 1u);
  EXPECT_EQ(view.rewrapped[0], form->GetPage(0));
}

// ---- invalidation ----

TEST(BasicObj, InvalidationMarginOnlyWhileSelected) {
  // margin is the flag passed in and expectedInflate the result in pixels. 5 mm at 96 dpi is 18.9,
  // so 19; at a zoom of 25 that would be about 5, and the lower limit of 10 applies. Either the
  // selection or the flag is enough to add the margin.
  struct Case {
    int zoom;
    bool selected;
    int margin;
    int expectedInflate;
  } cases[] = {
      {100, false, 0, 0},
      {100, true, 0, 19},   // 5 mm at 96 dpi
      {100, false, 1, 19},  // asked for
      {25, true, 0, 10},    // never less than 10 pixels
  };
  for (const Case& c : cases) {
    CObjectTestView view;
    view.SetZoomState(0, c.zoom);
    CBasicObj obj(CRect(254, 254, 508, 508));
    if (c.selected) view.Select(&obj, false);
    view.InvalidateObject(&obj, c.margin);
    ASSERT_EQ(view.window.Invalidations().size(), 1u);
    // The conversion to pixels comes first and the margin is added after it, so the limit of 10
    // counts screen pixels at any zoom.
    const CRect px = view.RectToPixels(CRect(254, 254, 508, 508));
    CRect expected = px;
    expected.InflateRect(c.expectedInflate, c.expectedInflate);
    EXPECT_EQ(view.window.Invalidations()[0].rect, expected) << c.zoom << " " << c.selected;
    EXPECT_FALSE(view.window.Invalidations()[0].erase);
    EXPECT_TRUE(view.HasInvalidAreas());
  }
}

TEST(BasicObj, InvalidationFollowsTheParentChainAndTheLayout) {
  CObjectTestView view;
  view.SetLayoutOrigin(CPoint(7, 9));
  CBasicObj outer(CRect(254, 0, 1000, 1000));
  CBasicObj* inner = AddNewChild(outer, CRect(0, 254, 300, 300));
  CBasicObj* leaf = AddNewChild(*inner, CRect(0, 0, 254, 254));
  // The offsets add up along the chain: 254 + 0 + 0 across and 0 + 254 + 0 down. Pixel 96 plus the
  // origin (7, 9) then gives 103 and 105.
  leaf->Invalidate(&view, 0);
  // (254, 254) .. (508, 508) on the page: 96 .. 192 pixels, then the layout origin.
  ASSERT_EQ(view.window.Invalidations().size(), 1u);
  EXPECT_EQ(view.window.Invalidations()[0].rect, CRect(103, 105, 199, 201));

  // Without a window nothing is asked of it.
  CViewServices bare;
  bare.InvalidateObject(leaf, 1);
  // The view notes no pending area either, so nothing is left over to be painted later.
  EXPECT_FALSE(bare.HasInvalidAreas());
}

TEST(BasicObj, ChildrenAreRepaintedWhereTheyLie) {
  CObjectTestView view;
  CBasicObj box(CRect(254, 254, 2540, 2540));
  CBasicObj* child = AddNewChild(box, CRect(0, 0, 254, 254));
  box.SelectChild(&view, child, 0);
  box.DeselectChild(&view, child);  // the container repaints the child's place
  // A single request shows that selecting the child asked for no repaint and that deselecting it
  // did. The rectangle is the bare one, without the tracker margin.
  ASSERT_EQ(view.window.Invalidations().size(), 1u);
  EXPECT_EQ(view.window.Invalidations()[0].rect, CRect(96, 96, 192, 192));

  // Ending the edits of a cleared child selection repaints each child while it
  // is still selected, so that its tracker goes too.
  box.SelectChild(&view, child, 0);
  box.SelectChild(&view, nullptr, 0);
  ASSERT_EQ(view.window.Invalidations().size(), 2u);
  // Passing null with 0 clears the selection. The 19 pixels on each side are the margin of a
  // selected object, which tells that the request was made before the child left the selection.
  EXPECT_EQ(view.window.Invalidations()[1].rect, CRect(96 - 19, 96 - 19, 192 + 19, 192 + 19));
  EXPECT_TRUE(box.ChildSelection().empty());
}

// ---- children ----

// A duplicate child could only come from a second owner: AddChild takes no
// raw pointer, so none can be made.
static_assert(!std::is_invocable_v<decltype(&CBasicObj::AddChild), CBasicObj&, CBasicObj*, int>);

TEST(BasicObj, AddingChildrenPullsThemInside) {
  CBasicObj box(CRect(1000, 1000, 1100, 1050));  // 100 wide, 50 high
  EXPECT_FALSE(box.AddChild(nullptr));
  auto owned = std::make_unique<CBasicObj>(CRect(150, 60, 170, 80));
  // The raw pointer has to be taken before the move, since owned is empty afterwards and box is
  // then the owner.
  CBasicObj* child = owned.get();
  EXPECT_TRUE(box.AddChild(std::move(owned)));
  EXPECT_EQ(child->GetParent(), &box);
  // (150, 60) lies beyond the 100 by 50 box, so the child goes to (0, 0) and keeps its size of 20
  // by 20.
  EXPECT_EQ(child->GetRect(), CRect(0, 0, 20, 20));
  EXPECT_EQ(box.GetChildCount(), 1);

  CBasicObj* inside = AddNewChild(box, CRect(100, 50, 110, 60));  // on the edge: stays
  EXPECT_EQ(inside->GetRect(), CRect(100, 50, 110, 60));

  EXPECT_EQ(box.GetChild(0), child);
  // An index out of range gives null and an unknown child gives -1, so callers have to test the
  // result.
  EXPECT_EQ(box.GetChild(2), nullptr);
  EXPECT_EQ(box.GetChild(-1), nullptr);
  EXPECT_EQ(box.FindChild(inside), 1);
  CBasicObj stranger;
  EXPECT_EQ(box.FindChild(&stranger), -1);
}

TEST(BasicObj, RemovingChildrenHandsThemBackOrDestroysThem) {
  CObjectTestView view;
  CBasicObj box(CRect(0, 0, 100, 100));
  CBasicObj* a = AddNewChild(box, CRect(0, 0, 10, 10));
  CBasicObj* b = AddNewChild(box, CRect(10, 10, 20, 20));
  box.SelectChild(&view, a, 1);
  box.SelectChild(&view, b, 1);

  CBasicObj stranger;
  // Null here means that the object is not a child, while further down it means that the child was
  // destroyed. The return value alone does not tell these apart.
  EXPECT_EQ(box.RemoveChild(&view, &stranger, 0), nullptr);
  std::unique_ptr<CBasicObj> taken = box.RemoveChild(&view, a, 0);
  EXPECT_EQ(taken.get(), a);
  EXPECT_FALSE(box.IsChildSelected(a));  // no longer a child, so no longer selected
  // With 1 as the last argument the child is destroyed and not handed back, so b must not be used
  // from here on.
  EXPECT_EQ(box.RemoveChild(&view, b, 1), nullptr);
  EXPECT_EQ(box.GetChildCount(), 0);
  EXPECT_TRUE(box.ChildSelection().empty());

  box.AddChild(std::move(taken));
  // Ownership of the children moves into the vector, and they live as long as it does.
  std::vector<std::unique_ptr<CBasicObj>> all = box.RemoveAllChildren(0, 0);
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(all[0].get(), a);
}

TEST(BasicObj, DuplicatingLockedChildrenGivesUnlockedSelectedCopies) {
  CObjectTestView view;
  CBasicObj box(CRect(0, 0, 1000, 1000));
  CBasicObj* a = AddNewChild(box, CRect(10, 10, 50, 50));
  CBasicObj* b = AddNewChild(box, CRect(60, 60, 90, 90));
  a->SetLock(1);
  b->SetLock(2);  // even the sticky lock
  // The last argument decides how the selection changes: 0 replaces it and 1 adds to it.
  box.SelectChild(&view, a, 0);
  box.SelectChild(&view, b, 1);
  box.DuplicateSelChildren(&view);
  ASSERT_EQ(box.GetChildCount(), 4);
  // The copies are appended after the originals in the same order and take over the selection, so
  // they are found at 2 and 3.
  EXPECT_EQ(box.ChildSelection(), (std::vector<CBasicObj*>{box.GetChild(2), box.GetChild(3)}));
  // A copy lies exactly over its original; nothing shifts it aside.
  EXPECT_EQ(box.GetChild(2)->GetRect(), a->GetRect());
  EXPECT_EQ(box.GetChild(2)->GetLock(), 0);
  EXPECT_EQ(box.GetChild(3)->GetLock(), 0);
  EXPECT_EQ(box.GetChild(3)->GetParent(), &box);
  EXPECT_EQ(a->GetLock(), 1);
  EXPECT_TRUE(view.document.IsModified());
}

TEST(BasicObj, DeletingSelectedChildrenUnderEachProtectionMode) {
  // Without protection the lock does not save a child, and both go. Form filling leaves one child
  // but still empties the selection, while read-only leaves the children and the selection as they
  // were.
  struct Case {
    int mode;
    int childrenLeft;
    bool selectionEmpty;
  } cases[] = {{kProtectNone, 0, true}, {kProtectFormFill, 1, true}, {kProtectReadOnly, 2, false}};
  for (const Case& c : cases) {
    CObjectTestView view;
    view.document.m_nProtectMode = c.mode;
    CBasicObj box(CRect(0, 0, 100, 100));
    CBasicObj* locked = AddNewChild(box, CRect(0, 0, 10, 10));
    CBasicObj* free = AddNewChild(box, CRect(10, 10, 20, 20));
    locked->SetLock(1);
    box.SelectChild(&view, locked, 1);
    box.SelectChild(&view, free, 1);
    // Deleted children are handed to the caller, who owns them from then on; they are destroyed
    // with the vector unless they are moved out.
    std::vector<std::unique_ptr<CBasicObj>> removed = box.DeleteSelChildren(&view);
    EXPECT_EQ(box.GetChildCount(), c.childrenLeft) << c.mode;
    EXPECT_EQ(int(removed.size()), 2 - c.childrenLeft) << c.mode;
    EXPECT_EQ(box.ChildSelection().empty(), c.selectionEmpty) << c.mode;
  }
}

TEST(BasicObj, SelectingChildrenInARectangle) {
  CObjectTestView view;
  CBasicObj box(CRect(0, 0, 1000, 1000));
  CBasicObj* a = AddNewChild(box, CRect(0, 0, 10, 10));
  CBasicObj* b = AddNewChild(box, CRect(100, 100, 110, 110));
  CBasicObj* c = AddNewChild(box, CRect(200, 200, 210, 210));
  box.SelectChild(&view, a, 0);
  // The reversed rectangle is taken as 95 to 205. b lies inside it, and c at 200 to 210 counts
  // although it is only partly covered. The 1 adds them behind a, where the 0 in the next call
  // replaces the selection.
  box.SelectChildrenInRect(&view, CRect(205, 205, 95, 95), 1);
  EXPECT_EQ(box.ChildSelection(), (std::vector<CBasicObj*>{a, b, c}));
  box.SelectChildrenInRect(&view, CRect(95, 95, 105, 105), 0);
  EXPECT_EQ(box.ChildSelection(), (std::vector<CBasicObj*>{b}));
  EXPECT_EQ(box.GetSelChild(), b);
  box.DeselectChild(&view, b);
  EXPECT_TRUE(box.ChildSelection().empty());
  CBasicObj stranger;
  box.SelectChild(&view, &stranger, 1);  // not a child: refused
  EXPECT_TRUE(box.ChildSelection().empty());
}

// ---- status, base values, XML ----

TEST(BasicObj, StatusTextInMillimetres) {
  CBasicObj obj(CRect(100, 200, 350, 600));
  // 350 - 100 = 250 tenths of a millimetre show as 25.0. The object gives GB2312 text, which is
  // converted so that it can be compared with a UTF-8 literal.
  EXPECT_EQ(Gb2312ToUtf8(obj.GetStatusText()), "左上角:(10.0,20.0), 宽度: 25.0, 高度: 40.0 毫米");
}

TEST(BasicObj, BaseAnswersOfTheAttributeAndFillSlots) {
  CBasicObj obj;
  EXPECT_EQ(Gb2312ToUtf8(obj.GetFontName()), "宋体");
  EXPECT_EQ(obj.GetFontSize(), -9);
  EXPECT_EQ(obj.GetFontWeight(), 400);
  EXPECT_EQ(obj.GetCharScale(), 100);
  EXPECT_EQ(obj.GetUnderline(), -1);
  EXPECT_EQ(obj.GetBackColor(), 0xFFFFFFu);
  EXPECT_EQ(obj.GetHatchStyle(), 99);
  EXPECT_EQ(obj.GetHatchColor(), 0xFFFFFFu);
  EXPECT_EQ(obj.IsNoFill(), 1);
  EXPECT_FALSE(obj.CanFill());
  EXPECT_EQ(obj.GetLineStyle(0), 5);
  EXPECT_EQ(obj.GetLineWidth(0), 1);
  EXPECT_EQ(obj.GetHandleCount(), 11);
  EXPECT_GT(obj.GetFontHeight(), 0);
  // Ownership passes with the call even though the base keeps no image, so the caller must not use
  // the object afterwards.
  obj.SetFillImage(nullptr, std::make_unique<CBasicObj>());  // destroyed at once
  EXPECT_EQ(obj.GetFillImage(), nullptr);
}

// As the text and table imports call it: they step into their own element
// and hand over its "BasicObj" child as the current child.
TEST(BasicObj, ImportsTheCommonXmlElements) {
  CBasicObj obj(CRect(100, 100, 300, 200));
  CXmlDocument doc;
  // The spellings Roung and Printe are the element names that the import matches, so correcting
  // them here would break the test. Other is an element it does not know and passes over.
  ASSERT_TRUE(doc.ParseText("<TextObj><First/><BasicObj><LeftPos>500</LeftPos><TopPos>50</TopPos>"
                            "<ObjWidth>300</ObjWidth>"
                            "<ObjHeight>40</ObjHeight><AboveText>0</AboveText><RoundType>2</RoundType>"
                            "<LeftRoungMargin>1</LeftRoungMargin><TopRoungMargin>2</TopRoungMargin>"
                            "<RightRoungMargin>3</RightRoungMargin><BottomRoungMargin>4</BottomRoungMargin>"
                            "<Lock>1</Lock><NoPrinte>1</NoPrinte><Other>9</Other></BasicObj>"
                            "<ParagraphArray/></TextObj>"));
  ASSERT_TRUE(doc.FindChildElement());
  ASSERT_TRUE(doc.FindChildElement("BasicObj"));
  obj.ImportXml(doc);
  // The import has to leave the document at the level where it started, just behind BasicObj, or
  // the caller would not find ParagraphArray next.
  ASSERT_TRUE(doc.FindChildElement());  // the walk goes on after it
  EXPECT_EQ(doc.GetChildTagName(), "ParagraphArray");
  // The elements give a width and a height, not the far edges: 500 + 300 = 800 and 50 + 40 = 90.
  EXPECT_EQ(obj.GetRect(), CRect(500, 50, 800, 90));
  EXPECT_EQ(obj.IsAboveText(), 0);
  EXPECT_EQ(obj.GetWrapType(), 2);
  EXPECT_EQ(obj.GetWrapMargins(), CRect(1, 2, 3, 4));
  EXPECT_EQ(obj.GetLock(), 1);
  EXPECT_EQ(obj.IsNoPrint(), 1);
}

// ---- property sheet ----

// The sheet is the user interface's: the base asks for its one page by id,
// records the object for undo before the page writes it, and marks the
// document modified only when a flag changed.
TEST(BasicObj, PropertySheetAppliesItsPageThroughTheUserInterface) {
  CObjectTestView view;
  CBasicObj container(CRect(0, 0, 100, 100));
  CBasicObj* child = AddNewChild(container, CRect(0, 0, 10, 10));
  view.Select(&container, false);  // the view's selection is another object
  // The fake is not passed to ShowProperties, so constructing it is what installs it. It has to
  // stay alive until the last sheet has been shown.
  CFakeDocumentUi ui;
  // Two answers are queued, one for each ShowProperties call below, and both set the lock and the
  // print flag to 1.
  ui.sheetAnswers = {{true, ObjectPropertyPage::kOther, 1, 1}, {true, ObjectPropertyPage::kOther, 1, 1}};
  child->ShowProperties(&view);
  ASSERT_EQ(ui.sheets.size(), 1u);
  EXPECT_EQ(ui.sheets[0].captionId, 41539);
  EXPECT_EQ(ui.sheets[0].pages, std::vector<ObjectPropertyPage>{ObjectPropertyPage::kOther});
  EXPECT_EQ(child->GetLock(), 1);
  EXPECT_EQ(child->IsNoPrint(), 1);
  ASSERT_EQ(view.undo.records.size(), 1u);
  EXPECT_EQ(view.undo.records[0].mode, UndoMode::NewEdit);
  EXPECT_EQ(view.undo.records[0].objects, (std::vector<CBasicObj*>{child}));
  EXPECT_TRUE(view.document.IsModified());

  // Cleared so that the check at the end sees the effect of the second sheet alone.
  view.document.SetModified(0);
  child->ShowProperties(&view);  // the same values again: nothing changed
  // A sheet that changes nothing still adds an undo record, so the number of records does not tell
  // whether the object was modified.
  EXPECT_EQ(view.undo.records.size(), 2u);
  EXPECT_FALSE(view.document.IsModified());
}

TEST(BasicObj, PropertySheetChangesNothingOnCancelOrUnderProtection) {
  struct Case { int protectMode; bool ok; } cases[] = {
      {kProtectNone, false}, {kProtectReadOnly, true}, {kProtectFormFill, true}};
  for (const Case& c : cases) {
    CObjectTestView view;
    view.document.m_nProtectMode = c.protectMode;
    CBasicObj obj;
    CFakeDocumentUi ui;
    // In the protected rows the sheet is closed with OK and both flags at 1, so it is the
    // protection that has to stop the change, not the answer.
    ui.sheetAnswers = {{c.ok, ObjectPropertyPage::kOther, 1, 1}};
    obj.ShowProperties(&view);
    EXPECT_EQ(obj.GetLock(), 0) << c.protectMode;
    EXPECT_TRUE(view.undo.records.empty());
    EXPECT_FALSE(view.document.IsModified());
  }
  CBasicObj alone;
  alone.ShowProperties(nullptr);  // no user interface installed: no sheet
  EXPECT_EQ(alone.GetLock(), 0);
}

}  // namespace
