/*
 * Tests the functions that handle several objects as a group: their common bounds and origin,
 * moving them, turning object coordinates into window pixels, and placing them on an arc. Objects
 * builds a list that owns its objects and Raw borrows the pointers in the form the group functions
 * take, so the owning list must outlive the borrowed one. The expected values are fixed numbers,
 * which pins the rounding and the treatment of empty rectangles along with the main result.
 */
#include <gtest/gtest.h>

#include "model/BasicObj.h"
#include "model/TablePage.h"
#include "model/ViewServices.h"
#include "model/ObjectList.h"

namespace {

// An object that turns, as the characters of a seal do.
class CTurningObj : public CBasicObj {
 public:
  explicit CTurningObj(const CRect& rect) : CBasicObj(rect) {}
  bool CanRotate() const override { return true; }
  void SetAngle(int angle) override { m_angle = angle; }
  int GetAngle() const override { return m_angle; }

 private:
  // A start value that no arc position here produces, so reading 0 from the middle object proves
  // that SetAngle was called.
  int m_angle = 12345;
};

std::vector<CBasicObj*> Raw(const std::vector<std::unique_ptr<CBasicObj>>& objects) {
  std::vector<CBasicObj*> raw;
  for (const auto& obj : objects) raw.push_back(obj.get());
  return raw;
}

std::vector<std::unique_ptr<CBasicObj>> Objects(std::initializer_list<CRect> rects) {
  std::vector<std::unique_ptr<CBasicObj>> out;
  for (const CRect& r : rects) out.push_back(std::make_unique<CBasicObj>(r));
  return out;
}

TEST(ObjectList, BoundsAndOrigin) {
  struct Case {
    const char* what;
    std::vector<CRect> rects;
    CRect bounds;
    CPoint origin;
  };
  // A zero side of the first rectangle counts as 1, so (5, 5, 5, 30) gives bounds (5, 5, 6, 30).
  // The origin is the smallest left and the smallest top taken separately, so it need not be the
  // corner of one object: (10, 20) and (100, 0) give (10, 0).
  const Case cases[] = {
      {"none", {}, CRect(0, 0, 0, 0), CPoint(0, 0)},
      {"one zero-size object", {CRect(5, 5, 5, 5)}, CRect(5, 5, 6, 6), CPoint(5, 5)},
      {"a zero-wide first object", {CRect(5, 5, 5, 30)}, CRect(5, 5, 6, 30), CPoint(5, 5)},
      {"two objects", {CRect(10, 20, 30, 40), CRect(-5, 35, 15, 60)}, CRect(-5, 20, 30, 60), CPoint(-5, 20)},
      // A line (zero height) far away adds nothing to the bounds, but its
      // corner still counts for the origin.
      {"a later empty one", {CRect(10, 20, 30, 40), CRect(100, 0, 200, 0)}, CRect(10, 20, 30, 40), CPoint(10, 0)},
      {"an empty first one joins the union", {CRect(0, 0, 0, 0), CRect(10, 10, 20, 20)}, CRect(0, 0, 20, 20),
       CPoint(0, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::unique_ptr<CBasicObj>> objects;
    for (const CRect& r : c.rects) {
      objects.push_back(std::make_unique<CBasicObj>());
      objects.back()->SetRectDirect(r.left, r.top, r.right, r.bottom);
    }
    const std::vector<CBasicObj*> raw = Raw(objects);
    EXPECT_EQ(GetObjectsBounds(raw), c.bounds);
    EXPECT_EQ(GetObjectsOrigin(raw), c.origin);
  }
}

TEST(ObjectList, MoveSkipsLockedObjectsShiftMovesThemAndKeepsTheLock) {
  CViewServices view;
  auto objects = Objects({CRect(0, 0, 10, 10), CRect(20, 20, 30, 30), CRect(40, 40, 50, 50)});
  objects[1]->SetLock(1);
  objects[2]->SetLock(2);
  const std::vector<CBasicObj*> raw = Raw(objects);

  // Both lock values, 1 and 2, hold an object in place; only the first one moves.
  MoveObjects(&view, raw, 5, -3);
  EXPECT_EQ(objects[0]->GetRect(), CRect(5, -3, 15, 7));
  EXPECT_EQ(objects[1]->GetRect(), CRect(20, 20, 30, 30));
  EXPECT_EQ(objects[2]->GetRect(), CRect(40, 40, 50, 50));

  ShiftObjects(&view, raw, CPoint(1, 2));
  EXPECT_EQ(objects[0]->GetRect(), CRect(6, -1, 16, 9));
  EXPECT_EQ(objects[1]->GetRect(), CRect(21, 22, 31, 32));
  EXPECT_EQ(objects[2]->GetRect(), CRect(41, 42, 51, 52));
  // The shift must leave the exact lock values behind, not merely some lock, since 1 and 2 are
  // told apart here.
  EXPECT_EQ(objects[0]->GetLock(), 0);
  EXPECT_EQ(objects[1]->GetLock(), 1);
  EXPECT_EQ(objects[2]->GetLock(), 2);

  MoveObjects(&view, raw, 0, 0);
  EXPECT_EQ(objects[0]->GetRect(), CRect(6, -1, 16, 9));
}

TEST(ObjectList, ObjectCoordinatesToClientPixels) {
  CViewServices view;
  view.SetZoomState(0, 200);
  view.SetResolution(254, 254);  // one unit is one pixel at 100 %
  CTablePage page;
  view.SetCurrentPage(&page, 0);
  view.SetPageOrigin(&page, CPoint(7, 11));
  view.SetLayoutOrigin(CPoint(-5, 30));

  // Declared from the outermost inwards, so that a container outlives the object that points to
  // it.
  CBasicObj grandparent(CRect(1000, 2000, 3000, 4000));
  CBasicObj parent(CRect(100, 50, 500, 500), &grandparent);
  CBasicObj child(CRect(10, 20, 60, 70), &parent);

  CPoint p(3, 4);
  ObjPointToClient(view, child, p);
  // (3 + 10 + 100 + 1000, 4 + 20 + 50 + 2000) doubled, then the page and layout origins.
  EXPECT_EQ(p, CPoint(2226 + 7 - 5, 4148 + 11 + 30));

  CRect r(0, 0, 5, 6);
  ObjRectToClient(view, child, r);
  // Left is (0 + 10 + 100 + 1000) x 2 = 2220, and top is (0 + 20 + 50 + 2000) x 2 = 4140. The
  // origins are pixels and are added after the zoom: 7 - 5 = 2 across and 11 + 30 = 41 down.
  EXPECT_EQ(r, CRect(2220 + 2, 4140 + 41, 2230 + 2, 4152 + 41));

  // A page-level object adds only its own corner.
  CPoint q(0, 0);
  ObjPointToClient(view, grandparent, q);
  EXPECT_EQ(q, CPoint(2002, 4041));
}

TEST(ObjectList, ArrangeOnArcCentresAndTurnsTheObjects) {
  std::vector<std::unique_ptr<CBasicObj>> objects;
  objects.push_back(std::make_unique<CTurningObj>(CRect(0, 0, 40, 20)));
  objects.push_back(std::make_unique<CTurningObj>(CRect(0, 0, 41, 21)));
  objects.push_back(std::make_unique<CBasicObj>(CRect(0, 0, 40, 20)));
  const std::vector<CBasicObj*> raw = Raw(objects);

  // Along the top of the circle: 2400, 2700 and 3000 tenths of a degree.
  ArrangeOnArc(raw, CPoint(500, 500), 100, 300, 0);
  // Exact geometry for 240 degrees and radius 100 gives about (450, 413.4). The test pins (451,
  // 414), so a change in the rounding shows here.
  EXPECT_EQ(objects[0]->GetCenter(), CPoint(451, 414));
  EXPECT_EQ(objects[0]->GetRect(), CRect(431, 404, 471, 424));
  // A size of 41 x 21 has no centre on whole units, yet GetCenter must still give the arc point
  // itself.
  EXPECT_EQ(objects[1]->GetCenter(), CPoint(500, 400));
  EXPECT_EQ(objects[2]->GetCenter(), CPoint(550, 414));
  // The turn is the distance from the top of the circle: 2700 - 2400 = 300 tenths of a degree.
  EXPECT_EQ(objects[0]->GetAngle(), 300);
  EXPECT_EQ(objects[1]->GetAngle(), 0);  // the middle one stands upright
  EXPECT_EQ(objects[2]->GetAngle(), 0);  // cannot turn

  // Another direction leaves everything where it was.
  ArrangeOnArc(raw, CPoint(0, 0), 100, 300, 4);
  // The second call named another centre, (0, 0), so any move would show.
  EXPECT_EQ(objects[1]->GetCenter(), CPoint(500, 400));
  EXPECT_EQ(objects[1]->GetAngle(), 0);
}

}  // namespace
