// The cell sheet's font, lines and fill pages as the user works them: the
// lists and buttons, the notifications of the pickers, the picture chosen
// from a file, and the previews as drawn.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "base/FontPreviewText.h"
#include "dialogs/CellFontPage.h"
#include "dialogs/CellOutLookPage.h"
#include "dialogs/CellPropertyPages.h"
#include "dialogs/CellProSheet.h"
#include "dialogs/CellValuePage.h"
#include "graphics/Dibmap.h"
#include "graphics/Image.h"
#include "graphics/PictureImport.h"
#include "model/TablePage.h"
#include "model/VexelData.h"
#include "model/ViewServices.h"
#include "model/WorkForm.h"
#include "platform/DC.h"
#include "platform/Dialog.h"
#include "platform/FontMetricsProvider.h"
#include "platform/Gb2312.h"
#include "platform/ImageDC.h"
#include "table/TableCell.h"
#include "table/TableFrame.h"
#include "tests/dialogs/PickColourStep.h"
#include "tests/dialogs/TableSheetFixture.h"
#include "dialogs/controls/ColourPicker.h"
#include "platform/WinMessages.h"
#include "tests/support/FixedFontMetricsProvider.h"
#include "tests/support/ScriptedUiRunner.h"

namespace {

// Indices of the two lines that these tests read and write on a cell, as passed to GetLineStyle,
// SetLineStyle and the colour calls.
constexpr int kCellRight = 0;
constexpr int kCellBottom = 1;
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
// Tab indices of the sheet. The number page has no name here: its test clicks no tab and uses the
// page's control ids as they stand, while ids of the pages below go through On().
enum CellPage { kFontPage = 1, kLookPage = 2, kFillPage = 3, kAlignPage = 4 };

// Turns an id local to a page into the id the control has in the whole sheet. A bare page id in a
// script step for one of the named pages would address the wrong control.
constexpr int On(int page, int id) { return CCellProSheet::PageControl(page, id); }

// A picker's or list's notification, as the control sends it to the sheet.
std::function<void(CDialog&)> Notify(unsigned message, uint64_t value, int page, int id) {
  // Captures by value, because the step runs later, when ShowProperties plays the script and the
  // arguments of this call are gone. It sends the message directly, without working the control
  // itself.
  return [=](CDialog& d) { d.SendMessage(message, value, On(page, id)); };
}

// The user picks entry `entry` in the popup of the page's colour picker.
std::function<void(CDialog&)> PickColour(int entry, int page, int id) {
  return [=](CDialog& d) { PickColourEntry(d, On(page, id), entry); };
}

// Tests here queue the user's steps on `ui` first and then call ShowProperties, which plays them
// before it returns. Asserts on the table therefore follow that call, while asserts on controls
// sit in Inspect steps, the time when the dialog exists.
class CellSheetPagesTest : public TableSheetFixture {
 protected:
  // The sheet opened on a page, for the steps that follow.
  ScriptedDialog& OpenOn(int page) {
    // Returns the script by reference, so a test can chain steps or keep the reference and add
    // steps conditionally before ShowProperties runs them.
    return ui.ExpectDialog(CCellProSheet::kTemplateName).Click(CCellProSheet::TabButton(page));
  }
};

// ---- number page ----

// Each category shows its own settings and says what it does; the others'
// stay hidden, whichever category was shown before.
TEST_F(CellSheetPagesTest, TheNumberPageShowsTheSettingsOfItsCategory) {
  constexpr int kDecimals = CCellValuePage::kDecimalsEdit;
  constexpr int kThousands = CCellValuePage::kThousandsCheck;
  constexpr int kNegative = CCellValuePage::kNegativeList;
  constexpr int kCurrency = CCellValuePage::kCurrencyList;
  constexpr int kSpecial = CCellValuePage::kSpecialList;
  // The full set is checked for every category, so a control left showing from the category before
  // fails the test just as a missing one does.
  const int all[] = {kDecimals, CCellValuePage::kDecimalsSpin, kThousands, kNegative, kCurrency, kSpecial};
  struct SCase {
    int category;
    std::vector<int> shown;
    const char* description;
  } cases[] = {
      {0, {}, "说明：常规表元不包含任何数字格式。"},
      {1, {kDecimals, CCellValuePage::kDecimalsSpin, kThousands, kNegative}, "说明：数值格式可以使数值按特定的格式输出。"},
      {2, {kDecimals, CCellValuePage::kDecimalsSpin, kCurrency, kNegative}, "说明：货币格式可以使数值按货币形式输出。"},
      {3, {kDecimals, CCellValuePage::kDecimalsSpin, kCurrency}, "说明：会计专用格式可以使数值按会计的格式输出。"},
      {4, {kDecimals, CCellValuePage::kDecimalsSpin}, "说明：百分比格式将数值乘以100后,再加上百分号(%)输出。"},
      {5, {kSpecial}, ""},
      {6, {}, "说明：把数字作为文本处理。"},
  };
  // Shared by all the Inspect steps below. The dialog returns GB2312 text, which is converted to
  // compare with the UTF-8 literals. The references captured stay valid because the steps run
  // inside ShowProperties, within this test's scope.
  const auto expectShown = [&all](CDialog& d, const SCase& c) {
    for (int id : all) {
      const bool shown = std::find(c.shown.begin(), c.shown.end(), id) != c.shown.end();
      EXPECT_EQ(d.IsDlgItemVisible(id), shown) << "category " << c.category << ", control " << id;
    }
    EXPECT_EQ(Gb2312ToUtf8(d.GetDlgItemText(CCellValuePage::kDescription)), c.description) << c.category;
  };
  SelectCells({Cell(1, 1)});
  ScriptedDialog& script = ui.ExpectDialog(CCellProSheet::kTemplateName);
  // Before anything is selected the sheet must already match category 0, the state of a cell with
  // no number format set.
  script.Inspect([&](CDialog& d) { expectShown(d, cases[0]); });
  // Forward through the categories, then back to the first from the last.
  for (const SCase& c : cases)
    script.Select(CCellValuePage::kCategoryList, c.category).Inspect([&](CDialog& d) { expectShown(d, c); });
  // The loop ended on category 6, which hides all six controls, so this step proves that category
  // 1 brings its four back.
  script.Select(CCellValuePage::kCategoryList, 1).Inspect([&](CDialog& d) { expectShown(d, cases[1]); });
  script.Click(IDCANCEL);
  table->ShowProperties(&view);
}

// ---- font page ----

// Faces as the system lists them: unsorted, repeated, one of the "711" family.
class CListedFaces final : public CFixedFontMetricsProvider {
 public:
  // Six names go in and four must come out: the second "Arial" and the "711" face drop out. The
  // Chinese names are in GB2312, the encoding in which the dialog returns its list texts.
  std::vector<std::string> EnumScalableFaces() override {
    return {"Times New Roman", Utf8ToGb2312("宋体"), "Arial", "Ming711 Light", Utf8ToGb2312("黑体"), "Arial"};
  }
};

TEST_F(CellSheetPagesTest, TheFontListsOfferTheFacesAndTheFortyOneSizes) {
  // Installed before the sheet opens, because the face list is filled from it, and dropped again
  // after the sheet has closed so that other tests are not affected.
  SetFontMetricsProvider(std::make_unique<CListedFaces>());
  SelectCells({Cell(0, 0)});
  OpenOn(kFontPage)
      .Inspect([](CDialog& d) {
        const int faces = On(kFontPage, CCellFontPage::kFaceList);
        // ASSERT leaves this step at once, so the lookups by index below do not run on a list of
        // the wrong length. It leaves just the lambda; the remaining script steps still run.
        ASSERT_EQ(d.GetCount(faces), 4) << "repeats and the 711 face left out";
        EXPECT_EQ(d.GetLBText(faces, 0), "Arial");
        EXPECT_EQ(d.GetLBText(faces, 1), "Times New Roman");
        EXPECT_EQ(d.GetLBText(faces, d.GetCurSel(faces)), Utf8ToGb2312("宋体"));
        const int sizes = On(kFontPage, CCellFontPage::kSizeList);
        // Rows 0 to 14 are the named sizes and rows 15 to 40 the numeric ones, 15 + 26 = 41 in
        // all. The lookups below test both ends of each group.
        ASSERT_EQ(d.GetCount(sizes), CCellFontPage::kSizeCount);
        EXPECT_EQ(d.GetLBText(sizes, 0), Utf8ToGb2312("初号"));
        EXPECT_EQ(d.GetLBText(sizes, 14), Utf8ToGb2312("小七号"));
        EXPECT_EQ(d.GetLBText(sizes, 15), "5");
        EXPECT_EQ(d.GetLBText(sizes, 40), "748");
        EXPECT_EQ(d.GetCurSel(sizes), 9) << "五号, the new cell's size";
        EXPECT_EQ(d.GetDlgItemText(On(kFontPage, CCellFontPage::kSizeEdit)), Utf8ToGb2312("五号"));
        EXPECT_TRUE(d.IsDlgButtonChecked(On(kFontPage, CCellFontPage::kStandardRadio)));
        EXPECT_EQ(d.GetDlgItemText(On(kFontPage, CCellFontPage::kEffectsEdit)), Utf8ToGb2312("常规"));
      })
      .Select(On(kFontPage, CCellFontPage::kFaceList), 0)
      .Inspect([](CDialog& d) { EXPECT_EQ(d.GetDlgItemText(On(kFontPage, CCellFontPage::kFaceEdit)), "Arial"); })
      .Click(IDOK);
  table->ShowProperties(&view);
  SetFontMetricsProvider(nullptr);
  EXPECT_EQ(table->GetFontName(), "Arial");
}

TEST_F(CellSheetPagesTest, ASizeChoiceSetsTheSizeAndOnlyATypedEntryCounts) {
  // A named size is stored as its negated row, so row 3 gives -3 and row 14 gives -14. A numeric
  // row is stored as the number it shows, so row 22 gives 12. Row 0 is stored as 0.
  struct SCase {
    int index;
    const char* shown;
    int size;
  } cases[] = {{0, "初号", 0}, {3, "小一号", -3}, {14, "小七号", -14}, {15, "5", 5}, {22, "12", 12}, {40, "748", 748}};
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.index);
    // Two cells are selected to show that one choice reaches both. The sizes are not reset between
    // cases, and the 748 of the last case is what the typed-entry check below starts from.
    SelectCells({Cell(0, 0), Cell(1, 1)});
    OpenOn(kFontPage)
        .Select(On(kFontPage, CCellFontPage::kSizeList), c.index)
        .Inspect([&](CDialog& d) {
          EXPECT_EQ(d.GetDlgItemText(On(kFontPage, CCellFontPage::kSizeEdit)), Utf8ToGb2312(c.shown));
        })
        .Click(IDOK);
    table->ShowProperties(&view);
    for (CTableCell* cell : {Cell(0, 0), Cell(1, 1)}) {
      // GetFontSize answers for the current cell, so each cell has to be made current before it is
      // read.
      table->SetCurrentCell(&view, cell);
      EXPECT_EQ(table->GetFontSize(), c.size);
    }
  }
  // A typed face or size counts only when it is an entry of its list.
  SetFontMetricsProvider(std::make_unique<CListedFaces>());
  // The loop above changed sizes but no face, so cell (0, 0) still has the new cell's 宋体. Neither
  // "Aria" nor "20" is a list entry, so the face selection has to stay on 宋体 and the size on 748.
  SelectCells({Cell(0, 0)});
  OpenOn(kFontPage)
      .SetText(On(kFontPage, CCellFontPage::kFaceEdit), "Aria")
      .SetText(On(kFontPage, CCellFontPage::kSizeEdit), "20")
      .Inspect([](CDialog& d) {
        EXPECT_EQ(d.GetLBText(On(kFontPage, CCellFontPage::kFaceList), d.GetCurSel(On(kFontPage, CCellFontPage::kFaceList))),
                  Utf8ToGb2312("宋体"));
      })
      .Click(IDOK);
  table->ShowProperties(&view);
  EXPECT_EQ(table->GetFontSize(), 748);
  // Cell (0, 0) is still selected from the round before. The lower-case "arial" finds the entry
  // "Arial", so case does not matter in the match, and 小四号 finds row 8, which is stored as -8.
  OpenOn(kFontPage)
      .SetText(On(kFontPage, CCellFontPage::kFaceEdit), "arial")
      .SetText(On(kFontPage, CCellFontPage::kSizeEdit), "小四号")
      .Inspect([](CDialog& d) {
        EXPECT_EQ(d.GetLBText(On(kFontPage, CCellFontPage::kFaceList), d.GetCurSel(On(kFontPage, CCellFontPage::kFaceList))),
                  "Arial");
        EXPECT_EQ(d.GetCurSel(On(kFontPage, CCellFontPage::kSizeList)), 8);
      })
      .Click(IDOK);
  table->ShowProperties(&view);
  SetFontMetricsProvider(nullptr);
  EXPECT_EQ(table->GetFontSize(), -8);
}

