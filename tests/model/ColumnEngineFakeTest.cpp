// The body-text columns of a page come from the text engine above the model:
// here a fake engine makes them, and the page lays them out and numbers them.

#include <gtest/gtest.h>

#include "model/ColumnText.h"
#include "model/TablePage.h"
#include "model/VexelData.h"
#include "model/WorkForm.h"
#include "tests/support/ScopedUpperServices.h"
#include "tests/support/SheetSettings.h"

namespace {

// Stands in for a body-text column by being both a page object and an IColumnText. It keeps the
// chain id and the changed flag, counts the calls that empty or prepare it, and ignores the other
// requests.
class CFakeColumn final : public CBasicObj, public IColumnText {
 public:
  using CBasicObj::CBasicObj;
  int GetChainId() const override { return m_nChainId; }
  void SetChainId(int id) override { m_nChainId = id; }
  bool HoldsRows() const override { return false; }
  void DeleteAllRows() override { ++m_nRowsDeleted; }
  int CountRevisedRuns() const override { return 0; }
  bool IsColumnChanged() const override { return m_bChanged; }
  void SetColumnChanged(bool changed) override { m_bChanged = changed; }
  bool IsDirty() const override { return false; }
  void SetDirty(bool) override {}
  void GetRuledLines(int& on, COLORREF& color) const override { on = 0, color = 0; }
  void SetRuledLines(int, COLORREF) override {}
  void PrepareAsColumn(CViewServices*) override { ++m_nPrepared; }
  void AddPushedRows(std::vector<std::unique_ptr<CBasicObj>>) override {}
  void ReflowColumn(CViewServices*, int, bool) override {}

  // Starts at -1, so an id of 0 seen later must have been set by the page.
  int m_nChainId = -1;
  int m_nRowsDeleted = 0;
  int m_nPrepared = 0;
  bool m_bChanged = false;
};

class CFakeColumnEngine final : public IColumnTextFactory {
 public:
  std::unique_ptr<CBasicObj> MakeColumnText(CVexelData* document, const CRect& rect) override {
    // Logs each request, so the size of the list tells how many columns were ever made.
    documents.push_back(document);
    return std::make_unique<CFakeColumn>(rect);
  }
  std::vector<CVexelData*> documents;
};

// Gives null if the page's column is not one of the fakes.
CFakeColumn* Column(const CTablePage& page, int index) { return dynamic_cast<CFakeColumn*>(page.GetColumn(index)); }

TEST(ColumnEngine, PagesMakeTheirColumnsThroughTheEngine) {
  CVexelData doc;
  doc.NewDocument();
  CWorkForm* sheet = doc.GetWorkForm(0);
  ASSERT_EQ(sheet->GetPage(0)->GetColumnCount(), 0);  // no engine: a page without columns

  CFakeColumnEngine engine;
  // Starts from a copy of the current services and swaps only the column engine, so the others
  // stay as they were. The engine is declared before the installer and therefore outlives it.
  SUpperServices fakes = UpperServices();
  fakes.engines.columnText = &engine;
  const CScopedUpperServices installed(fakes);
  EditColumnSetup(*sheet, [](SColumnSetup& c) { c.count = 2; });
  CTablePage* page = sheet->GetPage(0);
  // The count was changed to 2 just above, but the test relies on this explicit call to have the
  // columns in place.
  page->LayoutColumns(&doc);
  ASSERT_EQ(page->GetColumnCount(), 2);
  EXPECT_EQ(engine.documents, (std::vector<CVexelData*>{&doc, &doc}));
  const CRect first = Column(*page, 0)->GetRect();
  const CRect second = Column(*page, 1)->GetRect();
  EXPECT_EQ(first.left, sheet->GetPageSetup().margins.left);
  // The columns run from the left margin with the set spacing between them.
  EXPECT_EQ(second.left, first.right + sheet->GetColumnSetup().spacing);
  EXPECT_EQ(Column(*page, 0)->GetChainId(), 0);
  EXPECT_EQ(Column(*page, 1)->GetChainId(), 1);
  // Only a link after the first starts empty.
  EXPECT_EQ(Column(*page, 0)->m_nRowsDeleted, 0);
  EXPECT_EQ(Column(*page, 1)->m_nRowsDeleted, 1);
  EXPECT_EQ(Column(*page, 1)->m_nPrepared, 1);
  EXPECT_EQ(Column(*page, 1)->GetPage(), page);

  // A second layout keeps the columns the engine made and marks a resized one.
  EditColumnSetup(*sheet, [](SColumnSetup& c) { c.spacing += 20; });
  page->LayoutColumns(&doc);
  // Still two requests, so the layout reused both objects. The count is unchanged while the gap
  // grew by 20, which leaves less width for the columns.
  EXPECT_EQ(engine.documents.size(), 2u);
  EXPECT_TRUE(Column(*page, 0)->IsColumnChanged());
}

}  // namespace
