#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "model/TablePage.h"
#include "model/WorkForm.h"
#include "platform/DC.h"
#include "platform/Dib.h"
#include "platform/Profile.h"
#include "tests/model/ObjectTestView.h"
#include "tests/support/ScopedConfigFolder.h"
#include "tests/support/ScriptedUiRunner.h"
#include "tests/support/SheetSettings.h"

namespace {

// Fills its rectangle red and remembers where and how it was drawn.
class CPaintedObj : public CBasicObj {
 public:
  explicit CPaintedObj(CRect rect) : CBasicObj(rect) {}
  void Draw(CViewServices* view, CDC* dc) override {
    origins.push_back(dc->GetViewportOrg());
    printing.push_back(view->IsPrinting());
    dc->FillSolidRect(view->RectToPixels(m_rect), RGB(255, 0, 0));
  }
  bool IsVisibleIn(CViewServices*, CDC&) override { return true; }
  std::vector<CPoint> origins;
  std::vector<bool> printing;
};

int Count(const CRecordingDC& dc, const std::string& name) {
  return int(std::count_if(dc.Calls().begin(), dc.Calls().end(), [&](const CDCCall& c) { return c.name == name; }));
}

const CDCCall* Find(const CRecordingDC& dc, const std::string& name) {
  auto it = std::find_if(dc.Calls().begin(), dc.Calls().end(), [&](const CDCCall& c) { return c.name == name; });
  return it == dc.Calls().end() ? nullptr : &*it;
}

// A printer at 254 dpi, so that one pixel is one 0.1 mm unit at zoom 100, and
// a 10 x 10 cm page.
class PagePrinting : public testing::Test {
 protected:
  void SetUp() override {
    view.document.NewDocument();
    sheet = view.document.GetWorkForm(0);
    page = sheet->GetPage(0);
    view.SetCurrentWorkForm(sheet);
    ASSERT_TRUE(sheet->SetPageSize(1000, 1000));
    auto obj = std::make_unique<CPaintedObj>(CRect(0, 0, 300, 1000));
    painted = obj.get();
    page->AppendObject(std::move(obj));
    view.SetResolution(254, 254);
  }
  CScopedConfigFolder config;
  CObjectTestView view;
  CWorkForm* sheet = nullptr;
  CTablePage* page = nullptr;
  CPaintedObj* painted = nullptr;
};

}  // namespace

TEST_F(PagePrinting, MirrorFactorSetsTheBitmapZoomBetweenOnceAndTwiceTheView) {
  view.PageDrawOptions().mirrorPrint = true;
  // The paper at 96 dpi is 378 pixels at zoom 100, 567 at 150 and 756 at 200.
  const struct { int factor; bool stored; int bitmapPx; } cases[] = {
      {15, false, 567}, {40, true, 756}, {5, true, 378}, {20, true, 756}, {12, true, 454},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.factor);
    if (c.stored) WriteSettingInt("MirrorFactor", c.factor);
    CRecordingDC printer(254, true, CSize(2000, 2000));
    page->Print(&view, printer);
    const CDCCall* blit = Find(printer, "StretchDIBits");
    ASSERT_NE(blit, nullptr);
    // x, y, width, height, source x, y, width, height, bitmap width, height, rop
    EXPECT_EQ(blit->args[2], 1000);  // stretched over the page in printer pixels
    EXPECT_EQ(blit->args[3], 1000);
    EXPECT_EQ(blit->args[8], c.bitmapPx);
    EXPECT_EQ(blit->args[9], c.bitmapPx);
    EXPECT_EQ(Count(printer, "StretchDIBits"), 1);
    EXPECT_EQ(view.GetZoom(), 100);  // the view's state comes back
    EXPECT_EQ(view.GetResolution(), 254);
    EXPECT_FALSE(view.IsPrinting());
  }
}

TEST_F(PagePrinting, APageTooLargeForABitmapIsNotMirrorPrinted) {
  view.PageDrawOptions().mirrorPrint = true;
  ASSERT_TRUE(sheet->SetPageSize(400000, 400000));  // 40 m: far more pixels than a bitmap may hold
  ScriptedUiRunner ui;
  ui.ExpectMessage(41575);
  CRecordingDC printer(254, true);
  page->Print(&view, printer);
  EXPECT_EQ(Count(printer, "StretchDIBits"), 0);
  EXPECT_TRUE(painted->origins.empty());
  ASSERT_EQ(ui.Messages().size(), 1u);
  EXPECT_EQ(ui.Messages()[0].Utf8Text(), "反片打印失败!");
}

