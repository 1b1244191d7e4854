/*
 * Checks that each kind of object record brings the document back exactly, by comparing its bytes
 * before and after an edit through two rounds of undo and redo. Moves, resizes, sizes, locks, wrap
 * modes and attributes are recorded before the change, as the old state must still be there to
 * read; inserts, deletes, layer orders and groups are recorded once the change is done. Objects
 * pass between pages, containers and records as the same instances, so the tests hold raw pointers
 * to them and compare identity as well as content. A destruction counter shows which list owned an
 * object when it was cleared.
 */
#include <gtest/gtest.h>

#include <functional>

#include "model/UndoManager.h"
#include "model/UndoObjectActions.h"
#include "tests/model/UndoTestView.h"

namespace {

class UndoObjects : public testing::Test {
 protected:
  CTablePage* Page(int index) const { return view.Form()->GetPage(index); }
  // Raw pointers in the page's own order, lowest first, so a comparison checks both which
  // instances are there and how they are stacked.
  std::vector<CBasicObj*> Order(int index) const {
    std::vector<CBasicObj*> order;
    for (const auto& obj : Page(index)->Objects()) order.push_back(obj.get());
    return order;
  }

  // Declared before the view, so it is built first and destroyed last.
  CScopedConfigFolder config;
  CUndoTestView view;
};

TEST_F(UndoObjects, DeleteTwoObjectsUndoRedoTwice) {
  CBasicObj* below = view.Put(0, CRect(0, 0, 50, 50));
  CCountedObj* a = view.Put<CCountedObj>(0, CRect(100, 100, 200, 200));
  CCountedObj* b = view.Put<CCountedObj>(0, CRect(300, 100, 400, 250));
  const std::vector<uint8_t> before = view.Bytes();

  std::vector<std::unique_ptr<CBasicObj>> removed;
  removed.push_back(Page(0)->RemoveObject(&view, a, false));
  removed.push_back(Page(0)->RemoveObject(&view, b, false));
  EXPECT_TRUE(view.Undo().RecordInsertDelete(UndoMode::NewEdit, std::move(removed)).empty());
  const std::vector<uint8_t> after = view.Bytes();
  ASSERT_NE(before, after);

  // The counter is static and shared by the tests, so it is reset just before the part that is
  // measured.
  CCountedObj::s_destroyed = 0;
  for (int round = 0; round < 2; ++round) {
    view.Undo().Undo();
    EXPECT_EQ(view.Bytes(), before);
    // Back on their page, above the others, and selected.
    EXPECT_EQ(Order(0), (std::vector<CBasicObj*>{below, a, b}));
    EXPECT_EQ(view.Selection(), (std::vector<CBasicObj*>{a, b}));
    // Each direction leaves the other a record of the same objects.
    ASSERT_NE(view.Undo().PeekRedo(), nullptr);
    EXPECT_EQ(view.Undo().PeekRedo()->Objects(), (std::vector<CBasicObj*>{a, b}));
    view.Undo().Redo();
    EXPECT_EQ(view.Bytes(), after);
    EXPECT_EQ(Order(0), (std::vector<CBasicObj*>{below}));
    ASSERT_NE(view.Undo().PeekUndo(), nullptr);
    EXPECT_EQ(view.Undo().PeekUndo()->Objects(), (std::vector<CBasicObj*>{a, b}));
  }
  // Moved between the document and the records, never deleted.
  EXPECT_EQ(CCountedObj::s_destroyed, 0);
  // After the last Redo the undo record owns both objects again, so clearing that list deletes the
  // two of them.
  view.Undo().ClearUndo();
  EXPECT_EQ(CCountedObj::s_destroyed, 2);
}

TEST_F(UndoObjects, InsertUndoRedoTwiceAndAClearedRedoDeletesTheObject) {
  view.Put(0, CRect(0, 0, 50, 50));
  const std::vector<uint8_t> before = view.Bytes();
  CCountedObj* added = view.Put<CCountedObj>(0, CRect(100, 100, 200, 200));
  view.Undo().RecordInsertDelete(UndoMode::NewEdit, {added});
  const std::vector<uint8_t> after = view.Bytes();
  // Leaves the document with the edit in force, so a further Undo or a check of the edited state
  // can follow directly.
  view.ExpectUndoRedoTwice(before, after);

  CCountedObj::s_destroyed = 0;
  // Undoing an insert moves the object itself from the page into the redo record, which from then
  // on decides its lifetime.
  view.Undo().Undo();
  EXPECT_FALSE(Page(0)->HoldsObject(added));
  view.Undo().RecordSameSize(UndoMode::NewEdit, {Page(0)->Objects().front().get()});  // a new edit drops the redo list
  EXPECT_EQ(CCountedObj::s_destroyed, 1);
}

// The record has to remember the parent as well: the child returns to its group, not to the page.
TEST_F(UndoObjects, InsertAndDeleteInsideAContainer) {
  CBasicObj* group = view.Put(0, CRect(0, 0, 1000, 1000));
  auto child = std::make_unique<CBasicObj>(CRect(10, 10, 60, 60));
  CBasicObj* raw = child.get();
  group->AddChild(std::move(child));
  const std::vector<uint8_t> before = view.Bytes();
  std::vector<std::unique_ptr<CBasicObj>> removed;
  removed.push_back(group->RemoveChild(&view, raw, 0));
  (void)view.Undo().RecordInsertDelete(UndoMode::NewEdit, std::move(removed));
  const std::vector<uint8_t> after = view.Bytes();
  view.ExpectUndoRedoTwice(before, after);
  EXPECT_EQ(group->GetChildCount(), 0);
  view.Undo().Undo();
  // The same instance is back, not a copy. The view selects the group, and the child is selected
  // inside it.
  EXPECT_EQ(group->GetChild(0), raw);
  EXPECT_TRUE(group->IsChildSelected(raw));
  EXPECT_EQ(view.Selection(), (std::vector<CBasicObj*>{group}));
}

TEST_F(UndoObjects, HeadersAndFootersAreNeverRecordedAsObjects) {
  view.Form()->SetHeader(std::make_unique<CBasicObj>(CRect(0, 0, 2100, 150)));
  CBasicObj* header = view.Form()->GetHeader();
  CBasicObj* obj = view.Put(0, CRect(0, 0, 10, 10));
  // With the header filtered out no object is left, so no record is filed. In the mixed list below
  // only the header is dropped.
  view.Undo().RecordInsertDelete(UndoMode::NewEdit, {header});
  EXPECT_FALSE(view.Undo().CanUndo());
  // The vector type is spelled out because two pointers in bare braces would also fit the
  // iterator-range constructor of the vector in the overload that takes ownership.
  view.Undo().RecordInsertDelete(UndoMode::NewEdit, std::vector<CBasicObj*>{header, obj});
  ASSERT_EQ(view.Undo().GetUndoCount(), 1);
  EXPECT_EQ(view.Undo().PeekUndo()->Objects(), (std::vector<CBasicObj*>{obj}));
}

TEST_F(UndoObjects, MoveAcrossPagesComesBackToAReappendedPage) {
  view.AppendPage();
  view.AppendPage();
  ASSERT_EQ(view.Form()->GetPageCount(), 3);
  CBasicObj* obj = view.Put(2, CRect(100, 100, 200, 200));
  const std::vector<uint8_t> before = view.Bytes();

  // Dragged from page 3 up onto page 2, 300 units lower on that page.
  view.Undo().RecordMove(UndoMode::NewEdit, {obj}, 0, -300, 2, 1);
  // The record above holds the way back: -300 for a move of +300, with page indexes 2 and 1 for
  // where the object came from and went. The object changes pages by handing over its ownership,
  // so obj stays valid.
  Page(1)->AddObject(&view, Page(2)->RemoveObject(&view, obj, false), true);
  obj->MoveBy(&view, 0, 300);
  // Taken while the emptied third page is still there; this is the state that Redo is checked
  // against.
  const std::vector<uint8_t> movedBytes = view.Bytes();
  // The emptied last page goes, as repagination drops it.
  ASSERT_NE(view.Form()->RemovePage(Page(2)), nullptr);
  view.SetCurrentPage(Page(1), 0);

  // Page index 2 names no page at this point, as two are left. Undo appends one before it puts the
  // object back, and makes it the current page.
  view.Undo().Undo();
  ASSERT_EQ(view.Form()->GetPageCount(), 3);
  EXPECT_TRUE(Page(2)->HoldsObject(obj));
  EXPECT_EQ(obj->GetPageIndex(), 2);
  EXPECT_EQ(view.GetCurrentPage(), Page(2));
  EXPECT_EQ(view.Bytes(), before);
  EXPECT_GE(view.zoomCalls, 1);
  view.Undo().Redo();
  EXPECT_EQ(view.Bytes(), movedBytes);
  // This time the page exists already, so the same record type is tried without the need to append
  // one.
  view.Undo().Undo();
  EXPECT_EQ(view.Bytes(), before);
}

// Two record types meet an index beyond the last page. The size record appends the page it needs,
// giving 2 pages; the lock record makes do with the 1 that is left. Neither may look up a page
// that is not there.
TEST_F(UndoObjects, AStalePageIndexNeverReachesAMissingPage) {
  struct Case {
    const char* name;
    bool lock;
    int pagesAfterUndo;  // the lock record appends no page
  } cases[] = {{"same size", false, 2}, {"lock", true, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CScopedConfigFolder config;
    CUndoTestView stale;
    stale.AppendPage();
    CBasicObj* obj = stale.Put(1, CRect(0, 0, 10, 10));
    if (c.lock) {
      stale.Undo().RecordLock(UndoMode::NewEdit, {obj});
      obj->SetLock(1);
    } else {
      stale.Undo().RecordSameSize(UndoMode::NewEdit, {obj});
      obj->SetRect(0, 0, 40, 40);
    }
    // The object leaves its page unrecorded and the page goes: the record's
    // page index now names no page.
    stale.Form()->GetPage(0)->AddObject(&stale, stale.Form()->GetPage(1)->RemoveObject(&stale, obj, false), true);
    // Sets the index of the page that is about to go, while the object itself sits on page 0.
    obj->SetPageIndex(1);
    ASSERT_NE(stale.Form()->RemovePage(stale.Form()->GetPage(1)), nullptr);
    stale.Undo().Undo();
    EXPECT_EQ(stale.Form()->GetPageCount(), c.pagesAfterUndo);
    // The current page ends up as the last one there is: index 1 after the size record, index 0
    // after the lock record. The old lock and rectangle come back in both cases.
    EXPECT_EQ(stale.GetCurrentPage(), stale.Form()->GetPage(c.pagesAfterUndo - 1));
    EXPECT_EQ(obj->GetLock(), 0);
    EXPECT_EQ(obj->GetRect(), CRect(0, 0, 10, 10));
  }
}

TEST_F(UndoObjects, AnObjectLockedAfterItsMoveStaysPutOnUndo) {
  CBasicObj* obj = view.Put(0, CRect(100, 100, 200, 200));
  view.Undo().RecordMove(UndoMode::NewEdit, {obj}, -50, 0, 0, 0);
  obj->MoveBy(&view, 50, 0);
  obj->SetLock(1);
  // The lock wins over the record, so the left edge stays at 150 instead of going back to 100. The
  // record still changes lists.
  view.Undo().Undo();
  EXPECT_EQ(obj->GetRect(), CRect(150, 100, 250, 200));
  obj->SetLock(0);
  // Redo adds its 50 although the undo took nothing off, so the left edge goes from 150 to 200.
  view.Undo().Redo();  // the opposite still holds the offset
  EXPECT_EQ(obj->GetRect(), CRect(200, 100, 300, 200));
}

TEST_F(UndoObjects, ResizePositionsAndSameSizeUndoRedoTwice) {
  CBasicObj* a = view.Put(0, CRect(100, 100, 300, 200));
  CBasicObj* b = view.Put(0, CRect(400, 300, 450, 380));
  struct Edit {
    const char* name;
    std::function<void()> apply;
  } edits[] = {
      {"resize",
       [&] {
         // The offsets are the way back again: the corner goes from (300, 200) to (350, 230), so
         // -50 and -30 undo it.
         view.Undo().RecordResize(UndoMode::NewEdit, {a}, 5, -50, -30, 0);
         a->MoveHandleTo(5, CPoint(350, 230), &view);
       }},
      {"positions",
       [&] {
         // One offset per object, in the order of the object list. Unlike the move and resize
         // records, this one is given the forward offset: -300 for a move of -300. The recorder
         // takes the vector over and leaves it empty.
         std::vector<CSize> offsets{CSize(0, 0), CSize(-300, 0)};
         view.Undo().RecordPositions(UndoMode::NewEdit, {a, b}, offsets);
         EXPECT_TRUE(offsets.empty());
         b->MoveBy(&view, -300, 0);
       }},
      {"same size",
       [&] {
         // Object a is recorded too although its size does not change here; its undo must leave it
         // alone.
         view.Undo().RecordSameSize(UndoMode::NewEdit, {a, b});
         b->SetRect(b->GetLeft(), b->GetTop(), b->GetLeft() + 200, b->GetTop() + 100);
       }},
  };
  // The edits build on each other: each starts from the result of the one before, so b has its
  // left edge at 100 when the last one runs.
  for (const Edit& edit : edits) {
    SCOPED_TRACE(edit.name);
    const std::vector<uint8_t> before = view.Bytes();
    edit.apply();
    const std::vector<uint8_t> after = view.Bytes();
    ASSERT_NE(before, after);
    view.ExpectUndoRedoTwice(before, after);
  }
}

TEST_F(UndoObjects, LayerOrderRestoresTheWholePageOrder) {
  CBasicObj* a = view.Put(0, CRect(0, 0, 10, 10));
  CBasicObj* b = view.Put(0, CRect(0, 0, 20, 20));
  CBasicObj* c = view.Put(0, CRect(0, 0, 30, 30));
  c->SetBelowText();
  const std::vector<uint8_t> before = view.Bytes();
  // Saved before the change, because the record is made afterwards and is given both complete
  // orders.
  const std::vector<CBasicObj*> orderBefore = Order(0);
  // "置于顶层" on a.
  Page(0)->AddObject(&view, Page(0)->RemoveObject(&view, a, false), true);
  view.Undo().RecordLayerOrder(UndoMode::NewEdit, {a}, orderBefore, Order(0));
  const std::vector<uint8_t> after = view.Bytes();
  ASSERT_NE(before, after);
  view.ExpectUndoRedoTwice(before, after);
  view.Undo().Undo();
  // The order is compared by instance, on top of the bytes, and the moved object must also point
  // to its page again.
  EXPECT_EQ(Order(0), (std::vector<CBasicObj*>{a, b, c}));
  EXPECT_EQ(a->GetPage(), Page(0));
}

TEST_F(UndoObjects, LockUndoClearsFirstSoTheAbsoluteLockComesAndGoes) {
  CBasicObj* obj = view.Put(0, CRect(0, 0, 10, 10));
  const std::vector<uint8_t> before = view.Bytes();
  view.Undo().RecordLock(UndoMode::NewEdit, {obj});
  obj->SetLock(2);
  const std::vector<uint8_t> after = view.Bytes();
  view.ExpectUndoRedoTwice(before, after);
  EXPECT_EQ(obj->GetLock(), 2);
  // From the absolute lock back down: a plain request could not do it.
  view.Undo().RecordLock(UndoMode::NewEdit, {obj});
  // An absolute lock is not lowered by asking for 1, so it is released with -2 first. Undo and
  // Redo then have to go from 1 to 2 and from 2 to 1, which for the second works only if the lock
  // is cleared before it is set.
  obj->SetLock(-2);
  obj->SetLock(1);
  view.Undo().Undo();
  EXPECT_EQ(obj->GetLock(), 2);
  view.Undo().Redo();
  EXPECT_EQ(obj->GetLock(), 1);
  view.Undo().RecordLock(UndoMode::NewEdit, {});
  EXPECT_EQ(view.Undo().GetRedoCount(), 0);
}

// The table sheet sets the lock and the print mode together, in one step.
TEST_F(UndoObjects, LockUndoGivesThePrintValueBackWithTheLock) {
  CBasicObj* obj = view.Put(0, CRect(0, 0, 10, 10));
  const std::vector<uint8_t> before = view.Bytes();
  view.Undo().RecordLock(UndoMode::NewEdit, {obj});
  // The print value is the only thing that changes between the two snapshots, so the undo can
  // match only if the lock record keeps that value too.
  obj->SetNoPrint(2);
  const std::vector<uint8_t> after = view.Bytes();
  ASSERT_NE(before, after);
  view.ExpectUndoRedoTwice(before, after);
  EXPECT_EQ(obj->IsNoPrint(), 2);
}

TEST_F(UndoObjects, GroupAndUngroupUndoRedoTwice) {
  CBasicObj* a = view.Put(0, CRect(10, 10, 60, 60));
  CBasicObj* b = view.Put(0, CRect(100, 10, 160, 90));
  const std::vector<uint8_t> before = view.Bytes();
  // "组合": the members go into a new group on the page.
  auto made = std::make_unique<CCountedObj>(CRect(0, 0, 1000, 1000));
  CCountedObj* group = made.get();
  // The members are handed over from the page to the group, so a and b stay the same instances
  // throughout.
  group->AddChild(Page(0)->RemoveObject(&view, a, false));
  group->AddChild(Page(0)->RemoveObject(&view, b, false));
  Page(0)->AddObject(&view, std::move(made), true);
  // Recorded once the group is on the page with its members inside. Undo then takes the group off
  // into the redo record and puts the members back on the page.
  view.Undo().RecordGroup(UndoMode::NewEdit, group, {a, b});
  const std::vector<uint8_t> after = view.Bytes();
  ASSERT_NE(before, after);
  CCountedObj::s_destroyed = 0;
  view.ExpectUndoRedoTwice(before, after);
  EXPECT_EQ(group->GetChildCount(), 2);
  EXPECT_EQ(view.Selection(), (std::vector<CBasicObj*>{group}));
  view.Undo().Undo();
  EXPECT_EQ(Order(0), (std::vector<CBasicObj*>{a, b}));
  EXPECT_EQ(view.Selection(), (std::vector<CBasicObj*>{a, b}));
  // Neither direction builds a new group or deletes the old one; the same instance is passed back
  // and forth.
  EXPECT_EQ(CCountedObj::s_destroyed, 0);
  view.Undo().ClearRedo();  // the group belonged to the redo record
  EXPECT_EQ(CCountedObj::s_destroyed, 1);
}

TEST_F(UndoObjects, WrapModeUndoRedoTwice) {
  CBasicObj* obj = view.Put(0, CRect(0, 0, 10, 10));
  const std::vector<uint8_t> before = view.Bytes();
  view.Undo().RecordWrapMode(UndoMode::NewEdit, obj);
  obj->SetWrapType(3);
  const std::vector<uint8_t> after = view.Bytes();
  view.ExpectUndoRedoTwice(before, after);
  EXPECT_EQ(view.ensured.back(), nullptr);  // the manager's own scroll comes last
  // A child cannot wrap the page's text.
  CBasicObj child(CRect(0, 0, 5, 5), obj);
  view.Undo().RecordWrapMode(UndoMode::NewEdit, &child);
  // The one record is that of the page object; the call for the child filed nothing.
  EXPECT_EQ(view.Undo().GetUndoCount(), 1);
}

// A container whose copy replaces its children by copies of the source's,
// as deep-copying classes do. The new children are made before the old ones
// go, so that no address is reused and the test does not depend on the heap.
class CReplacingGroup : public CBasicObj {
 public:
  using CBasicObj::CBasicObj;
  std::unique_ptr<CBasicObj> Clone() const override {
    auto copy = std::make_unique<CReplacingGroup>(m_rect);
    copy->CopyFrom(*this);
    return copy;
  }
  void CopyFrom(const CBasicObj& source) override {
    CBasicObj::CopyFrom(source);
    std::vector<std::unique_ptr<CBasicObj>> copies;
    // Cloning gives the children new addresses, so after a restore a record that points to an old
    // child no longer refers to a child of this container.
    for (const auto& child : source.Children()) copies.push_back(child->Clone());
    RemoveAllChildren(0, 1);
    for (auto& copy : copies) AddChild(std::move(copy));
  }
};

// An attributes record on a container, then a move of one of its children.
template <class Group>
void AttributesThenChildMove(CUndoTestView& view, CBasicObj*& group, CBasicObj*& child) {
  // Group decides how a restore treats the children: CBasicObj keeps them, CReplacingGroup puts
  // copies in their place. The pointers are passed back to the caller for the checks.
  group = view.Put<Group>(0, CRect(0, 0, 1000, 1000));
  auto made = std::make_unique<CBasicObj>(CRect(10, 10, 60, 60));
  child = made.get();
  group->AddChild(std::move(made));
  view.Undo().RecordAttributes(UndoMode::NewEdit, {group});
  group->SetRect(0, 0, 800, 900);
  view.Undo().RecordMove(UndoMode::NewEdit, {child}, -20, 0, 0, 0);
  child->MoveBy(&view, 20, 0);
  // The order matters: the move is undone first, so a record that points to the child is already
  // waiting on the redo list when the attributes restore runs.
  view.Undo().Undo();  // the move: its opposite refers to the child
  view.Undo().Undo();  // the attributes: the whole-copy restore
}

TEST_F(UndoObjects, AttributesRestoreKeepsTheIdentityOthersPointTo) {
  CBasicObj* group = nullptr;
  CBasicObj* child = nullptr;
  AttributesThenChildMove<CBasicObj>(view, group, child);
  EXPECT_EQ(group->GetRect(), CRect(0, 0, 1000, 1000));
  ASSERT_EQ(group->GetChild(0), child);
  ASSERT_EQ(view.Undo().GetRedoCount(), 2);
  // Redo runs the other way round, attributes first and then the move. The child goes from 10 to
  // 30 on the left, which works only if it is still the recorded instance.
  view.Undo().Redo();
  view.Undo().Redo();
  EXPECT_EQ(group->GetRect(), CRect(0, 0, 800, 900));
  EXPECT_EQ(child->GetRect(), CRect(30, 10, 80, 60));
}

TEST_F(UndoObjects, AttributesRestoreDropsRecordsOfReplacedChildren) {
  CBasicObj* group = nullptr;
  CBasicObj* child = nullptr;
  AttributesThenChildMove<CReplacingGroup>(view, group, child);
  EXPECT_EQ(group->GetRect(), CRect(0, 0, 1000, 1000));
  ASSERT_EQ(group->GetChildCount(), 1);
  // The old pointer is only compared here, not followed, since its object has been replaced.
  EXPECT_NE(group->GetChild(0), child);  // the child was replaced by a copy...
  // ...so the move record that pointed at it is gone; the group's own stays.
  ASSERT_EQ(view.Undo().GetRedoCount(), 1);
  view.Undo().Redo();
  EXPECT_EQ(group->GetRect(), CRect(0, 0, 800, 900));
  EXPECT_FALSE(view.Undo().CanRedo());
  // Only the opposite of the attributes record is left; the move was undone and its record
  // dropped, so nothing of it can return.
  EXPECT_EQ(view.Undo().GetUndoCount(), 1);
}

}  // namespace
