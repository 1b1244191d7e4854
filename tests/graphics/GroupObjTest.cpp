// Groups: grouping and the extent, the proportional resize and its scale,
// drawing in the group's coordinates, copies, and the records of every schema.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>

#include "graphics/GroupObj.h"
#include "graphics/Line.h"
#include "platform/DC.h"
#include "tests/model/ObjectTestView.h"
#include "tests/support/ArchiveRoundTrip.h"
#include "tests/support/HexFixture.h"

namespace {

// The list holds rectangles and not finished shapes because elements of an initializer_list are
// const, and a unique_ptr cannot be moved out of one.
std::vector<std::unique_ptr<CBasicObj>> Shapes(std::initializer_list<CRect> rects) {
  std::vector<std::unique_ptr<CBasicObj>> shapes;
  for (const CRect& r : rects) shapes.push_back(std::make_unique<CBasicObj>(r));
  return shapes;
}

// The group of the two shapes of the examples, on the page at (100, 100).
std::unique_ptr<CGroupObj> TwoShapeGroup(CViewServices* view) {
  auto group = std::make_unique<CGroupObj>();
  auto shapes = Shapes({CRect(100, 100, 300, 200), CRect(250, 150, 400, 400)});
  // One child gets the sticky lock so that the grouping test can see it cleared.
  shapes[0]->SetLock(CBasicObj::kStickyLock);
  EXPECT_TRUE(group->AddObjects(view, std::move(shapes)));
  return group;
}

// AddObjects takes the union of the shapes as the group's rectangle and moves each child to the
// group's corner: (250, 150, 400, 400) less (100, 100) becomes (150, 50, 300, 300).
TEST(GroupObj, GroupingMakesTheChildrenRelativeAndUnlocked) {
  CObjectTestView view;
  auto group = TwoShapeGroup(&view);
  EXPECT_EQ(group->GetRect(), CRect(100, 100, 400, 400));
  EXPECT_EQ(group->GetBoundRect(), CRect(100, 100, 400, 400));
  ASSERT_EQ(group->GetChildCount(), 2);
  EXPECT_EQ(group->GetChild(0)->GetRect(), CRect(0, 0, 200, 100));
  EXPECT_EQ(group->GetChild(1)->GetRect(), CRect(150, 50, 300, 300));
  for (const auto& child : group->Children()) {
    EXPECT_EQ(child->GetParent(), group.get());
    EXPECT_EQ(child->GetLock(), 0) << "grouping clears every lock, the sticky one too";
  }
  EXPECT_TRUE(view.document.IsModified());
  // An empty list and a null child are refused with false, and the group keeps the two children it
  // has.
  EXPECT_FALSE(group->AddObjects(&view, {}));
  EXPECT_FALSE(group->AddChild(nullptr));
  EXPECT_EQ(group->GetChildCount(), 2);
}

// Unlike AddObjects, AddChild does not shift the child's coordinates. The rectangle given to the
// constructor is replaced by that of the first child, and the second child extends it to the union
// of both.
TEST(GroupObj, AddChildKeepsTheChildWhereItIs) {
  CGroupObj group(nullptr, CRect(500, 500, 600, 600));
  group.AddChild(std::make_unique<CBasicObj>(CRect(10, 20, 110, 70)));
  EXPECT_EQ(group.GetRect(), CRect(10, 20, 110, 70)) << "the first child gives the rectangle";
  group.AddChild(std::make_unique<CBasicObj>(CRect(900, 900, 1000, 950)));
  EXPECT_EQ(group.GetChild(1)->GetRect(), CRect(900, 900, 1000, 950)) << "not pulled inside";
  EXPECT_EQ(group.GetRect(), CRect(10, 20, 1000, 950));
}

// A resize changes the group's rectangle and its scale, never the children's stored rectangles.
// Moving the right edge from 400 to 700 doubles the width from 300 to 600, so the scale becomes
// 200 and the height follows to 600.
TEST(GroupObj, TheRightHandleScalesAndKeepsTheProportions) {
  CObjectTestView view;
  auto group = TwoShapeGroup(&view);
  group->MoveHandleTo(CBasicObj::kHandleRight, CPoint(700, 250), &view);
  EXPECT_EQ(group->GetRect(), CRect(100, 100, 700, 700));
  EXPECT_FLOAT_EQ(group->GetScale(), 200.0f);
  EXPECT_EQ(group->GetChild(0)->GetRect(), CRect(0, 0, 200, 100));
  EXPECT_EQ(group->GetChild(1)->GetRect(), CRect(150, 50, 300, 300));
  EXPECT_EQ(group->GetBoundRect().Size(), CSize(600, 600));

  // The bottom handle alone: the width follows the height.
  group->MoveHandleTo(CBasicObj::kHandleBottom, CPoint(250, 400), &view);
  EXPECT_EQ(group->GetRect(), CRect(100, 100, 400, 400));
  EXPECT_FLOAT_EQ(group->GetScale(), 100.0f);
}

TEST(GroupObj, ResizeIsRefusedWhenLockedOrProtectedAndAFlatGroupSurvives) {
  CObjectTestView view;
  auto group = TwoShapeGroup(&view);
  group->SetLock(1);
  group->MoveHandleTo(CBasicObj::kHandleRight, CPoint(700, 250), &view);
  EXPECT_EQ(group->GetRect(), CRect(100, 100, 400, 400));
  group->SetLock(0);
  view.document.m_nProtectMode = kProtectFormFill;
  group->MoveHandleTo(CBasicObj::kHandleRight, CPoint(700, 250), &view);
  EXPECT_EQ(group->GetRect(), CRect(100, 100, 400, 400));
  view.document.m_nProtectMode = kProtectNone;

  // A single horizontal shape gives a group of height 0, which has no ratio between width and
  // height to keep. The scale must stay at 100 whichever handle is dragged.
  CGroupObj flat;
  auto lines = Shapes({CRect(100, 300, 500, 300)});
  flat.AddObjects(&view, std::move(lines));
  ASSERT_EQ(flat.GetRect(), CRect(100, 300, 500, 300));
  for (const int handle : {CBasicObj::kHandleRight, CBasicObj::kHandleBottom, CBasicObj::kHandleTopLeft}) {
    // The handles are tried one after another on the same group, so a change made by one would
    // also show in the checks after the next.
    flat.MoveHandleTo(handle, CPoint(900, 700), &view);
    EXPECT_FLOAT_EQ(flat.GetScale(), 100.0f);
    EXPECT_EQ(flat.GetBoundRect().Size(), CSize(400, 0));
  }
}

TEST(GroupObj, ChildrenDrawInTheGroupsCoordinates) {
  CObjectTestView view;
  CGroupObj group;
  std::vector<std::unique_ptr<CBasicObj>> lines;
  lines.push_back(std::make_unique<CLine>(nullptr, CRect(254, 254, 508, 254)));  // 96 dpi: 24 to 48 pixels
  group.AddObjects(&view, std::move(lines));
  CRecordingDC dc;
  // An origin other than (0, 0) shows that the group adds its offset to the one in force and
  // restores that one afterwards, as groups inside groups need.
  dc.SetViewportOrg(5, 7);
  group.Draw(&view, &dc);
  // The expected offset is taken from the view's own conversion, so the test does not depend on a
  // resolution or zoom.
  const CPoint groupPx = view.PointToPixels(group.GetRect().TopLeft());
  std::vector<std::string> lines2 = dc.Lines();
  ASSERT_FALSE(lines2.empty());
  // Entry 0 is the SetViewportOrg call made by the test itself, so the group's offset comes at
  // index 1.
  EXPECT_EQ(lines2[1], "OffsetViewportOrg(" + std::to_string(groupPx.x) + "," + std::to_string(groupPx.y) + ")");
  EXPECT_EQ(dc.GetViewportOrg(), CPoint(5, 7)) << "the origin is moved back";

  CRecordingDC printer(600, true);
  // A group marked not to print must skip its children as well, so the device sees no call at all.
  group.SetNoPrint(1);
  group.Draw(&view, &printer);
  EXPECT_TRUE(printer.Calls().empty());
}

// The resize before the copy gives a scale other than the default, so a copy that took the
// children but forgot the scale would be noticed.
TEST(GroupObj, ACopyHasItsOwnChildrenRectangleAndScale) {
  CObjectTestView view;
  auto group = TwoShapeGroup(&view);
  group->MoveHandleTo(CBasicObj::kHandleRight, CPoint(700, 250), &view);
  std::unique_ptr<CBasicObj> copy = group->Clone();
  auto* copied = DynamicDowncast<CGroupObj>(copy.get());
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->GetRect(), CRect(100, 100, 700, 700));
  EXPECT_FLOAT_EQ(copied->GetScale(), 200.0f);
  ASSERT_EQ(copied->GetChildCount(), 2);
  EXPECT_NE(copied->GetChild(0), group->GetChild(0));
  EXPECT_EQ(copied->GetChild(1)->GetRect(), CRect(150, 50, 300, 300));
  EXPECT_EQ(copied->GetChild(1)->GetParent(), copied);
}