TEST_F(CellSheetPagesTest, ASizeCodeBeyondTheNamesOpensAndStaysAsFiveHao) {
  SelectCells({Cell(0, 0)});
  // The named sizes end at -14, so -20 has no row in the list.
  table->SetFontSize(&view, -20);
  OpenOn(kFontPage)
      .Inspect([](CDialog& d) {
        EXPECT_EQ(d.GetDlgItemText(On(kFontPage, CCellFontPage::kSizeEdit)), Utf8ToGb2312("五号"));
        EXPECT_EQ(d.GetCurSel(On(kFontPage, CCellFontPage::kSizeList)), 9);
      })
      .Click(IDOK);
  table->ShowProperties(&view);
  // Row 9 is written back as -9, so pressing OK replaces the stored -20 even though the user
  // touched nothing on the page.
  EXPECT_EQ(table->GetFontSize(), -9);
}

TEST_F(CellSheetPagesTest, TheScaleButtonsAndTheCustomScale) {
  struct SCase {
    int radio;
    const char* typed;  // into the scale edit afterwards, or null
    int scale;
  } cases[] = {{CCellFontPage::kTallRadio, nullptr, 75},
               {CCellFontPage::kWideRadio, nullptr, 133},
               {CCellFontPage::kStandardRadio, nullptr, 100},
               {CCellFontPage::kCustomRadio, "120", 120}};
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.scale);
    // The cell keeps the scale of the case before. The standard case thus starts from 133 and has
    // to bring it back to 100, which a fresh cell would not prove.
    SelectCells({Cell(0, 0)});
    ScriptedDialog& script = OpenOn(kFontPage).Click(On(kFontPage, c.radio));
    // The custom button has no scale of its own to check, so its case types one. This optional
    // step is why the script is kept in a reference instead of one chain.
    if (c.typed != nullptr) script.SetText(On(kFontPage, CCellFontPage::kScaleEdit), c.typed);
    script
        .Inspect([&](CDialog& d) {
          // The edit has to show the scale the button stands for before OK is pressed, so the user
          // sees 75 or 133 at once.
          EXPECT_EQ(d.GetDlgItemInt(On(kFontPage, CCellFontPage::kScaleEdit)), c.scale);
          EXPECT_TRUE(d.IsDlgButtonChecked(On(kFontPage, c.radio)));
        })
        .Click(IDOK);
    table->ShowProperties(&view);
    EXPECT_EQ(table->GetCharScale(), c.scale);
  }
  // A stepped scale is a custom one too, from the scale shown.
  SelectCells({Cell(0, 0)});
  // The cell comes in with 120 from the last case. The wide button shows 133 and two steps up give
  // 135; stepping from the stored scale would give 122. The step also moves the choice from the
  // wide button to the custom one.
  OpenOn(kFontPage)
      .Click(On(kFontPage, CCellFontPage::kWideRadio))
      .Spin(On(kFontPage, CCellFontPage::kScaleSpin), 2)
      .Inspect([](CDialog& d) {
        EXPECT_EQ(d.GetDlgItemInt(On(kFontPage, CCellFontPage::kScaleEdit)), 135) << "stepped from the scale shown";
        EXPECT_TRUE(d.IsDlgButtonChecked(On(kFontPage, CCellFontPage::kCustomRadio)));
      })
      .Click(IDOK);
  table->ShowProperties(&view);
  EXPECT_EQ(table->GetCharScale(), 135);
  // A typed scale is a custom one; out of range it keeps the page open.
  SelectCells({Cell(0, 0)});
  // Replaces the 135 just stored with a known scale, so the final check can tell it from both the
  // tall button's 75 and the typed 301.
  table->SetCharScale(&view, 100);
  OpenOn(kFontPage)
      .Click(On(kFontPage, CCellFontPage::kTallRadio))
      .SetText(On(kFontPage, CCellFontPage::kScaleEdit), "301")
      .Inspect([](CDialog& d) {
        // Typing alone moves the choice to the custom button, even though 301 is one past the
        // upper limit. The range is checked at OK, which shows the message and leaves the sheet
        // open, so the script needs a Cancel to end it.
        EXPECT_TRUE(d.IsDlgButtonChecked(On(kFontPage, CCellFontPage::kCustomRadio)));
        EXPECT_FALSE(d.IsDlgButtonChecked(On(kFontPage, CCellFontPage::kTallRadio)));
      })
      .Click(IDOK)
      .ExpectMessage("请输入一个介于 30 和 300 之间的整数。")
      .Click(IDCANCEL);
  table->ShowProperties(&view);
  EXPECT_EQ(table->GetCharScale(), 100);
}