TEST_F(PagePrinting, TilesFillTheSheetCentred) {
  view.PageDrawOptions().tile = true;
  // Cells are the page plus the gaps; a last cell that fits 90 per cent counts.
  const struct { CSize sheetPx; int gapXMm, gapYMm; int columns, rows; CPoint first; } cases[] = {
      {{2950, 1950}, 0, 0, 3, 2, {-25, -25}},     // 2.95 and 1.95 round up
      {{2890, 1000}, 0, 0, 2, 1, {445, 0}},       // 2.89 does not
      {{500, 500}, 0, 0, 1, 1, {-250, -250}},     // at least one
      {{2400, 1100}, 20, 10, 2, 1, {100, 50}},    // 1200 x 1100 cells, the page in the middle of its cell
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sheetPx.cx);
    view.PageDrawOptions().tileGapXMm = c.gapXMm;
    view.PageDrawOptions().tileGapYMm = c.gapYMm;
    painted->origins.clear();
    CRecordingDC printer(254, true, c.sheetPx);
    page->Print(&view, printer);
    ASSERT_EQ(int(painted->origins.size()), c.columns * c.rows);
    EXPECT_EQ(painted->origins.front(), c.first);
    const int cellX = 1000 + c.gapXMm * 10, cellY = 1000 + c.gapYMm * 10;
    EXPECT_EQ(painted->origins.back(), CPoint(c.first.x + (c.columns - 1) * cellX, c.first.y + (c.rows - 1) * cellY));
    EXPECT_EQ(printer.GetViewportOrg(), CPoint(0, 0));
    EXPECT_EQ(Count(printer, "LineTo"), 0);  // no crop marks unless asked
  }
}

TEST_F(PagePrinting, TilesCarryCropMarksAndTheMirroredPicture) {
  SPageDrawOptions& options = view.PageDrawOptions();
  options.tile = true;
  options.cropMarks = true;
  CRecordingDC printer(254, true, CSize(2000, 1000));
  page->Print(&view, printer);
  EXPECT_EQ(Count(printer, "LineTo"), 2 * 4 * 2);  // two arms at four corners of two copies
  const auto lines = printer.Lines();
  auto mark = std::find(lines.begin(), lines.end(), "MoveTo(-15,0)");
  ASSERT_NE(mark, lines.end());  // 1.5 mm, outwards from the top-left corner
  EXPECT_EQ(*(mark + 1), "LineTo(0,0)");
  EXPECT_EQ(*(mark + 2), "LineTo(0,-15)");
  EXPECT_NE(std::find(lines.begin(), lines.end(), "SelectPen(0,1,0)"), lines.end());

  // Mirrored tiles: one picture at twice the zoom for every copy.
  options.mirrorPrint = true;
  WriteSettingInt("MirrorFactor", 10);  // the tiles ignore it
  painted->origins.clear();
  CRecordingDC mirrored(254, true, CSize(2000, 1000));
  page->Print(&view, mirrored);
  EXPECT_EQ(painted->origins.size(), 1u);  // drawn once, into the bitmap
  ASSERT_EQ(Count(mirrored, "StretchDIBits"), 2);
  EXPECT_EQ(Find(mirrored, "StretchDIBits")->args[8], 756);
}

TEST_F(PagePrinting, PlainPrintDrawsTheBackgroundOnlyWhenAsked) {
  sheet->SetBackgroundColor(RGB(0, 0, 255));
  CRecordingDC printer(254, true);
  page->Print(&view, printer);
  const auto lines = printer.Lines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "FillSolidRect(0,0,1000,1000,16711680)"), lines.end());
  EXPECT_EQ(painted->origins.size(), 1u);
  view.PageDrawOptions().printBackgrounds = false;
  CRecordingDC bare(254, true);
  page->Print(&view, bare);
  const auto bareLines = bare.Lines();
  EXPECT_EQ(std::find(bareLines.begin(), bareLines.end(), "FillSolidRect(0,0,1000,1000,16711680)"), bareLines.end());
  EXPECT_EQ(painted->origins.size(), 2u);
}

TEST_F(PagePrinting, PageBitmapHasThePaperSizeAndMirrorsWhenAsked) {
  // 100 pixels at zoom 100 and 96 dpi.
  EditPageSetup(*sheet, [](SPageSetup& s) {
    s.width = s.height = 265;
    s.margins = {0, 0, 0, 0};
  });
  painted->SetRect(CRect(0, 0, 100, 265));  // the left 38 pixels
  view.SetResolution(600, 600);             // as while printing: the bitmap uses the screen's
  std::unique_ptr<CDib> plain = page->CreateDeviceBitmap(&view, 100, false);
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->Width(), 100);
  EXPECT_EQ(plain->Height(), 100);
  EXPECT_EQ(plain->BitCount(), 24);
  EXPECT_EQ(plain->GetPixel(5, 50), RGB(255, 0, 0));
  EXPECT_EQ(plain->GetPixel(94, 50), RGB(255, 255, 255));
  EXPECT_FALSE(painted->printing.back());

  std::unique_ptr<CDib> mirrored = page->CreateBitmap(&view, 200, true, true);
  ASSERT_NE(mirrored, nullptr);
  EXPECT_EQ(mirrored->Width(), 200);
  EXPECT_EQ(mirrored->GetPixel(5, 100), RGB(255, 255, 255));
  EXPECT_EQ(mirrored->GetPixel(194, 100), RGB(255, 0, 0));
  EXPECT_TRUE(painted->printing.back());  // laid out as printing is
  EXPECT_EQ(view.GetZoom(), 100);
  EXPECT_EQ(view.GetResolution(), 600);
  EXPECT_FALSE(view.IsPrinting());
  EXPECT_EQ(page->CreateBitmap(nullptr, 100, false, false), nullptr);
}