TEST(GroupObj, MenuAddsTheProperties) {
  CGroupObj group;
  CMenuData menu;
  group.AddMenuItems(menu);
  ASSERT_EQ(menu.size(), 2u);
  EXPECT_TRUE(menu[0].IsSeparator());
  EXPECT_EQ(menu[1].id, 33158u);
  // The text is written as escaped bytes, so the check does not depend on the encoding of the
  // source. The bracket after the last escape is no hex digit and ends it.
  EXPECT_EQ(menu[1].text, "\xB6\xD4\xCF\xF3\xCA\xF4\xD0\xD4(&O)...");  // 对象属性
}

TEST(GroupObj, RecordByteForByteAndBack) {
  const std::vector<uint8_t> fixture = LoadHexFixture("objects/group-2002.hex");
  auto group = LoadObject<CGroupObj>(fixture);
  ASSERT_TRUE(group);
  EXPECT_EQ(group->GetRect(), CRect(100, 100, 700, 700));
  EXPECT_FLOAT_EQ(group->GetScale(), 200.0f);
  EXPECT_EQ(group->GetWrapType(), 1);
  EXPECT_EQ(group->GetWrapMargins(), CRect(10, 20, 30, 40));
  ASSERT_EQ(group->GetChildCount(), 2);
  // The second child has its right edge left of its left edge and its bottom above its top.
  // Loading must not put the edges in order, or storing the group again would give other bytes.
  EXPECT_EQ(group->GetChild(1)->GetRect(), CRect(300, 300, 150, 50)) << "children as stored";
  EXPECT_EQ(group->GetChild(1)->GetParent(), group.get());
  EXPECT_EQ(StoreObject(group.get()), fixture);
  // A record cut off at any length has to fail to load and must not yield a half-filled group.
  ExpectEveryPrefixFails<CGroupObj>(fixture);
}