TEST_F(CellSheetPagesTest, TheScriptBoxesExcludeEachOtherAndThePickedColourApplies) {
  // The superscript box is checked first and the subscript box second, and the later one wins: the
  // first is cleared and the stored script is subscript.
  SelectCells({Cell(0, 0)});
  OpenOn(kFontPage)
      .SetCheck(On(kFontPage, CCellFontPage::kSuperscriptCheck), 1)
      .SetCheck(On(kFontPage, CCellFontPage::kSubscriptCheck), 1)
      .Inspect([](CDialog& d) { EXPECT_FALSE(d.IsDlgButtonChecked(On(kFontPage, CCellFontPage::kSuperscriptCheck))); })
      .Select(On(kFontPage, CCellFontPage::kEffectsList), 2)
      .Inspect([](CDialog& d) {
        EXPECT_EQ(d.GetDlgItemText(On(kFontPage, CCellFontPage::kEffectsEdit)), Utf8ToGb2312("加粗"));
      })
      .Inspect(PickColour(16, kFontPage, CCellFontPage::kColorEdit))
      .Click(IDOK);
  table->ShowProperties(&view);
  EXPECT_EQ(table->GetScript(), CCellFontPage::kSubscript);
  // Row 2 of the effects list is bold without italic, so both weight and italic are checked; a row
  // read as bold italic would pass on the weight alone.
  EXPECT_EQ(table->GetFontWeight(), CCellFontPage::kBoldWeight);
  EXPECT_EQ(table->GetItalic(), 0);
  // Entry 16 of the colour popup is the red one. The colour reaches the cell through the popup
  // here, not through a message sent by hand.
  EXPECT_EQ(table->GetFontColor(), kRed);
}

