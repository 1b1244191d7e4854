/*
 * Checks how the undo manager keeps its two lists: where each mode files a record, when the redo
 * list is cleared, what the depth cuts off, and who deletes removed objects. Most tests put an
 * object on page 0, record it, change it, then undo or redo and read the result from its rectangle
 * and the list counts. The later tests cover records built by an installed builder and edits
 * grouped in a step. Every test opens its own settings folder before it makes the view, so a depth
 * setting is in place before the manager exists.
 */
#include <gtest/gtest.h>

#include "model/TableObject.h"
#include "tests/support/CelllessTable.h"
#include "model/UndoActionBuilder.h"
#include "model/UndoManager.h"
#include "model/UndoObjectActions.h"
#include "tests/model/UndoTestView.h"
#include "tests/support/ScopedUpperServices.h"

namespace {

// One undoable edit: the object's width changes, recorded by same size.
void Widen(CUndoTestView& view, CBasicObj* obj, UndoMode mode = UndoMode::NewEdit) {
  // Recorded before the change, since the record has to hold the rectangle that Undo puts back.
  // The right edge then grows by 10 per call, so its value tells how many edits are in force.
  view.Undo().RecordSameSize(mode, {obj});
  const CRect r = obj->GetRect();
  obj->SetRect(r.left, r.top, r.right + 10, r.bottom);
}

// The setting is held to the range 0 to 1000 and is 30 when the key is absent: "-5" gives 0 and
// "5000" gives 1000. At depth 0 edits still happen, but no record is kept.
TEST(UndoManager, DepthComesFromTheProfileClamped) {
  struct Case {
    const char* value;  // null: no key
    int depth;
  } cases[] = {
      {nullptr, 30}, {"12", 12}, {"0", 0}, {"-5", 0}, {"5000", 1000}, {"1000", 1000},
  };
  for (const Case& c : cases) {
    CScopedConfigFolder config;
    // Written before the view is made; the absent case leaves the key out altogether.
    if (c.value != nullptr) WriteSettingString("MaxUndoTimes", c.value);
    CUndoTestView view;
    EXPECT_EQ(view.Undo().GetDepth(), c.depth) << (c.value ? c.value : "absent");
    EXPECT_EQ(view.Undo().GetOwner(), &view);
    CBasicObj* obj = view.Put(0, CRect(0, 0, 100, 100));
    // Forty edits exceed the depths 0, 12 and 30 but not 1000, so the count shows both a cut list
    // (12 for "12") and an uncut one (40 for "1000").
    for (int i = 0; i < 40; ++i) Widen(view, obj);
    EXPECT_EQ(view.Undo().GetUndoCount(), std::min(40, c.depth)) << (c.value ? c.value : "absent");
    EXPECT_EQ(view.Undo().CanUndo(), c.depth > 0);
  }
}

TEST(UndoManager, ThirtyOneEditsUndoThirtyAtTheDefaultDepth) {
  CScopedConfigFolder config;
  CUndoTestView view;
  CBasicObj* obj = view.Put(0, CRect(0, 0, 100, 100));
  for (int i = 0; i < 31; ++i) Widen(view, obj);
  EXPECT_EQ(obj->GetRect().right, 410);
  // One call more than there are records: the last finds an empty list and changes nothing. Thirty
  // undone edits take 300 off 410, which leaves 110.
  for (int i = 0; i < 31; ++i) view.Undo().Undo();
  // The first edit's record was cut at the depth: its width stays.
  EXPECT_EQ(obj->GetRect().right, 110);
  EXPECT_FALSE(view.Undo().CanUndo());
  EXPECT_EQ(view.Undo().GetRedoCount(), 30);
}

TEST(UndoManager, ModesFileOnTheirListsWithTheirDirection) {
  CScopedConfigFolder config;
  CUndoTestView view;
  CBasicObj* obj = view.Put(0, CRect(0, 0, 100, 100));
  CUndoManager& undo = view.Undo();

  // Filed directly, with no edit behind them, as only the lists and directions matter here. A
  // record on the redo list has direction 0, one on the undo list direction 1.
  undo.RecordSameSize(UndoMode::OntoRedo, {obj});
  ASSERT_EQ(undo.GetRedoCount(), 1);
  EXPECT_EQ(undo.GetUndoCount(), 0);
  EXPECT_EQ(undo.PeekRedo()->GetDirection(), 0);

  undo.RecordSameSize(UndoMode::OntoUndo, {obj});  // keeps the redo list
  EXPECT_EQ(undo.GetUndoCount(), 1);
  EXPECT_EQ(undo.GetRedoCount(), 1);
  EXPECT_EQ(undo.PeekUndo()->GetDirection(), 1);

  // An empty object list and two equal positions give nothing to record. The refusal has to come
  // before the redo list is cleared, or a call that records nothing would cost the user the redo.
  undo.RecordSameSize(UndoMode::NewEdit, {});  // refused: the redo list stays
  undo.RecordCharFormat(UndoMode::NewEdit, 4, 4);
  EXPECT_EQ(undo.GetRedoCount(), 1);

  undo.RecordSameSize(UndoMode::NewEdit, {obj});  // a new edit clears the redo list
  EXPECT_EQ(undo.GetUndoCount(), 2);
  EXPECT_EQ(undo.GetRedoCount(), 0);
}

TEST(UndoManager, UndoFilesTheOppositeAndRedoKeepsTheUndoList) {
  CScopedConfigFolder config;
  CUndoTestView view;
  CBasicObj* obj = view.Put(0, CRect(0, 0, 100, 100));
  Widen(view, obj);
  Widen(view, obj);
  view.Undo().Undo();
  EXPECT_EQ(obj->GetRect().right, 110);
  EXPECT_EQ(view.Undo().GetUndoCount(), 1);
  EXPECT_EQ(view.Undo().GetRedoCount(), 1);
  // Redo files its opposite on the undo list without acting as a new edit. The older record stays
  // beneath it, so the count goes from 1 back to 2.
  view.Undo().Redo();
  EXPECT_EQ(obj->GetRect().right, 120);
  EXPECT_EQ(view.Undo().GetUndoCount(), 2);
  EXPECT_EQ(view.Undo().GetRedoCount(), 0);
  // Nothing to do on empty lists.
  view.Undo().Redo();
  EXPECT_EQ(obj->GetRect().right, 120);
  // One Undo and one Redo ran a record; the second Redo found its list empty and adds no entry.
  EXPECT_EQ(view.ensured.size(), 2u);  // once per executed record
}

TEST(UndoManager, UndoAndRedoAfterASaveMarkTheDocumentModified) {
  CScopedConfigFolder config;
  CUndoTestView view;
  CBasicObj* obj = view.Put(0, CRect(0, 0, 100, 100));
  view.document.SetModified(0);  // a saved document, then the first edit
  Widen(view, obj);
  view.document.SetModified(1);
  view.document.SetModified(0);  // saved again
  // The file was saved with the right edge at 110 and Undo brings back 100. Putting back the flag
  // from the time of the record, 0, would hide that difference.
  view.Undo().Undo();
  // The record kept "unmodified", but the document now differs from the file.
  EXPECT_EQ(view.document.IsModified(), 1);
  view.document.SetModified(0);
  view.Undo().Redo();
  EXPECT_EQ(view.document.IsModified(), 1);
}

TEST(UndoManager, ClearPointsEmptyBothListsAndDeleteWhatTheRecordsOwn) {
  CScopedConfigFolder config;
  CUndoTestView view;
  CTablePage* page = view.Form()->GetPage(0);
  CCountedObj* kept = view.Put<CCountedObj>(0, CRect(0, 0, 10, 10));
  CCountedObj* gone = view.Put<CCountedObj>(0, CRect(20, 0, 30, 10));
  // An insert record whose objects are in the document deletes nothing.
  view.Undo().RecordInsertDelete(UndoMode::NewEdit, {kept});
  std::vector<std::unique_ptr<CBasicObj>> removed;
  // RemoveObject hands the object over as a unique_ptr. The recorder returns what it did not take,
  // so an empty result means that the record now owns the object.
  removed.push_back(page->RemoveObject(&view, gone, false));
  EXPECT_TRUE(view.Undo().RecordInsertDelete(UndoMode::NewEdit, std::move(removed)).empty());
  Widen(view, kept);
  // Only the widening moves to the redo list; the insert and delete records stay on the undo list,
  // so both lists have something to clear.
  view.Undo().Undo();
  ASSERT_EQ(view.Undo().GetUndoCount(), 2);
  ASSERT_EQ(view.Undo().GetRedoCount(), 1);

  CCountedObj::s_destroyed = 0;
  view.Undo().ClearUndo();
  view.Undo().ClearRedo();
  EXPECT_FALSE(view.Undo().CanUndo());
  EXPECT_FALSE(view.Undo().CanRedo());
  EXPECT_EQ(CCountedObj::s_destroyed, 1);  // the deleted object went with its record
  EXPECT_TRUE(page->HoldsObject(kept));
}

TEST(UndoManager, ADeleteRecordCutAtTheDepthDeletesItsObjects) {
  CScopedConfigFolder config;
  WriteSettingInt("MaxUndoTimes", 2);
  CUndoTestView view;
  CTablePage* page = view.Form()->GetPage(0);
  CCountedObj* obj = view.Put<CCountedObj>(0, CRect(0, 0, 10, 10));
  CBasicObj* other = view.Put(0, CRect(0, 0, 10, 10));
  std::vector<std::unique_ptr<CBasicObj>> removed;
  removed.push_back(page->RemoveObject(&view, obj, false));
  (void)view.Undo().RecordInsertDelete(UndoMode::NewEdit, std::move(removed));
  CCountedObj::s_destroyed = 0;
  Widen(view, other);
  EXPECT_EQ(CCountedObj::s_destroyed, 0);
  // With depth 2 the delete record and the first widening fill the list. This second one pushes
  // out the oldest record, and the object it owns goes with it.
  Widen(view, other);
  EXPECT_EQ(CCountedObj::s_destroyed, 1);
  EXPECT_EQ(view.Undo().GetUndoCount(), 2);
}

// A record whose context cannot be restored.
class CFailingAction : public CUndoAction {
 public:
  using CUndoAction::CUndoAction;
  // Returning false tells the manager that the record could not be carried out.
  bool Execute(CUndoManager&) override { return false; }
};

TEST(UndoManager, AFailedExecuteEmptiesBothLists) {
  CScopedConfigFolder config;
  CUndoTestView view;
  CBasicObj* obj = view.Put(0, CRect(0, 0, 100, 100));
  Widen(view, obj);
  Widen(view, obj);
  view.Undo().Undo();
  // Filed with OntoUndo so that the redo record from the Undo above survives. NewEdit would clear
  // it, and the test could not show that the failure empties the redo list too.
  view.Undo().File(UndoMode::OntoUndo, std::make_unique<CFailingAction>(view.Undo()));
  ASSERT_EQ(view.Undo().GetUndoCount(), 2);
  ASSERT_EQ(view.Undo().GetRedoCount(), 1);
  view.Undo().Undo();
  EXPECT_FALSE(view.Undo().CanUndo());
  EXPECT_FALSE(view.Undo().CanRedo());
  EXPECT_EQ(view.document.IsModified(), 1);
}

TEST(UndoManager, TextAndTableRecordersApplyTheirGuardsWithoutABuilder) {
  CScopedConfigFolder config;
  CUndoTestView view;
  CBasicObj* obj = view.Put(0, CRect(0, 0, 100, 100));
  view.Select(obj, false);
  // Both start with an element, so that finding them empty after the call proves something. The
  // selected object is no table, so no record is made.
  std::vector<CRect> before{CRect(0, 0, 1, 1)}, after{CRect(0, 0, 2, 2)};
  view.Undo().RecordInsertRowCol(UndoMode::NewEdit, 1, {obj}, before, after, {});
  // The rectangles are taken over whether or not a record is made.
  EXPECT_TRUE(before.empty());
  EXPECT_TRUE(after.empty());
  view.Undo().RecordTextObj(UndoMode::NewEdit, obj);  // not a text object
  view.Undo().RecordTextEdit(UndoMode::NewEdit, 6, 6, 0, {});
  view.Undo().RecordCellMove(UndoMode::NewEdit, obj, obj);
  EXPECT_FALSE(view.Undo().CanUndo());
}

// A builder as the table library installs one: it gets the recorder's
// arguments after the guards.
class CRowHeightBuilder : public CUndoActionBuilder {
 public:
  std::unique_ptr<CUndoAction> BuildRowHeight(CUndoManager& manager, int row, int delta) override {
    rows.push_back({row, delta});
    // Just something to file: the test that uses this builder never undoes it.
    return std::make_unique<CFailingAction>(manager);
  }
  std::vector<std::pair<int, int>> rows;
};

// Both a page object and a table, so it can be placed and selected like the others and still pass
// the recorder's test for a selected table.
class CTestTable : public CBasicObj, public CCelllessTable {
 public:
  using CBasicObj::CBasicObj;
  int GetTableNo() const override { return 0; }
  void SetTableNo(int) override {}
  int UpdateAllReferences(CVexelData*) override { return 0; }
};

TEST(UndoManager, AnInstalledBuilderMakesTheRecordsItKnows) {
  CScopedConfigFolder config;
  CUndoTestView view;
  CRowHeightBuilder builder;
  view.Undo().RecordRowHeight(UndoMode::NewEdit, 3, -40);  // no builder: no record
  EXPECT_EQ(view.Undo().GetUndoCount(), 0);
  // Starts from the services in force and replaces only the table builder. The builder is declared
  // before the installing scope and so outlives it.
  SUpperServices fakes = UpperServices();
  fakes.engines.tableUndo = &builder;
  const CScopedUpperServices installed(fakes);
  // The empty row list shows that the refusal comes before the builder is called.
  view.Undo().RecordRowHeight(UndoMode::NewEdit, 3, -40);  // no table selected: refused
  EXPECT_TRUE(builder.rows.empty());
  CTestTable* table = view.Put<CTestTable>(0, CRect(0, 0, 100, 100));
  view.Select(table, false);
  view.Undo().RecordRowHeight(UndoMode::NewEdit, 3, -40);
  ASSERT_EQ(builder.rows.size(), 1u);
  EXPECT_EQ(builder.rows[0], std::make_pair(3, -40));
  EXPECT_EQ(view.Undo().GetUndoCount(), 1);
}

}  // namespace

