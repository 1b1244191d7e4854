/*
 * Tests that page, header/footer and page setup commands can be undone and redone. The round-trip
 * tests take the document's archive bytes before and after a change, file one record in the view's
 * undo manager and let ExpectUndoRedoTwice compare the bytes at each step. That helper ends on a
 * redo, so a test that looks at the restored state calls Undo once more. Bytes cannot show which
 * object is in place or which page is current, so pointers are compared separately.
 */
#include <gtest/gtest.h>

#include "model/HeadFootBand.h"
#include "model/UndoManager.h"
#include "model/UndoPageActions.h"
#include "tests/model/UndoTestView.h"

namespace {

class UndoPages : public testing::Test {
 protected:
  CTablePage* Page(int index) const { return view.Form()->GetPage(index); }

  // Declared before the view: the folder is in place when the view is constructed and goes only
  // after the view is destroyed.
  CScopedConfigFolder config;
  CUndoTestView view;
};

TEST_F(UndoPages, PastedPageUndoRedoTwice) {
  view.Put(0, CRect(0, 0, 100, 100));
  const std::vector<uint8_t> before = view.Bytes();
  auto pasted = std::make_unique<CTablePage>(&view.document, CRect());
  CTablePage* page = pasted.get();
  page->AppendObject(std::make_unique<CBasicObj>(CRect(10, 10, 20, 20)));
  view.Form()->InsertPage(std::move(pasted), 1);
  // An inserted page stays with the form, so the record gets a plain pointer; a removed page is
  // handed over as a unique_ptr instead.
  view.Undo().RecordPageInsertDelete(UndoMode::NewEdit, page, 1);
  view.SetCurrentPage(page, 0);
  const std::vector<uint8_t> after = view.Bytes();
  view.ExpectUndoRedoTwice(before, after);
  EXPECT_EQ(view.GetCurrentPage(), page);
  view.Undo().Undo();
  EXPECT_EQ(view.Form()->GetPageCount(), 1);
  // The undone page has left the form, so the view has to fall back to a page the form still
  // holds.
  EXPECT_EQ(view.GetCurrentPage(), Page(0));
}

TEST_F(UndoPages, DeletedCurrentPageComesBackAtItsIndexAndCurrent) {
  view.AppendPage();
  view.AppendPage();
  // Each page gets an object of another size, so a page restored at the wrong index would give
  // different bytes.
  view.Put(0, CRect(0, 0, 10, 10));
  CBasicObj* onMiddle = view.Put(1, CRect(0, 0, 20, 20));
  view.Put(2, CRect(0, 0, 30, 30));
  CTablePage* middle = Page(1);
  view.SetCurrentPage(middle, 0);
  const std::vector<uint8_t> before = view.Bytes();

  // "删除当前页".
  std::unique_ptr<CTablePage> removed;
  // The form gives the page up through the second argument and returns the page to show next; null
  // would mean nothing was removed.
  CTablePage* neighbour = view.Form()->RemovePage(middle, &removed);
  ASSERT_NE(neighbour, nullptr);
  view.Undo().RecordPageInsertDelete(UndoMode::NewEdit, std::move(removed), 1);
  view.Form()->RenumberColumns();
  view.SetCurrentPage(neighbour, 1);
  const std::vector<uint8_t> after = view.Bytes();

  view.ExpectUndoRedoTwice(before, after);
  view.Undo().Undo();
  // The same page object returns, not a copy, so pointers to it and to its objects taken before
  // the removal still hold.
  EXPECT_EQ(Page(1), middle);
  EXPECT_EQ(view.GetCurrentPage(), middle);
  EXPECT_EQ(onMiddle->GetPage(), middle);
  EXPECT_EQ(Page(2)->GetPageIndex(), 2);  // renumbered
}

TEST_F(UndoPages, TheOnlyPageIsNeverRemovedAndNothingIsFiledForRedo) {
  CTablePage* only = Page(0);
  // Undoing an insertion means removing the page, which the form refuses for its last one. The
  // record is used up without effect, so there is nothing to redo.
  view.Undo().RecordPageInsertDelete(UndoMode::NewEdit, only, 0);
  view.Undo().Undo();
  EXPECT_EQ(view.Form()->GetPageCount(), 1);
  EXPECT_EQ(Page(0), only);
  EXPECT_FALSE(view.Undo().CanRedo());
  EXPECT_EQ(view.GetCurrentPage(), only);
}

TEST_F(UndoPages, RemovedHeaderUndoRedoTwice) {
  view.Form()->SetHeader(std::make_unique<CBasicObj>(CRect(0, 0, 2100, 150)));
  CBasicObj* header = view.Form()->GetHeader();
  const std::vector<uint8_t> before = view.Bytes();
  // TakeBand runs while the arguments are evaluated, so the header has already left the form when
  // the record is filed, and the record now owns it.
  view.Undo().RecordHeaderFooter(UndoMode::NewEdit, view.Form()->TakeBand(CWorkForm::Band::kHeader), IHeadFootBand::kHeader);
  const std::vector<uint8_t> after = view.Bytes();
  // Without this check the round trip would pass even if the header never reached the bytes.
  ASSERT_NE(before, after);
  view.ExpectUndoRedoTwice(before, after);
  view.Undo().Undo();
  EXPECT_EQ(view.Form()->GetHeader(), header);
  EXPECT_EQ(view.Selection(), (std::vector<CBasicObj*>{header}));
  EXPECT_EQ(view.window.Invalidations().back().erase, true);
}

TEST_F(UndoPages, InstalledFooterUndoneBelongsToTheRedoRecord) {
  const std::vector<uint8_t> before = view.Bytes();
  // The counting class shows who owns the footer: it must outlive the undo that takes it off the
  // form and die with the redo record.
  view.Form()->SetFooter(std::make_unique<CCountedObj>(CRect(0, 2800, 2100, 2970)));
  view.Undo().RecordHeaderFooter(UndoMode::NewEdit, view.Form()->GetFooter(), IHeadFootBand::kFooter);
  const std::vector<uint8_t> after = view.Bytes();
  view.ExpectUndoRedoTwice(before, after);
  view.Undo().Undo();
  EXPECT_EQ(view.Form()->GetFooter(), nullptr);
  // The counter is static and shared between tests, so it is reset just before the step whose
  // destructions are counted.
  CCountedObj::s_destroyed = 0;
  view.Undo().ClearRedo();
  EXPECT_EQ(CCountedObj::s_destroyed, 1);
}

TEST_F(UndoPages, ABandMadeSinceTheRemovalIsKept) {
  view.Form()->SetHeader(std::make_unique<CCountedObj>(CRect(0, 0, 2100, 150)));
  view.Undo().RecordHeaderFooter(UndoMode::NewEdit, view.Form()->TakeBand(CWorkForm::Band::kHeader), IHeadFootBand::kHeader);
  // The header command makes a new band without a record.
  view.Form()->SetHeader(std::make_unique<CBasicObj>(CRect(0, 0, 2100, 300)));
  CBasicObj* made = view.Form()->GetHeader();
  CCountedObj::s_destroyed = 0;
  // The header's place is taken again, so the undo keeps the newer band and destroys the recorded
  // one, leaving no redo.
  view.Undo().Undo();
  EXPECT_EQ(view.Form()->GetHeader(), made);
  EXPECT_EQ(CCountedObj::s_destroyed, 1);  // the old band went with its record
  EXPECT_FALSE(view.Undo().CanRedo());
}

TEST_F(UndoPages, PageSetupUndoRedoTwice) {
  view.Put(0, CRect(0, 0, 10, 10));
  CWorkForm* form = view.Form();
  form->SetBackground(std::make_unique<CBasicObj>(CRect()));
  const std::vector<uint8_t> before = view.Bytes();
  // Filed before the changes, unlike the page and band records above, because the form must still
  // hold the old setup at this point.
  view.Undo().RecordPageSetup(UndoMode::NewEdit);
  // Turned paper with new margins: 2970 - 250 - 270 leaves 2450 across and 2100 - 260 - 280 leaves
  // 1560 down, so the form accepts it.
  ASSERT_TRUE(form->SetPageSetup({2970, 2100, 2, {250, 260, 270, 280}, 100, 110}));
  ASSERT_TRUE(form->SetColumnSetup({2, 80, 1, 3, 0x0000FF, 0}));
  form->SetBackground(nullptr);
  form->SetBackgroundColor(0x00FFFF);
  form->Repaginate(&view);
  const std::vector<uint8_t> after = view.Bytes();
  ASSERT_NE(before, after);
  view.ExpectUndoRedoTwice(before, after);
  view.Undo().Undo();
  EXPECT_EQ(form->GetPageSetup(), SPageSetup());
  EXPECT_EQ(form->GetColumnSetup(), SColumnSetup());
  ASSERT_NE(form->GetBackground(), nullptr);
  // The background was made with an empty rectangle and sized by the form; after the undo it
  // covers the restored 2100 x 2970 paper, not the turned one.
  EXPECT_EQ(form->GetBackground()->GetRect(), CRect(0, 0, 2100, 2970));
  EXPECT_EQ(form->GetBackgroundColor(), 0xFFFFFFu);
}

}  // namespace