TEST_F(CellSheetPagesTest, TheFontPreviewStandsOnTheWorkSheetsBackground) {
  constexpr int kWidth = 300;
  constexpr int kHeight = 40;
  // Builds a new page on each call and reads the table again, so a change to the work sheet
  // between two calls shows in the second. The black canvas cannot be mistaken for the background
  // colour set below.
  const auto preview = [this] {
    CCellFontPage page;
    page.ReadFrom(*table);
    CImageDC dc(kWidth, kHeight, RGB(0, 0, 0));
    page.DrawItem(CCellFontPage::kPreviewGroup, dc, CRect(0, 0, kWidth, kHeight));
    return dc.ToDib();
  };
  CWorkForm* sheet = document.GetWorkForm(0);
  sheet->SetBackgroundColor(RGB(200, 220, 255));
  // The point lies near the corner, away from the middle of the preview, so the sample text does
  // not cover the background there.
  EXPECT_EQ(preview().GetPixel(5, 5) & 0xFFFFFF, RGB(200, 220, 255));

  auto dib = std::make_unique<CDibmap>();
  ASSERT_TRUE(dib->ReadFile(std::string(VEXEL_FIXTURES) + "/bmp/rgb24_3x2.bmp"));
  // A copy to compare with later: the dib itself is moved into the image below and can no longer
  // be used through `dib`.
  const CDibmap bitmap(*dib);
  ASSERT_NE(bitmap.Decoded(), nullptr);
  // Replaces the plain colour as what the preview stands on. The 100 by 100 rectangle does not
  // scale the tiles, as the loop below expects bitmap and preview to agree pixel for pixel.
  sheet->SetBackground(std::make_unique<CImage>(CRect(0, 0, 100, 100), nullptr, std::move(dib)));
  const CDib image = preview();
  // Tiled from the top-left corner: the bitmap, then the bitmap again.
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) {
      const COLORREF pixel = bitmap.Decoded()->GetPixel(x, y) & 0xFFFFFF;
      EXPECT_EQ(image.GetPixel(x, y) & 0xFFFFFF, pixel) << x << "," << y;
      // The tile one step right and one step down. For the 3 by 2 bitmap, pixel (0, 0) comes again
      // at (3, 2), so one lookup checks the repeat in both directions.
      EXPECT_EQ(image.GetPixel(x + 3, y + 2) & 0xFFFFFF, pixel) << x << "," << y;
    }
}

