// Alignment, stacking, groups, locks, text wrapping and the property commands
// of the selected objects as the menus and host send them, each edit one
// undo step that gives back the page byte for byte.

#include <gtest/gtest.h>

#include "graphics/GroupObj.h"
#include "graphics/Line.h"
#include "model/DrawTool.h"
#include "model/ObjectClipboard.h"
#include "model/UndoManager.h"
#include "table/TableCell.h"
#include "table/TableFrame.h"
#include "tests/model/FakeDocumentUi.h"
#include "tests/support/ScopedConfigFolder.h"
#include "tests/support/ScriptedUiRunner.h"
#include "tests/view/CommandStates.h"
#include "tests/view/ViewHost.h"
#include "view/ViewCommandIds.h"

namespace {

// The tests send commands to a hosted view and judge the result by the page's serialized bytes,
// the objects' rectangles and the undo count. Objects are held by raw pointers throughout, which
// works because grouping, undo and redo bring back the same objects rather than copies.
class Arrangement : public testing::Test {
 protected:
  CTablePage* Page() const { return h.Sheet()->GetPage(0); }
  // The page takes ownership; the pointer returned is only for looking at the object and is good
  // while the page or an undo record keeps it.
  CLine* Place(const CRect& rect) {
    auto made = std::make_unique<CLine>(h.document.get(), rect);
    CLine* line = made.get();
    Page()->AddObject(&h.view, std::move(made), false);
    return line;
  }
  void SelectOnly(std::initializer_list<CBasicObj*> objects) {
    // A null selection with false empties the list, then each object is added in the order given.
    // That order matters to commands that take the first selected object as their model, such as
    // the locks.
    h.view.Select(nullptr, false);
    for (CBasicObj* obj : objects) h.view.Select(obj, true);
    h.view.SetCurrentTool(CDrawTool::FindTool(CDrawTool::kSelectTool));
  }
  // Writes the page's objects in drawing order, so a changed object and a changed order both alter
  // the bytes. The page's own text is not part of it.
  std::string PageBytes() const {
    std::vector<const CBasicObj*> objects;
    for (const auto& obj : Page()->Objects()) objects.push_back(obj.get());
    return WriteObjectBlock(objects);
  }
  std::vector<CBasicObj*> Order() const {
    std::vector<CBasicObj*> order;
    for (const auto& obj : Page()->Objects()) order.push_back(obj.get());
    return order;
  }
  void Command(UINT id) { h.view.SendMessage(WM_COMMAND, id); }
  CCommandStates States(UINT id) { return StatesOf(h.view, id); }
  int UndoCount() { return h.view.UndoManager().GetUndoCount(); }
  // The page's own record, its columns' text included.
  std::string PageRecord() const { return WriteObjectBlock({Page()}); }
  // The command is one step: undo gives back the page as it was, redo as it
  // became, by its objects' bytes or, `withText`, by its record.
  void ExpectOneStep(UINT id, const std::string& before, bool withText = false) {
    // The bytes passed as the state before must come from the same writer that is chosen here,
    // otherwise the comparison after undo cannot match.
    const auto bytes = [&] { return withText ? PageRecord() : PageBytes(); };
    const int records = UndoCount();
    Command(id);
    const std::string after = bytes();
    EXPECT_NE(after, before) << id;
    EXPECT_EQ(UndoCount(), records + 1) << id;
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(bytes(), before) << id;
    // The redo comes last, so the command is in effect when this returns, and callers go on to
    // check the changed page.
    Command(ID_EDIT_REDO);
    EXPECT_EQ(bytes(), after) << id;
  }