namespace {

// Edits filed inside a step undo and redo together; a step of one record
// stays that record, and a nested step joins the outer one.
TEST(UndoManager, RecordsFiledInAStepUndoAndRedoTogether) {
  CScopedConfigFolder config;
  CUndoTestView view;
  CBasicObj* a = view.Put(0, CRect(0, 0, 100, 100));
  CBasicObj* b = view.Put(0, CRect(0, 200, 100, 300));
  {
    CUndoStepScope step(view.Undo());
    Widen(view, a);
    {
      CUndoStepScope inner(view.Undo());
      Widen(view, b);
    }
    // Closing the inner scope files nothing; both widenings wait for the outer one to end and then
    // appear as one record.
    EXPECT_EQ(view.Undo().GetUndoCount(), 0);
  }
  ASSERT_EQ(view.Undo().GetUndoCount(), 1);
  // The second round checks that the opposites filed by Undo and Redo are steps as well, not loose
  // records.
  for (int round = 0; round < 2; ++round) {
    view.Undo().Undo();
    EXPECT_EQ(a->GetRect().right, 100);
    EXPECT_EQ(b->GetRect().right, 100);
    EXPECT_EQ(view.Undo().GetRedoCount(), 1);
    view.Undo().Redo();
    EXPECT_EQ(a->GetRect().right, 110);
    EXPECT_EQ(b->GetRect().right, 110);
    EXPECT_EQ(view.Undo().GetUndoCount(), 1);
  }
  {
    CUndoStepScope single(view.Undo());
    Widen(view, a);
  }
  EXPECT_EQ(dynamic_cast<const CUndoStepAction*>(view.Undo().PeekUndo()), nullptr);
  { CUndoStepScope empty(view.Undo()); }
  // The two-object step and the single record of a; the empty step added nothing.
  EXPECT_EQ(view.Undo().GetUndoCount(), 2);
  // A step's objects are its records' objects.
  view.Undo().DropRecordsReferringTo({b});
  // The step refers to b, so it goes as a whole, with its record of a. The later single record
  // refers to a alone and stays.
  EXPECT_EQ(view.Undo().GetUndoCount(), 1);
}

}  // namespace