// ---- lines page ----

struct SEdges {
  int left, top, right, bottom;
};

// The lines round cell (1, 1): the left neighbour's right line, the upper
// neighbour's bottom line, and its own.
SEdges EdgesOfMiddle(const CTableCell* left, const CTableCell* above, const CTableCell* middle) {
  return {left->GetLineStyle(kCellRight), above->GetLineStyle(kCellBottom), middle->GetLineStyle(kCellRight),
          middle->GetLineStyle(kCellBottom)};
}

// Works the edge buttons on one cell in the middle of the table. A button removes an edge that is
// there, even if the chosen style differs from the edge's own, and draws a missing one in the
// chosen style. So the solid left edge goes instead of turning dashed, and pressing the right
// button twice after "none" draws the line and takes it off again.
TEST_F(CellSheetPagesTest, TheEdgeButtonsToggleInTheChosenStyleAndColour) {
  constexpr int kDashed = 2;
  constexpr int kNone = CCellOutLookPage::kNoLine;
  struct SCase {
    const char* what;
    std::vector<int> clicks;
    SEdges expected;
    // A toggled edge takes the colour even when it goes; "none" keeps colours.
    COLORREF leftColor;
    COLORREF topColor;
  } cases[] = {
      {"a solid edge goes", {CCellOutLookPage::kLeftButton}, {kNone, 0, 0, 0}, kRed, 0},
      {"none, then one edge", {CCellOutLookPage::kNoneButton, CCellOutLookPage::kTopButton},
       {kNone, kDashed, kNone, kNone}, 0, kRed},
      {"twice is no change",
       {CCellOutLookPage::kNoneButton, CCellOutLookPage::kRightButton, CCellOutLookPage::kRightButton},
       {kNone, kNone, kNone, kNone}, 0, 0},
      {"four edges", {CCellOutLookPage::kNoneButton, CCellOutLookPage::kFourEdgesButton},
       {kDashed, kDashed, kDashed, kDashed}, kRed, kRed},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share one table, so each starts with the right and bottom lines of all the cells
    // at style 0 and colour 0. Without this, an edge removed by one case would be drawn, not
    // removed, by the next.
    for (int r = 0; r < kRows; ++r)
      for (int col = 0; col < kCols; ++col)
        for (int line : {kCellRight, kCellBottom}) {
          Cell(r, col)->SetLineStyle(&view, 0, line);
          Cell(r, col)->SetLineColor(&view, 0, line);
        }
    SelectCells({Cell(1, 1)});
    // With a single cell there are no lines between cells, so the inside button has to be
    // disabled. Style and colour are chosen before the buttons are clicked, because a click
    // applies the choice standing at that moment.
    ScriptedDialog& script =
        OpenOn(kLookPage)
            .Inspect([](CDialog& d) { EXPECT_FALSE(d.IsDlgItemEnabled(On(kLookPage, CCellOutLookPage::kInsideButton))); })
            .Inspect(Notify(CCellOutLookPage::kStyleChosen, kDashed, kLookPage, CCellOutLookPage::kStyleList))
            .Inspect(Notify(CCellOutLookPage::kColorPicked, kRed, kLookPage, CCellOutLookPage::kColorPicker));
    for (int id : c.clicks) script.Click(On(kLookPage, id));
    script.Click(IDOK);
    table->ShowProperties(&view);
    // Just cell (1, 1) was selected, yet its left and top edges are read from cells (1, 0) and (0,
    // 1), so the sheet has to write to neighbours outside the selection.
    const SEdges got = EdgesOfMiddle(Cell(1, 0), Cell(0, 1), Cell(1, 1));
    EXPECT_EQ(got.left, c.expected.left);
    EXPECT_EQ(got.top, c.expected.top);
    EXPECT_EQ(got.right, c.expected.right);
    EXPECT_EQ(got.bottom, c.expected.bottom);
    // Shows which edges a click has touched. After "none" and the top button, the top line is red
    // while the left one keeps its colour 0.
    EXPECT_EQ(Cell(1, 0)->GetLineColor(kCellRight), c.leftColor);
    EXPECT_EQ(Cell(0, 1)->GetLineColor(kCellBottom), c.topColor);
  }
}