  // Declared ahead of the host, so the configuration folder is set up before the view is built and
  // lasts until the view is gone.
  CScopedConfigFolder config;
  SViewHost h{CSize(600, 400)};
};

TEST_F(Arrangement, AlignmentMovesToTheReferenceAsOneStep) {
  struct SCase {
    UINT id;
    std::vector<CRect> rects;
    std::vector<CRect> expected;
  };
  // Sizes stay as they are and only positions change. For the left case the smallest left edge is
  // 10, so the first moves by -20 and the third by -10. For the bottom case the largest bottom is
  // -40, so the second moves down by 20. A width of 200 centred on 1050 starts at 950.
  const SCase cases[] = {
      {ID_ALIGN_LEFT,
       {{30, 0, 50, 10}, {10, 20, 40, 30}, {20, 40, 30, 50}},
       {{10, 0, 30, 10}, {10, 20, 40, 30}, {10, 40, 20, 50}}},
      // Right edges all left of the page's origin: the rightmost of them.
      {ID_ALIGN_RIGHT, {{-300, 0, -100, 10}, {-200, 20, -50, 30}}, {{-250, 0, -50, 10}, {-200, 20, -50, 30}}},
      {ID_ALIGN_BOTTOM, {{0, -90, 10, -40}, {20, -70, 30, -60}}, {{0, -90, 10, -40}, {20, -50, 30, -40}}},
      {ID_ALIGN_TOP, {{0, 30, 10, 40}, {20, 50, 30, 90}}, {{0, 30, 10, 40}, {20, 30, 30, 70}}},
      // One object centred on the 210 mm page: its middle at 1050.
      {ID_ALIGN_HORZ_CENTER, {{100, 100, 300, 200}}, {{950, 100, 1150, 200}}},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.id);
    std::vector<CBasicObj*> placed;
    for (const CRect& r : c.rects) placed.push_back(Place(r));
    const std::string before = PageBytes();
    h.view.Select(nullptr, false);
    for (CBasicObj* obj : placed) h.view.Select(obj, true);
    ExpectOneStep(c.id, before);
    for (size_t i = 0; i < placed.size(); ++i) EXPECT_EQ(placed[i]->GetRect(), c.expected[i]) << i;
    // The selection is emptied before its objects are removed, so that it does not keep pointers
    // to them. The next case then starts with a page that holds its own objects alone.
    h.view.Select(nullptr, false);
    while (!Page()->Objects().empty()) Page()->RemoveObject(&h.view, Page()->Objects().back().get(), true);
    // Drops the steps of this case, so that the next one counts from an empty history.
    h.view.UndoManager().ClearUndo();
    h.view.UndoManager().ClearRedo();
  }
}

TEST_F(Arrangement, StackingMovesTheObjectInTheDrawingOrder) {
  // Later objects are drawn over earlier ones, so c starts on top and the order is a, b, c.
  CLine* a = Place({0, 0, 10, 10});
  CLine* b = Place({20, 0, 30, 10});
  CLine* c = Place({40, 0, 50, 10});
  SelectOnly({c});
  EXPECT_FALSE(States(ID_BRING_FORWARD).enabled) << "the last one cannot go up";
  EXPECT_FALSE(States(ID_BRING_TO_TOP).enabled);
  EXPECT_TRUE(States(ID_SEND_BACKWARD).enabled);
  ExpectOneStep(ID_SEND_TO_BOTTOM, PageBytes());
  EXPECT_EQ(Order(), (std::vector<CBasicObj*>{c, a, b}));
  SelectOnly({a});
  // Forward moves by one place: a changes with b and c stays at the bottom, which turns c, a, b
  // into c, b, a.
  ExpectOneStep(ID_BRING_FORWARD, PageBytes());
  EXPECT_EQ(Order(), (std::vector<CBasicObj*>{c, b, a}));
  SelectOnly({c});
  ExpectOneStep(ID_BRING_TO_TOP, PageBytes());
  EXPECT_EQ(Order(), (std::vector<CBasicObj*>{b, a, c}));
  SelectOnly({a, b});
  EXPECT_FALSE(States(ID_BRING_TO_TOP).enabled) << "one object at a time";
}

TEST_F(Arrangement, GroupAndUngroupAreStepsThatKeepWhereTheChildrenShow) {
  CLine* a = Place({100, 100, 200, 150});
  CLine* b = Place({300, 120, 400, 200});
  SelectOnly({a, b});
  const std::string before = PageBytes();
  ExpectOneStep(ID_GROUP, before);
  ASSERT_EQ(Page()->Objects().size(), 1u);
  auto* group = dynamic_cast<CGroupObj*>(Page()->Objects()[0].get());
  ASSERT_NE(group, nullptr);
  // The group's box is the union of its children: left and top are the smallest, 100 and 100,
  // right and bottom the largest, 400 and 200.
  EXPECT_EQ(group->GetRect(), CRect(100, 100, 400, 200));
  EXPECT_EQ(a->GetRect(), CRect(0, 0, 100, 50)) << "children lie relative to the group";
  // The group replaces its children in the selection, which is what lets the ungroup command below
  // act without selecting again.
  EXPECT_EQ(h.view.Selection(), (std::vector<CBasicObj*>{group}));
  EXPECT_TRUE(States(ID_UNGROUP).enabled);

  const std::string grouped = PageBytes();
  ExpectOneStep(ID_UNGROUP, grouped);
  // The bytes match those from before the grouping, so ungrouping restores page coordinates and
  // drawing order, not just the number of objects.
  EXPECT_EQ(PageBytes(), before);
  EXPECT_EQ(a->GetRect(), CRect(100, 100, 200, 150));
  EXPECT_EQ(h.view.Selection(), (std::vector<CBasicObj*>{a, b}));
}