// Records of schemas 2000 and 2001 are converted to group coordinates while loading, so the
// children compared here are already relative to the group's corner.
TEST(GroupObj, OlderRecordsHoldTheChildrenInPageCoordinates) {
  auto oldest = LoadObject<CGroupObj>(LoadHexFixture("objects/group-2000.hex"));
  ASSERT_TRUE(oldest);
  ASSERT_EQ(oldest->GetChildCount(), 1);
  EXPECT_EQ(oldest->GetChild(0)->GetRect(), CRect(50, 50, 150, 150));
  EXPECT_FLOAT_EQ(oldest->GetScale(), 100.0f);
  // These are the margins that the frame records in ImageTest also give when they hold none.
  EXPECT_EQ(oldest->GetWrapMargins(), CRect(25, 0, 25, 0));

  auto wrapped = LoadObject<CGroupObj>(LoadHexFixture("objects/group-2001.hex"));
  ASSERT_TRUE(wrapped);
  // A line keeps the order of its points when it moves into the group.
  EXPECT_EQ(wrapped->GetChild(0)->GetRect(), CRect(150, 50, 50, 150));
  EXPECT_EQ(wrapped->GetWrapType(), 2);
  EXPECT_EQ(wrapped->GetBoundRect(), CRect(100, 100, 200, 200));
  ExpectEveryPrefixFails<CGroupObj>(LoadHexFixture("objects/group-2001.hex"));
}