TEST_F(CellSheetPagesTest, SeveralCellsGetTheirInsideLinesFromTheInsideButton) {
  // A two by two block, the smallest selection with inside lines in both directions. The "none"
  // button clears the outer and inner lines first, so whatever is there afterwards comes from the
  // inside button.
  SelectCells({Cell(1, 1), Cell(1, 2), Cell(2, 1), Cell(2, 2)});
  OpenOn(kLookPage)
      .Inspect([](CDialog& d) {
        const int styles = On(kLookPage, CCellOutLookPage::kStyleList);
        EXPECT_EQ(d.GetCount(styles), 8) << "the single lines only";
        EXPECT_EQ(d.GetLBText(styles, d.GetCurSel(styles)), "PS_SOLID");
      })
      .Select(On(kLookPage, CCellOutLookPage::kStyleList), 2)
      .Inspect(PickColour(16, kLookPage, CCellOutLookPage::kColorPicker))
      .Click(On(kLookPage, CCellOutLookPage::kNoneButton))
      .Click(On(kLookPage, CCellOutLookPage::kInsideButton))
      .Click(IDOK);
  table->ShowProperties(&view);
  // Row 2 of the style list is stored as style 1, so the row and the stored style are not the same
  // number.
  EXPECT_EQ(Cell(1, 1)->GetLineStyle(kCellRight), 1) << "inside, dashed as chosen in the list";
  EXPECT_EQ(Cell(1, 1)->GetLineStyle(kCellBottom), 1) << "inside";
  EXPECT_EQ(Cell(1, 1)->GetLineColor(kCellRight), RGB(255, 0, 0)) << "red as picked";
  EXPECT_EQ(Cell(1, 2)->GetLineStyle(kCellRight), CCellOutLookPage::kNoLine) << "outer right edge";
  // The top edge of the block belongs to the row above it, so it is read from cell (0, 1), which
  // is not selected.
  EXPECT_EQ(Cell(0, 1)->GetLineStyle(kCellBottom), CCellOutLookPage::kNoLine) << "outer top edge";
}

// Whether any pixel of the colour lies on the column (or row) through a point.
bool ColourOnColumn(const CDib& image, int x, int top, int bottom, COLORREF color) {
  // The range is half open: `top` is tested and `bottom` is not, so callers can leave out the
  // edges of the preview by choosing the bounds.
  for (int y = top; y < bottom; ++y)
    if ((image.GetPixel(x, y) & 0xFFFFFF) == color) return true;
  return false;
}
bool ColourOnRow(const CDib& image, int y, int left, int right, COLORREF color) {
  for (int x = left; x < right; ++x)
    if ((image.GetPixel(x, y) & 0xFFFFFF) == color) return true;
  return false;
}

TEST(CellLinesPreview, DrawsTheEdgesAndTheInsideCrossOnlyForSeveralCells) {
  constexpr COLORREF kBlue = RGB(0, 0, 255);
  constexpr int kWidth = 120;
  constexpr int kHeight = 80;
  // Both rounds set the same edges, fill and inside line, and differ just in m_bSingleCell, so the
  // cross can come or go for no other reason.
  for (int single : {1, 0}) {
    SCOPED_TRACE(single);
    CCellOutLookPage page;
    page.m_bSingleCell = single;
    page.m_nStyle[CCellOutLookPage::kLeft] = 0;
    page.m_nColor[CCellOutLookPage::kLeft] = int(kBlue);
    page.m_nStyle[CCellOutLookPage::kInside] = 0;
    page.m_nColor[CCellOutLookPage::kInside] = int(kRed);
    page.m_bNoFill = 0;
    page.m_nFillColor = int(RGB(0, 255, 0));
    // The canvas colour is none of those expected below, so a pixel the page failed to paint
    // cannot pass for the white box, the fill or a line.
    CImageDC dc(kWidth, kHeight, RGB(1, 2, 3));
    page.DrawItem(CCellOutLookPage::kPreviewBox, dc, CRect(0, 0, kWidth, kHeight));
    const CDib image = dc.ToDib();
    const int inset = CCellOutLookPage::kPreviewInset;
    // Away from the middle row, where the inside line may run.
    const int y = inset + 5;
    // Half the inset is still in the margin between the box and the drawn cell; the left edge
    // itself runs at x = inset.
    EXPECT_EQ(image.GetPixel(inset / 2, y) & 0xFFFFFF, kWhite) << "the white box";
    EXPECT_EQ(image.GetPixel(inset, y) & 0xFFFFFF, kBlue) << "the left edge";
    EXPECT_EQ(image.GetPixel(kWidth - inset - 1, y) & 0xFFFFFF, RGB(0, 255, 0)) << "no right edge, the fill";
    // The bounds start one pixel inside the drawn cell and stop short of its far edge, so red
    // found here belongs to the inside line. It runs through x = 60 and, in the check below, y =
    // 40.
    EXPECT_EQ(ColourOnColumn(image, kWidth / 2, inset + 1, kHeight - inset - 1, kRed), single == 0);
    EXPECT_EQ(ColourOnRow(image, kHeight / 2, inset + 1, kWidth - inset - 1, kRed), single == 0);
  }
}