// In a table being edited the view's selection holds the table; the group
// the current cell has selected comes apart inside the cell, one step.
TEST_F(Arrangement, UngroupingInACellKeepsTheChildrenInTheCell) {
  auto made = std::make_unique<CTableFrame>(h.document.get(), CRect(100, 100, 500, 300), 2, 2);
  CTableFrame* table = made.get();
  Page()->AddObject(&h.view, std::move(made), false);
  CTableCell* cell = table->GetCell(1, 1);
  std::vector<std::unique_ptr<CBasicObj>> members;
  members.push_back(std::make_unique<CLine>(h.document.get(), CRect(10, 10, 60, 40)));
  members.push_back(std::make_unique<CLine>(h.document.get(), CRect(80, 20, 120, 60)));
  // Taken before the members are moved into the group, since the vector no longer holds them
  // afterwards.
  CBasicObj* a = members[0].get();
  CBasicObj* b = members[1].get();
  auto grouped = std::make_unique<CGroupObj>(h.document.get(), CRect());
  CGroupObj* group = grouped.get();
  group->AddObjects(&h.view, std::move(members));
  cell->AddChild(std::move(grouped));
  SelectOnly({table});
  // The table has to be active and the cell current before the command looks into the cell; with
  // the table merely selected there is no child selection to act on.
  table->Activate(&h.view);
  table->SetCurrentCell(&h.view, cell);
  EXPECT_FALSE(States(ID_UNGROUP).enabled) << "nothing selected in the cell";
  cell->SelectChild(&h.view, group, 0);
  EXPECT_TRUE(States(ID_UNGROUP).enabled);

  // The page's bytes include what lies inside the table's cells, so a change in one cell is enough
  // to tell the states apart.
  ExpectOneStep(ID_UNGROUP, PageBytes());
  ASSERT_EQ(cell->GetChildCount(), 2);
  EXPECT_EQ(a->GetParent(), cell);
  EXPECT_EQ(a->GetRect(), CRect(10, 10, 60, 40)) << "where it showed in the cell";
  EXPECT_EQ(b->GetRect(), CRect(80, 20, 120, 60));
  EXPECT_EQ(cell->ChildSelection(), (std::vector<CBasicObj*>{a, b}));
  EXPECT_EQ(Page()->Objects().size(), 1u) << "nothing leaves the cell for the page";
  EXPECT_EQ(h.view.Selection(), (std::vector<CBasicObj*>{table}));
}

// The object moves into the body text at the caret and out again; each way
// is one step that gives the page back, its text included, byte for byte.
TEST_F(Arrangement, FollowingTheTextAndCancellingItAreStepsThatGiveThePageBack) {
  CLine* line = Place({300, 300, 500, 400});
  SelectOnly({line});
  EXPECT_TRUE(States(ID_FOLLOW_TEXT).enabled);
  // Compares the page's record, because the object leaves the list of floating objects and goes
  // into the text, which the objects' bytes leave out.
  ExpectOneStep(ID_FOLLOW_TEXT, PageRecord(), true);
  EXPECT_TRUE(Page()->Objects().empty());
  ASSERT_NE(line->GetParent(), nullptr) << "in a run of the text";
  SelectOnly({line});
  EXPECT_FALSE(States(ID_FOLLOW_TEXT).enabled);
  EXPECT_TRUE(States(ID_CANCEL_FOLLOW_TEXT).enabled);
  ExpectOneStep(ID_CANCEL_FOLLOW_TEXT, PageRecord(), true);
  // A floating object has no parent; one that follows the text has one. The tests use this to tell
  // the two states apart.
  EXPECT_EQ(line->GetParent(), nullptr);
  EXPECT_EQ(Order(), (std::vector<CBasicObj*>{line}));
}

TEST_F(Arrangement, LocksFollowTheFirstAndNeverLiftAnAbsoluteLock) {
  CLine* first = Place({0, 0, 10, 10});
  CLine* other = Place({20, 0, 30, 10});
  CLine* absolute = Place({40, 0, 50, 10});
  // Lock values here are 0 for unlocked, 1 for locked and 2 for absolutely locked.
  absolute->SetLock(2);
  first->SetLock(2);
  other->SetLock(1);
  SelectOnly({first, other, absolute});
  EXPECT_EQ(States(ID_LOCK_ABSOLUTE).checked, 1);
  // The first object counts as locked, so the command unlocks all it may: the value 1 becomes 0,
  // and both objects with 2 keep it.
  Command(ID_LOCK_OBJECTS);
  EXPECT_EQ(other->GetLock(), 0);
  EXPECT_EQ(first->GetLock(), 2);
  EXPECT_EQ(absolute->GetLock(), 2);
  Command(ID_EDIT_UNDO);
  EXPECT_EQ(other->GetLock(), 1);

  ScriptedUiRunner ui;
  SelectOnly({other});
  // The warning says that an absolute lock cannot be undone by unlocking. Its answer has to be
  // scripted before the command is sent; cancelling leaves the lock at 1, and only OK raises it to
  // 2.
  ui.ExpectMessage("注意：绝对锁定后的对象不能再解锁!", IDCANCEL);
  Command(ID_LOCK_ABSOLUTE);
  EXPECT_EQ(other->GetLock(), 1);
  ui.ExpectMessage("注意：绝对锁定后的对象不能再解锁!", IDOK);
  Command(ID_LOCK_ABSOLUTE);
  EXPECT_EQ(other->GetLock(), 2);
}