TEST(GroupObj, GroupsInsideGroupsComeBackAndUnknownSchemasFail) {
  CObjectTestView view;
  auto inner = TwoShapeGroup(&view);
  // The inner group is scaled before it is grouped again, so its record has to carry a scale of
  // 200 inside an outer group.
  inner->MoveHandleTo(CBasicObj::kHandleRight, CPoint(700, 250), &view);
  std::vector<std::unique_ptr<CBasicObj>> parts;
  parts.push_back(std::move(inner));
  parts.push_back(std::make_unique<CLine>(nullptr, CRect(800, 50, 900, 60)));
  CGroupObj outer;
  outer.AddObjects(&view, std::move(parts));
  // The union of (100, 100, 700, 700) and (800, 50, 900, 60). Less the corner (100, 50), the inner
  // group comes back below as (0, 50, 600, 650).
  EXPECT_EQ(outer.GetRect(), CRect(100, 50, 900, 700));
  const std::vector<uint8_t> bytes = StoreObject(&outer);
  auto read = LoadObject<CGroupObj>(bytes);
  ASSERT_TRUE(read);
  auto* readInner = DynamicDowncast<CGroupObj>(read->GetChild(0));
  ASSERT_NE(readInner, nullptr);
  EXPECT_FLOAT_EQ(readInner->GetScale(), 200.0f);
  EXPECT_EQ(readInner->GetRect(), CRect(0, 50, 600, 650));
  EXPECT_EQ(readInner->GetChild(1)->GetParent(), readInner);
  EXPECT_EQ(StoreObject(read.get()), bytes);

  std::vector<uint8_t> other = LoadHexFixture("objects/group-2002.hex");
  // Bytes 2 and 3 hold the schema with the low byte first: 2002 is 0x07D2, so changing the low
  // byte is enough.
  other[2] = 0xD3;  // schema 2003
  ExpectLoadFailure<CGroupObj>(other, CArchiveException::badSchema);
}

// Once overflowed in a fuzzed record: a child far beyond any page.
TEST(GroupObj, ChildrenBeyondTheCoordinateRangeStopAtItsEnd) {
  std::vector<uint8_t> bytes = LoadHexFixture("objects/group-2000.hex");
  // The child's left edge (after the group's 15 + 24 bytes and its class, 15 more).
  const size_t childLeft = 15 + 24 + 2 + 15;
  // The offset is 56. Each 15 is a class record, 6 bytes of tag, schema and name length plus a
  // name of nine letters, and the 24 are the six 32-bit fields of the base record.
  const int32_t farLeft = std::numeric_limits<int32_t>::min();
  std::memcpy(bytes.data() + childLeft, &farLeft, 4);
  auto group = LoadObject<CGroupObj>(bytes);
  ASSERT_TRUE(group);
  // Moving the child into the group's coordinates must stop at the smallest int and not wrap round
  // to a large positive edge.
  EXPECT_EQ(group->GetChild(0)->GetRect(), CRect(farLeft, 50, 150, 150));
  // From the far left to 150 is 2^31 + 150 units, more than an int holds, so the right edge of the
  // bounds stops at the largest int.
  EXPECT_EQ(group->GetBoundRect().right, std::numeric_limits<int>::max());
}

TEST(GroupObj, AScaleThatIsNoNumberReadsAsFull) {
  std::vector<uint8_t> bytes = LoadHexFixture("objects/group-2002.hex");
  const uint8_t nan[] = {0x00, 0x00, 0xC0, 0x7F};
  // The scale is the last field of a 2002 record, a 32-bit float, so the four bytes at the end are
  // replaced.
  std::copy(std::begin(nan), std::end(nan), bytes.end() - 4);
  auto group = LoadObject<CGroupObj>(bytes);
  ASSERT_TRUE(group);
  EXPECT_FLOAT_EQ(group->GetScale(), 100.0f);
  // The bounds follow the children's extent and the scale and not the stored rectangle: the
  // fixture's rectangle ends at 700, but an extent of 300 at 100 % ends at 400.
  EXPECT_EQ(group->GetBoundRect(), CRect(100, 100, 400, 400));
}

}  // namespace