// The current cell's fill picture lies under the lines, stretched here: the
// picture's top left pixel at the preview's top left, its bottom row below.
TEST_F(CellSheetPagesTest, TheLinesPreviewShowsTheCurrentCellsFillPicture) {
  std::unique_ptr<CImage> picture = PictureImport::CreateImageFromFile(std::string(VEXEL_FIXTURES) + "/bmp/rgb24_3x2.bmp");
  ASSERT_NE(picture, nullptr);
  // The mode is set before the picture is handed over, because the cell takes ownership of it in
  // the next call and `picture` is null afterwards.
  picture->SetDisplayMode(CImage::kStretched);
  Cell(0, 0)->SetFillImage(&view, std::move(picture));
  SelectCells({Cell(0, 0)});
  CCellOutLookPage page;
  // The page gets the picture from the table's current cell, so the selection has to be made
  // before this call.
  page.ReadFrom(*table);
  constexpr int kWidth = 120;
  constexpr int kHeight = 80;
  CImageDC dc(kWidth, kHeight);
  page.DrawItem(CCellOutLookPage::kPreviewBox, dc, CRect(0, 0, kWidth, kHeight));
  const CDib image = dc.ToDib();
  const int inset = CCellOutLookPage::kPreviewInset;
  // The point is three pixels in from the corner. The bitmap's three columns and two rows are
  // stretched over the whole preview, so the point falls well within the area of its top left
  // pixel. Drawn unstretched, it would lie outside the 3 by 2 bitmap.
  EXPECT_EQ(image.GetPixel(inset + 3, inset + 3) & 0xFFFFFF, RGB(3, 2, 1)) << "top left of the picture";
  EXPECT_EQ(image.GetPixel(inset + 3, kHeight - inset - 3) & 0xFFFFFF, kRed) << "bottom left of the picture";
}

// ---- fill page ----

std::string Fixture(const std::string& name) { return std::string(VEXEL_FIXTURES) + "/" + name; }

TEST_F(CellSheetPagesTest, AFillPictureComesFromAFileAndTurnsNoFillOff) {
  SelectCells({Cell(0, 0), Cell(0, 1)});
  // Neither cell has a picture yet, so choosing a mode opens the file dialog. Row 2 is the tiled
  // mode and has to stay selected once the file is read.
  OpenOn(kFillPage)
      .Select(On(kFillPage, CCellFillPage::kPictureModeList), 2)
      .ExpectFileDialog(Fixture("bmp/rgb24_3x2.bmp"))
      .Inspect([](CDialog& d) { EXPECT_EQ(d.GetCurSel(On(kFillPage, CCellFillPage::kPictureModeList)), 2); })
      .Click(IDOK);
  table->ShowProperties(&view);
  // ASSERT, because the lines below index the first file dialog and must not run on an empty list.
  ASSERT_EQ(ui.FileDialogs().size(), 1u);
  EXPECT_TRUE(ui.FileDialogs()[0].open);
  EXPECT_NE(ui.FileDialogs()[0].filter.find("*.jpeg"), std::string::npos);
  for (CTableCell* cell : {Cell(0, 0), Cell(0, 1)}) {
    ASSERT_NE(cell->GetFillImage(), nullptr);
    // The user never touched the no-fill setting; choosing the picture alone has to turn it off,
    // in both selected cells.
    EXPECT_EQ(cell->IsNoFill(), 0);
  }
  // GetFillImage is not declared to return a CImage here, so the cast both checks the kind of
  // picture and gives access to its display mode.
  const auto* picture = dynamic_cast<const CImage*>(Cell(0, 0)->GetFillImage());
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->GetDisplayMode(), CImage::kTiled);

  // With the picture there, another mode asks for no file.
  SelectCells({Cell(0, 0)});
  // The script expects no file dialog this time, and the count of file dialogs below has to stay
  // at the one from the first round.
  OpenOn(kFillPage)
      .Inspect([](CDialog& d) { EXPECT_EQ(d.GetCurSel(On(kFillPage, CCellFillPage::kPictureModeList)), 2); })
      .Select(On(kFillPage, CCellFillPage::kPictureModeList), 3)
      .Click(IDOK);
  table->ShowProperties(&view);
  EXPECT_EQ(ui.FileDialogs().size(), 1u);
  // Fetched again after the sheet has applied its changes, so the check does not lean on the
  // pointer from before.
  picture = dynamic_cast<const CImage*>(Cell(0, 0)->GetFillImage());
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->GetDisplayMode(), CImage::kStretched);
}

