/*
 * Tests how a page is drawn: the order of its layers, what printing a selection leaves out, the
 * paper with its frame and shadow, the watermark and the overlay. Order is read from a log to
 * which CDrawnObj adds its name, pixels come from CImageDC, and the calls made come from
 * CRecordingDC. The fixture takes the first page of a new document's first sheet and makes that
 * sheet the view's current one.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "model/TablePage.h"
#include "model/WorkForm.h"
#include "platform/DC.h"
#include "platform/ImageDC.h"
#include "tests/model/ObjectTestView.h"
#include "tests/support/SheetSettings.h"

namespace {

// Logs its name when drawn.
class CDrawnObj : public CBasicObj {
 public:
  CDrawnObj(std::vector<std::string>* log, std::string name, bool above)
      : CBasicObj(CRect(10, 10, 50, 50)), m_log(log), m_name(std::move(name)) {
    if (!above) SetBelowText();
  }
  void Draw(CViewServices*, CDC*) override { m_log->push_back(m_name); }
  // Answers yes without looking at the position, so the log depends on layers and options and not
  // on clipping.
  bool IsVisibleIn(CViewServices*, CDC&) override { return true; }

 private:
  std::vector<std::string>* m_log;
  std::string m_name;
};

class PageDrawing : public testing::Test {
 protected:
  void SetUp() override {
    view.document.NewDocument();
    sheet = view.document.GetWorkForm(0);
    page = sheet->GetPage(0);
    view.SetCurrentWorkForm(sheet);
  }
  CBasicObj* Add(const char* name, bool above) {
    auto obj = std::make_unique<CDrawnObj>(&log, name, above);
    CBasicObj* raw = obj.get();
    page->AppendObject(std::move(obj));
    return raw;
  }
  CObjectTestView view;
  CWorkForm* sheet = nullptr;
  CTablePage* page = nullptr;
  // Declared after the view, so it is destroyed before the document whose objects point to it.
  // Those objects may therefore use it while drawing but not in a destructor.
  std::vector<std::string> log;
};

}  // namespace

// Objects of the two layers are added alternately, so the expected log shows both the grouping by
// layer and that the adding order is kept within a layer.
TEST_F(PageDrawing, LayersDrawInTheirFixedOrder) {
  Add("above1", true);
  Add("below1", false);
  Add("above2", true);
  Add("below2", false);
  sheet->SetHeader(std::make_unique<CDrawnObj>(&log, "header", true));
  sheet->SetFooter(std::make_unique<CDrawnObj>(&log, "footer", true));
  page->AddColumn(std::make_unique<CDrawnObj>(&log, "column", true));
  CImageDC dc(200, 200);
  page->Draw(&view, &dc);
  EXPECT_EQ(log, (std::vector<std::string>{"footer", "header", "below1", "below2", "column", "above1", "above2"}));
}

TEST_F(PageDrawing, PrintingOnlyTheSelectionLeavesTheBandsOut) {
  CBasicObj* chosen = Add("chosen", true);
  Add("other", false);
  sheet->SetHeader(std::make_unique<CDrawnObj>(&log, "header", true));
  page->AddColumn(std::make_unique<CDrawnObj>(&log, "column", true));
  view.Selection().push_back(chosen);
  view.PageDrawOptions().selectionOnly = true;
  CRecordingDC printer(600, true);
  page->Draw(&view, &printer);
  // The column is still drawn; the header and the object that was not selected are the ones left
  // out.
  EXPECT_EQ(log, (std::vector<std::string>{"column", "chosen"}));
}

TEST_F(PageDrawing, PaperFrameShadowAndCurrentPage) {
  // 1 pixel is about 2.65 units at 96 dpi; a small paper keeps the image small.
  EditPageSetup(*sheet, [](SPageSetup& s) {
    // 265 units of 0.1 mm at 96 dpi are 265 x 96 / 254, about 100 pixels. The paper thus covers
    // columns 0 to 99 and the shadow falls on column 100.
    s.width = s.height = 265;
    s.margins = {0, 0, 0, 0};
  });
  sheet->SetBackgroundColor(RGB(0, 0, 255));
  CImageDC dc(120, 120, RGB(128, 128, 128));
  page->DrawPage(&view, dc);
  EXPECT_EQ(dc.GetPixel(50, 50), RGB(0, 0, 255));  // background colour inside
  EXPECT_EQ(dc.GetPixel(0, 50), RGB(0, 0, 0));     // 1-pixel black frame
  EXPECT_EQ(dc.GetPixel(100, 50), RGB(0, 0, 0));   // shadow right of the paper
  // The grey of the empty image again, so the shadow is one pixel wide.
  EXPECT_EQ(dc.GetPixel(101, 50), RGB(128, 128, 128));
  view.SetCurrentPage(page, 0);
  CImageDC current(120, 120, RGB(128, 128, 128));
  page->DrawPage(&view, current);
  // A COLORREF holds blue in its high colour byte, so this is a dark blue and not a red.
  EXPECT_EQ(current.GetPixel(0, 50), COLORREF(0xA00000));  // the current page's frame and shadow
  EXPECT_EQ(current.GetPixel(100, 50), COLORREF(0xA00000));
}

TEST_F(PageDrawing, WatermarkRisesAtFortyFiveDegreesAboutThePaperCentre) {
  EditWatermark(*sheet, [](SWatermark& w) { w.text = "COPY"; });
  CRecordingDC dc;
  page->DrawWatermark(&view, dc);
  const auto& calls = dc.Calls();
  auto font = std::find_if(calls.begin(), calls.end(), [](const CDCCall& c) { return c.name == "SelectFont"; });
  ASSERT_NE(font, calls.end());
  // Font angles are in tenths of a degree, so 450 is 45 degrees. The value is looked for anywhere
  // among the arguments, which leaves its position open.
  EXPECT_NE(std::find(font->args.begin(), font->args.end(), 450), font->args.end());
  auto text = std::find_if(calls.begin(), calls.end(), [](const CDCCall& c) { return c.name == "TextOut"; });
  ASSERT_NE(text, calls.end());
  EXPECT_EQ(text->text, "COPY");
  EditWatermark(*sheet, [](SWatermark& w) { w.text.clear(); });
  CRecordingDC none;
  page->DrawWatermark(&view, none);
  // Without a text not even a font is selected.
  EXPECT_TRUE(none.Calls().empty());
}

TEST_F(PageDrawing, OverlayDrawsNothing) {
  Add("above", true);
  CRecordingDC dc;
  page->DrawOverlay(&view, dc);
  EXPECT_TRUE(dc.Calls().empty());
  // The page does hold an object above the text, so the empty log shows that the overlay passes it
  // over.
  EXPECT_TRUE(log.empty());
}
