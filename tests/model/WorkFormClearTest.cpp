/*
 * Tests when a sheet drops the undo history: on a refresh that changes it and on Clear, but not on
 * a refresh that changes nothing. The fixture makes a new document and sets its first sheet as the
 * view's current one; each test then adds an object, files one record and calls the sheet.
 */
#include <gtest/gtest.h>

#include "model/UndoManager.h"
#include "model/WorkForm.h"
#include "tests/model/ObjectTestView.h"

namespace {
// An object whose field refresh may move it: a change the sheet's record shows.
class CRefreshedObj : public CBasicObj {
 public:
  CRefreshedObj(bool changes) : CBasicObj(CRect(0, 0, 10, 10)), m_changes(changes) {}
  void RefreshFields(CViewServices*) override {
    if (m_changes) SetRect(0, 0, 20, 20);
  }
  bool m_changes;
};

class SheetFields : public testing::Test {
 protected:
  void SetUp() override {
    view.document.NewDocument();
    sheet = view.document.GetWorkForm(0);
    view.SetCurrentWorkForm(sheet);
  }
  void FileOneRecord() {
    // Needs an object on the first page, since front() of an empty list is undefined; append one
    // before calling this.
    std::vector<CBasicObj*> objects{sheet->GetPage(0)->Objects().front().get()};
    view.UndoManager().RecordAttributes(UndoMode::NewEdit, objects);
  }
  CObjectTestView view;
  CWorkForm* sheet = nullptr;
};
}  // namespace

// The history once went on every refresh, even one that changed nothing.
TEST_F(SheetFields, RefreshKeepsTheHistoryWhenNothingChanged) {
  sheet->GetPage(0)->AppendObject(std::make_unique<CRefreshedObj>(false));
  FileOneRecord();
  // Makes sure there is a history to lose before the refresh.
  ASSERT_EQ(view.UndoManager().GetUndoCount(), 1);
  sheet->RefreshFields(&view);
  EXPECT_EQ(view.UndoManager().GetUndoCount(), 1);
}

TEST_F(SheetFields, RefreshThatChangesTheSheetClearsTheHistory) {
  sheet->GetPage(0)->AppendObject(std::make_unique<CRefreshedObj>(true));
  FileOneRecord();
  sheet->RefreshFields(&view);
  EXPECT_EQ(view.UndoManager().GetUndoCount(), 0);
  // Only the history goes; the refreshed rectangle stays.
  EXPECT_EQ(sheet->GetPage(0)->Objects().front()->GetRect(), CRect(0, 0, 20, 20));
}

TEST_F(SheetFields, ClearLeavesOneEmptyPage) {
  sheet->AddPage(std::make_unique<CTablePage>(&view.document, CRect()));
  sheet->GetPage(0)->AppendObject(std::make_unique<CRefreshedObj>(false));
  sheet->SetHeader(std::make_unique<CBasicObj>(CRect(0, 0, 5, 5)));
  FileOneRecord();
  // Clear destroys this object, so the view must let go of it or be left with a dangling pointer.
  view.Select(sheet->GetPage(0)->Objects().front().get(), false);
  sheet->Clear(&view);
  EXPECT_EQ(sheet->GetPageCount(), 1);
  EXPECT_TRUE(sheet->GetPage(0)->Objects().empty());
  EXPECT_EQ(sheet->GetHeader(), nullptr);
  EXPECT_EQ(view.UndoManager().GetUndoCount(), 0);
  EXPECT_TRUE(view.Selection().empty());
  // The view's current page must be one the sheet still owns after the clearing.
  EXPECT_EQ(view.GetCurrentPage(), sheet->GetPage(0));
}