TEST_F(CellSheetPagesTest, NoPictureFromACancelledOrUnreadableFile) {
  struct SCase {
    const char* what;
    std::string path;
    // Whether the sheet reports an error. A cancelled choice passes silently, while a file that
    // exists but is no picture and a file that does not exist give the same message.
    bool message;
  } cases[] = {{"cancelled", "", false}, {"not a picture", Fixture("bmp/make_fixtures.py"), true},
               {"missing", Fixture("bmp/no such file.bmp"), true}};
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The cell can be used for all three cases because each has to leave it without a picture and
    // with no fill, which is also how it started.
    SelectCells({Cell(1, 1)});
    ScriptedDialog& script =
        OpenOn(kFillPage).Select(On(kFillPage, CCellFillPage::kPictureModeList), 1).ExpectFileDialog(c.path);
    if (c.message) script.ExpectMessage("打开图片文件“" + c.path + "”失败！");
    // The mode list has to fall back to row 0, so it does not show a picture mode for a picture
    // that was never loaded.
    script.Inspect([](CDialog& d) { EXPECT_EQ(d.GetCurSel(On(kFillPage, CCellFillPage::kPictureModeList)), 0); })
        .Click(IDOK);
    table->ShowProperties(&view);
    EXPECT_EQ(Cell(1, 1)->GetFillImage(), nullptr);
    EXPECT_EQ(Cell(1, 1)->IsNoFill(), 1);
  }
}

TEST_F(CellSheetPagesTest, APickedFillColourDropsThePictureAndTransparentIsNoFill) {
  constexpr COLORREF kTransparent = CCellFillPage::kTransparent;
  struct SCase {
    COLORREF picked;
    int entry;
    int noFill;
  } cases[] = {{kRed, 16, 0}, {kTransparent, CPickerPopup::kDefaultEntry, 1}};
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.picked);
    SelectCells({Cell(2, 2)});
    // The picture is chosen first so that the colour pick has one to drop; the mode list then
    // returns to row 0 before OK. The hatch colour and style are set after the fill colour and
    // have to survive beside it, even in the transparent case.
    OpenOn(kFillPage)
        .Select(On(kFillPage, CCellFillPage::kPictureModeList), 1)
        .ExpectFileDialog(Fixture("bmp/rgb24_3x2.bmp"))
        .Inspect(PickColour(c.entry, kFillPage, CCellFillPage::kFillColorEdit))
        .Inspect(PickColour(13, kFillPage, CCellFillPage::kHatchColorEdit))
        .Select(On(kFillPage, CCellFillPage::kHatchStyleList), 4)
        .Inspect([](CDialog& d) { EXPECT_EQ(d.GetCurSel(On(kFillPage, CCellFillPage::kPictureModeList)), 0); })
        .Click(IDOK);
    table->ShowProperties(&view);
    CTableCell* cell = Cell(2, 2);
    EXPECT_EQ(cell->GetFillImage(), nullptr);
    EXPECT_EQ(cell->IsNoFill(), c.noFill);
    EXPECT_EQ(cell->GetFillColor(), c.picked);
    EXPECT_EQ(cell->GetHatchColor(), RGB(0, 0, 255));
    // Row 4 of the hatch list is stored as style 3, one less than the row.
    EXPECT_EQ(cell->GetHatchStyle(), 3);
  }
}

TEST_F(CellSheetPagesTest, TheAlignmentLengthsTakeOnlyWhatTheirRangesHoldAndStepInTenths) {
  using P = CCellTxtStylePage;
  SelectCells({Cell(1, 1)});
  // The spin of each margin has the id after its edit, hence the + 1. A step is a tenth of a
  // millimetre.
  OpenOn(kAlignPage)
      .SetText(On(kAlignPage, P::kLineSpaceEdit), "151")
      .Spin(On(kAlignPage, P::kLineSpaceSpin), 2)
      .SetText(On(kAlignPage, P::kLeftMarginEdit), "0")
      .Spin(On(kAlignPage, P::kLeftMarginEdit + 1), -1)
      .SetText(On(kAlignPage, P::kBottomMarginEdit), "99.9")
      .Spin(On(kAlignPage, P::kBottomMarginEdit + 1), 3)
      .Inspect([](CDialog& d) {
        // Two steps end at 15.2, so they were counted from 15.0 and not from the typed 151.
        EXPECT_EQ(d.GetDlgItemText(On(kAlignPage, P::kLineSpaceEdit)), "15.2") << "151 mm is past the range";
        EXPECT_EQ(d.GetDlgItemText(On(kAlignPage, P::kLeftMarginEdit)), "0.0") << "no margin below 0";
        // 99.9 plus three tenths would be 100.2, so the value stops at the limit. In the same way
        // one step down from 0 stays at 0.0.
        EXPECT_EQ(d.GetDlgItemText(On(kAlignPage, P::kBottomMarginEdit)), "100.0") << "nor above 100 mm";
      })
      .Click(IDOK);
  table->ShowProperties(&view);
  // The length is stored in whole tenths of a millimetre, so 15.2 becomes 152.
  EXPECT_EQ(Cell(1, 1)->GetLineSpace(), 152);
}

}  // namespace