TEST_F(Arrangement, WrapModesAndTheTextLayerAreCheckedAsSet) {
  CLine* line = Place({0, 0, 10, 10});
  SelectOnly({line});
  // The wrap commands have consecutive ids and the offset from the first is the wrap type, so this
  // one sets type 3.
  ExpectOneStep(ID_WRAP_NONE + 3, PageBytes());
  EXPECT_EQ(States(ID_WRAP_NONE + 3).checked, 1);
  EXPECT_EQ(States(ID_WRAP_NONE).checked, 0);
  Command(ID_BELOW_TEXT);
  EXPECT_EQ(States(ID_BELOW_TEXT).checked, 1);
  EXPECT_EQ(States(ID_ABOVE_TEXT).checked, 0);
  // Protection is checked twice over: the command shows as disabled, and it is also refused when
  // it is sent all the same. Neither refused command may leave an undo record.
  h.document->m_nProtectMode = kProtectFormFill;
  EXPECT_FALSE(States(ID_ABOVE_TEXT).enabled);
  const int records = UndoCount();
  Command(ID_WRAP_NONE);
  EXPECT_EQ(line->GetWrapType(), 3) << "refused under protection";
  Command(ID_FOLLOW_TEXT);
  EXPECT_EQ(line->GetParent(), nullptr) << "stays floating";
  EXPECT_EQ(UndoCount(), records);
  h.document->m_nProtectMode = kProtectNone;
}

TEST_F(Arrangement, PropertySheetsRecordOnlyWhatTheyChange) {
  CFakeDocumentUi fake;
  CLine* a = Place({0, 0, 10, 10});
  CLine* b = Place({20, 0, 30, 10});
  SelectOnly({a, b});
  EXPECT_FALSE(States(ID_OBJECT_PROPERTIES).enabled) << "one object only";
  // Several: only the lock and no-print of the first's sheet, for all.
  fake.sheetAnswers.push_back({true, ObjectPropertyPage::kOther, 1, 1});
  ExpectOneStep(ID_OPEN_PROPERTY_DIALOG, PageBytes());
  EXPECT_EQ(b->GetLock(), 1);
  EXPECT_EQ(b->IsNoPrint(), 1);
  EXPECT_EQ(fake.sheets.back().pages, (std::vector<ObjectPropertyPage>{ObjectPropertyPage::kOther}));

  SelectOnly({a});
  const int records = UndoCount();
  fake.sheetAnswers.push_back({false, std::nullopt, 0, 0});
  Command(ID_OBJECT_PROPERTIES);
  EXPECT_EQ(UndoCount(), records) << "cancelled";
  // The first object already has lock 1 and no-print 1 from the sheet for both, so accepting the
  // same values changes nothing and must not add a step.
  fake.sheetAnswers.push_back({true, ObjectPropertyPage::kOther, 1, 1});
  Command(ID_OBJECT_PROPERTIES);
  EXPECT_EQ(UndoCount(), records) << "OK without a change";
}

TEST_F(Arrangement, TheBuiltinMenusGroupAndAlignAct) {
  CLine* a = Place({100, 100, 200, 150});
  CLine* b = Place({300, 120, 400, 200});
  SelectOnly({a, b});
  ScriptedUiRunner ui;
  ui.ExpectMenu(ID_ALIGN_TOP);
  h.view.ShowBuiltinMenu(CPoint(10, 10));
  // The loop has to run before the result is checked, so that the chosen menu entry has been
  // carried out.
  RunLoop();
  EXPECT_EQ(b->GetRect().top, 100);
  // Both lines are still selected after the alignment, so the second menu can group them at once.
  ui.ExpectMenu(ID_GROUP);
  h.view.ShowBuiltinMenu(CPoint(10, 10));
  RunLoop();
  EXPECT_EQ(Page()->Objects().size(), 1u);
}

}  // namespace
