/*
 * Checks which property sheet each kind of drawing object asks for. A table of cases makes one
 * object per kind, ShowProperties is called on it, and CFakeDocumentUi records the composition in
 * place of showing a dialog. The caption id, the ordered pages, the options left off and the
 * marking flag are then compared with the case. The answer has to be queued on the fake before the
 * call, and objects are made without a document.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "chart/DataRectangle.h"
#include "chart/TableChart.h"
#include "graphics/ArrowLine.h"
#include "graphics/Button.h"
#include "graphics/Circle.h"
#include "graphics/DrawObj.h"
#include "graphics/DrawRect.h"
#include "graphics/FrameImage.h"
#include "graphics/GroupObj.h"
#include "graphics/OutCirPoly.h"
#include "graphics/PolyLine.h"
#include "graphics/Rectangle.h"
#include "graphics/Seal.h"
#include "graphics/WMFFrame.h"
#include "table/TableFrame.h"
#include "tests/model/FakeDocumentUi.h"
#include "tests/model/ObjectTestView.h"
#include "text/TextFrame.h"

namespace {

using P = ObjectPropertyPage;

// What the appearance page leaves off, in words, so that a failure reads.
std::string LeftOff(const SLookSettings& look) {
  // Joins the words with single spaces and gives an empty string when nothing is left off:
  // noArrows with noPicture gives "arrows picture".
  std::string words;
  // The order here is the order of the words, so the leftOff texts in the cases must follow it:
  // "fill picture" can match, "picture fill" cannot.
  const std::pair<bool, const char*> parts[] = {{look.noArrows, "arrows"},        {look.noFill, "fill"},
                                                {look.noLine, "line"},            {look.noPicture, "picture"},
                                                {look.noDoubleLines, "double-lines"}, {look.noSides, "sides"}};
  for (const auto& [off, word] : parts)
    if (off) words += words.empty() ? word : std::string(" ") + word;
  return words;
}

// A box 400 wide and 200 high, shared by most of the cases; its size plays no part in what is
// compared.
CRect Box() { return CRect(100, 100, 500, 300); }

// Every kind's own property command, answered by cancel: its caption, its
// pages in order and what its appearance page offers.
TEST(ObjectSheets, EachKindComposesItsSheet) {
  // The four lists are named because several kinds share them. The drawing, text box and line
  // lists differ in a single page, and lookOther has no position page at all.
  const std::vector<P> drawing = {P::kPosition, P::kObjOutlook, P::kOther};
  const std::vector<P> textBox = {P::kPosition, P::kOutlook, P::kOther};
  const std::vector<P> line = {P::kLinePosition, P::kObjOutlook, P::kOther};
  const std::vector<P> lookOther = {P::kObjOutlook, P::kOther};
  struct Case {
    const char* kind;
    // A factory and not a ready object, so that each round makes its own. The view is passed in
    // for the one case that has to activate its object on it.
    std::function<std::unique_ptr<CBasicObj>(CViewServices&)> make;
    int caption;
    std::vector<P> pages;
    const char* leftOff;
    // The default lets a case end with its leftOff text; the arrow line is the one that sets it.
    bool marksWhicheverPage = false;
  };
  // Neighbouring cases often differ in one property of the object, which shows what the sheet
  // depends on: the same class can give another set of options once its shape, variant or editing
  // state changes.
  const Case cases[] = {
      {"text box", [](CViewServices&) { return std::make_unique<CTextFrame>(nullptr, Box()); }, 41493, textBox, ""},
      {"text box with a frame shape",
       [](CViewServices&) {
         // The same class as the case above with the same caption and pages, but the circle shape
         // takes away the picture, the double lines and the sides.
         auto frame = std::make_unique<CTextFrame>(nullptr, Box());
         frame->SetFrameShape(nullptr, CTextFrame::kShapeCircle);
         return frame;
       },
       41493, textBox, "picture double-lines sides"},
      {"line", [](CViewServices&) { return std::make_unique<CLine>(nullptr, Box()); }, 41540, line, "arrows fill picture"},
      {"arrow line", [](CViewServices&) { return std::make_unique<CArrowLine>(nullptr, Box()); }, 41540, line, "fill picture", true},
      {"circle", [](CViewServices&) { return std::make_unique<CCircle>(nullptr, 300, 300, 100); }, 41527,
       {P::kCirclePosition, P::kObjOutlook, P::kOther}, "arrows picture"},
      {"rectangle", [](CViewServices&) { return std::make_unique<CRectangle>(nullptr, 100, 100, 500, 300); }, 41526, drawing, "arrows"},
      {"chart data bar", [](CViewServices&) { return std::make_unique<CDataRectangle>(nullptr, Box(), nullptr); }, 41526, drawing,
       "arrows"},
      {"shape 0", [](CViewServices&) { return std::make_unique<CDrawRect>(nullptr, 100, 100, 500, 300); }, 41539, drawing, "arrows"},
      {"ellipse shape",
       [](CViewServices&) {
         // The ellipse loses the picture that shape 0, the same class with its default shape,
         // still offers.
         auto shape = std::make_unique<CDrawRect>(nullptr, 100, 100, 500, 300);
         shape->SetShape(CDrawRect::kEllipse);
         return shape;
       },
       41539, drawing, "arrows picture"},
      {"preset shape holding text", [](CViewServices&) { return std::make_unique<CDrawObj>(nullptr, Box()); }, 41539, drawing,
       "arrows picture"},
      {"framed picture", [](CViewServices&) { return std::make_unique<CFrameImage>(Box()); }, 41539, drawing, "arrows fill picture"},
      {"metafile picture", [](CViewServices&) { return std::make_unique<CWMFFrame>(Box(), nullptr, nullptr); }, 41539, drawing,
       "arrows fill picture"},
      {"chart", [](CViewServices&) { return std::make_unique<CTableChart>(nullptr, Box(), nullptr); }, 41525, drawing, "arrows"},
      {"polygon",
       [](CViewServices&) {
         // The variant turns the options round: a polygon offers fill and no arrows, while the
         // default open polyline further down offers arrows and no fill.
         auto polygon = std::make_unique<CPolyLine>(nullptr, Box());
         polygon->SetVariant(CPolyLine::kPolygon);
         return polygon;
       },
       41539, lookOther, "arrows picture"},
      {"open polyline", [](CViewServices&) { return std::make_unique<CPolyLine>(nullptr, Box()); }, 41539, lookOther, "fill picture"},
      {"regular polygon", [](CViewServices&) { return std::make_unique<COutCirPoly>(nullptr, 300, 300, 100, 5, 0.0f); }, 41539,
       lookOther, "arrows picture"},
      {"button", [](CViewServices&) { return std::make_unique<TButton>(nullptr, Box()); }, 41507, drawing, "arrows fill line"},
      {"round seal", [](CViewServices&) { return std::make_unique<CSeal>(nullptr, Box()); }, 41539, {P::kOtherNamed}, ""},
      {"group", [](CViewServices&) { return std::make_unique<CGroupObj>(nullptr, Box()); }, 41539, {P::kOther}, ""},
      {"table", [](CViewServices&) { return std::make_unique<CTableFrame>(nullptr, Box(), 2, 2); }, 41508,
       {P::kTablePosition, P::kTableOutlook, P::kOtherTable}, ""},
      {"cells of the table being edited",
       [](CViewServices& view) {
         // Without these steps the table would give the sheet of the "table" case, caption 41508.
         // With the table active and a cell selected, the same command gives caption 41492 and the
         // six cell pages. The rows and columns are rebuilt first because the later calls fetch
         // cell (0, 0).
         auto table = std::make_unique<CTableFrame>(nullptr, Box(), 2, 2);
         table->RebuildRowsCols();
         table->Activate(&view);
         table->SetCurrentCell(&view, table->GetCell(0, 0));
         table->SelectCell(&view, table->GetCell(0, 0), false);
         return table;
       },
       41492, {P::kCellValue, P::kCellFont, P::kCellOutlook, P::kCellFill, P::kCellAlign, P::kCellOther}, ""},
  };
  for (const Case& c : cases) {
    // View, fake and object are new for each kind, so no recorded sheet or selection carries over.
    // The view is declared before the object and so outlives it, which matters for the table that
    // is still active on it.
    CObjectTestView view;
    CFakeDocumentUi ui;
    const std::unique_ptr<CBasicObj> obj = c.make(view);
    // The empty answer stands for cancel, so the object is left as it was made.
    ui.sheetAnswers.push_back({});
    obj->ShowProperties(&view);
    // Fatal because the next line reads the first entry. A kind that shows no sheet, or two, ends
    // the whole test, and the kinds after it are not tried.
    ASSERT_EQ(ui.sheets.size(), 1u) << c.kind;
    const SObjectSheet& shown = ui.sheets[0].composition;
    EXPECT_EQ(shown.captionId, c.caption) << c.kind;
    EXPECT_EQ(shown.pages, c.pages) << c.kind;
    // Comparing words instead of six flags makes a failure name the options that differ.
    EXPECT_EQ(LeftOff(shown.look), c.leftOff) << c.kind;
    EXPECT_EQ(shown.marksWhicheverPage, c.marksWhicheverPage) << c.kind;
  }
}

}  // namespace
