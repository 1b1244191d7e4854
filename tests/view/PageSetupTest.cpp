// Page setup through the view's command: what the dialog shows of the sheet,
// what the sheet keeps after OK, the refusals, one undo for all of it, and
// the dialog's preview.

#include <gtest/gtest.h>

#include "dialogs/PageSetupDlg.h"
#include "platform/ImageDC.h"
#include "tests/dialogs/PickColourStep.h"
#include "tests/support/ScriptedUiRunner.h"
#include "tests/view/ViewHost.h"
#include "view/FrameMessages.h"
#include "view/ViewCommandIds.h"

namespace {

struct SSetupHost : SViewHost {
  SSetupHost() : SViewHost(CSize(600, 500), 1, 1, 20) {}
  void RunPageSetup() { view.SendMessage(WM_COMMAND, ID_PAGE_SETUP); }
};

using D = CPageSetupDlg;

TEST(PageSetup, TheDialogShowsMillimetresUprightAndTheSheetKeepsItsTurn) {
  SSetupHost h;
  CWorkForm& sheet = *h.Sheet();
  ASSERT_TRUE(sheet.SetPageSetup({2970, 2100, 2, {150, 250, 150, 250}, 150, 170}));
  {
    ScriptedUiRunner ui;
    ui.ExpectDialog(D::kTemplateName)
        .Inspect([](CDialog& d) {
          EXPECT_EQ(d.GetDlgItemInt(D::kWidthEdit), 210);
          EXPECT_EQ(d.GetDlgItemInt(D::kHeightEdit), 297);
          EXPECT_EQ(d.GetCurSel(D::kPaperList), 1);  // A4
          EXPECT_EQ(d.IsDlgButtonChecked(D::kLandscapeRadio), 1);
          EXPECT_EQ(d.GetDlgItemInt(D::kLeftMarginEdit), 15);
          EXPECT_EQ(d.GetDlgItemInt(D::kTopMarginEdit), 25);
          EXPECT_FALSE(d.IsDlgItemEnabled(D::kPictureRadio));
        })
        .Click(IDOK);
    h.RunPageSetup();
  }
  EXPECT_EQ(sheet.GetPageSize(), CSize(2970, 2100));
  EXPECT_EQ(sheet.GetPageSetup().orientation, 2);
  EXPECT_EQ(sheet.GetPrintRect(), CRect(150, 250, 2970 - 150, 2100 - 250));
}

TEST(PageSetup, PaperListAndTypedSizesPickTheirEntry) {
  struct SCase {
    const char* name;
    int widthMm, heightMm;
    int index;
  };
  const SCase cases[] = {
      {"the small envelope comes before the large one of the same size", 176, 110, 8},
      {"A4", 210, 297, 1},
      {"a size of no entry", 211, 297, 14},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    SSetupHost h;
    ASSERT_TRUE(h.Sheet()->SetPageSetup({c.widthMm * 10, c.heightMm * 10, 1, {0, 0, 0, 0}, 150, 170}));
    ScriptedUiRunner ui;
    ui.ExpectDialog(D::kTemplateName)
        .Inspect([&](CDialog& d) { EXPECT_EQ(d.GetCurSel(D::kPaperList), c.index); })
        .Click(IDCANCEL);
    h.RunPageSetup();
  }
  SSetupHost h;
  ScriptedUiRunner ui;
  ui.ExpectDialog(D::kTemplateName)
      .Select(D::kPaperList, 0)
      .Inspect([](CDialog& d) {
        EXPECT_EQ(d.GetDlgItemInt(D::kWidthEdit), 297);
        EXPECT_EQ(d.GetDlgItemInt(D::kHeightEdit), 420);
        EXPECT_EQ(d.GetCurSel(D::kPaperList), 0);
      })
      .SetText(D::kWidthEdit, "300")
      .Inspect([](CDialog& d) { EXPECT_EQ(d.GetCurSel(D::kPaperList), 14); })
      .Click(IDOK);
  h.RunPageSetup();
  EXPECT_EQ(h.Sheet()->GetPageSize(), CSize(3000, 4200));
}

TEST(PageSetup, ColumnsSpacingBackgroundAndOneUndo) {
  SSetupHost h;
  CWorkForm& sheet = *h.Sheet();
  const CSize size = sheet.GetPageSize();
  const CRect printable = sheet.GetPrintRect();
  const SColumnSetup columns = sheet.GetColumnSetup();
  const COLORREF background = sheet.GetBackgroundColor();
  {
    ScriptedUiRunner ui;
    ui.ExpectDialog(D::kTemplateName)
        .SetText(D::kLeftMarginEdit, "20")
        .SetText(D::kRightMarginEdit, "20")
        .SetText(D::kColumnCountEdit, "3")
        .SetText(D::kColumnSpacingEdit, "100")
        .Click(D::kLandscapeRadio)
        .Inspect([](CDialog& d) { PickColourEntry(d, D::kBackgroundColorButton, 16); })
        .Click(IDOK);
    h.RunPageSetup();
  }
  // 297 - 2 x 100 - 40 leaves room across the turned page: kept.
  EXPECT_EQ(sheet.GetColumnSetup().spacing, 1000);
  EXPECT_EQ(sheet.GetColumnSetup().count, 3);
  EXPECT_EQ(sheet.GetPageSize(), CSize(2970, 2100));
  EXPECT_EQ(sheet.GetBackgroundColor(), RGB(255, 0, 0));
  EXPECT_TRUE(h.document->IsModified());
  {
    ScriptedUiRunner ui;
    ui.ExpectDialog(D::kTemplateName).Click(D::kPortraitRadio).Click(IDOK);
    h.RunPageSetup();
  }
  // 210 - 2 x 100 - 40 leaves none upright: the spacing becomes 0.1 mm.
  EXPECT_EQ(sheet.GetColumnSetup().spacing, 1);

  h.view.SendMessage(WM_COMMAND, ID_EDIT_UNDO);
  EXPECT_EQ(sheet.GetColumnSetup().spacing, 1000);
  h.view.SendMessage(WM_COMMAND, ID_EDIT_UNDO);
  EXPECT_EQ(sheet.GetPageSize(), size);
  EXPECT_EQ(sheet.GetPrintRect(), printable);
  EXPECT_EQ(sheet.GetColumnSetup(), columns);
  EXPECT_EQ(sheet.GetPageSetup().orientation, 1);
  EXPECT_EQ(sheet.GetBackgroundColor(), background);
  EXPECT_FALSE(h.view.UndoManager().CanUndo());
}

TEST(PageSetup, RefusalsChangeNothing) {
  SSetupHost h;
  CWorkForm& sheet = *h.Sheet();
  const CRect printable = sheet.GetPrintRect();
  {
    // Margins that leave no page are refused before anything is recorded.
    ScriptedUiRunner ui;
    ui.ExpectDialog(D::kTemplateName)
        .SetText(D::kWidthEdit, "60")
        .SetText(D::kLeftMarginEdit, "30")
        .SetText(D::kRightMarginEdit, "30")
        .Click(IDOK)
        .ExpectMessage("页边距过大，页面上留不下正文！")
        .SetText(D::kTopMarginEdit, "51")
        .SetText(D::kRightMarginEdit, "29")
        .Click(IDOK)
        .ExpectMessage("请输入一个介于 0 和 50 之间的数。")
        .Click(IDCANCEL);
    h.RunPageSetup();
  }
  EXPECT_EQ(sheet.GetPrintRect(), printable);
  EXPECT_FALSE(h.view.UndoManager().CanUndo());
  // Under protection the command shows nothing.
  h.document->m_nProtectMode = 1;
  ScriptedUiRunner ui;
  h.RunPageSetup();
  EXPECT_FALSE(h.view.UndoManager().CanUndo());
}

// The lengths are decimal edits with spins: tenths of a millimetre reach the
// sheet and come back, a spin steps a tenth and makes the paper custom, and a
// length outside its range keeps the dialog open with the range's message.
TEST(PageSetup, LengthsTravelInTenthsThroughTheirEditsAndSpins) {
  SSetupHost h;
  CWorkForm& sheet = *h.Sheet();
  {
    ScriptedUiRunner ui;
    ui.ExpectDialog(D::kTemplateName)
        .SetText(D::kWidthEdit, "5")
        .Click(IDOK)
        .ExpectMessage("请输入一个介于 10 和 9999 之间的数。")
        .SetText(D::kWidthEdit, "200.5")
        .Spin(D::kHeightSpin, 1)
        .Inspect([](CDialog& d) {
          EXPECT_EQ(d.GetDlgItemText(D::kHeightEdit), "297.1");
          EXPECT_EQ(d.GetCurSel(D::kPaperList), 14);
        })
        .SetText(D::kTopMarginEdit, "12.3")
        .SetText(D::kBottomMarginEdit, "50")
        .Spin(D::kBottomMarginSpin, 1)
        .Click(IDOK)
        .ExpectMessage("请输入一个介于 0 和 50 之间的数。")
        .Spin(D::kBottomMarginSpin, -1)
        .SetText(D::kHeaderEdit, "7.5")
        .Click(IDOK);
    h.RunPageSetup();
  }
  const SPageSetup page = sheet.GetPageSetup();
  EXPECT_EQ(page.width, 2005);
  EXPECT_EQ(page.height, 2971);
  EXPECT_EQ(page.margins.top, 123);
  EXPECT_EQ(page.margins.bottom, 500);
  EXPECT_EQ(page.headerDistance, 75);
  ScriptedUiRunner ui;
  ui.ExpectDialog(D::kTemplateName)
      .Inspect([](CDialog& d) {
        EXPECT_EQ(d.GetDlgItemText(D::kWidthEdit), "200.5");
        EXPECT_EQ(d.GetDlgItemText(D::kTopMarginEdit), "12.3");
        EXPECT_EQ(d.GetDlgItemText(D::kHeaderEdit), "7.5");
      })
      .Click(IDOK);
  h.RunPageSetup();
  EXPECT_EQ(sheet.GetPageSetup(), page);
}

// The dialog asks the sheet's own rule, so a paper the file reader would
// refuse keeps the dialog open with its message, and the sheet never sees it.
TEST(PageSetup, APaperTheSheetCouldNotOpenAgainKeepsTheDialogOpen) {
  struct SCase {
    const char* name;
    std::vector<std::pair<int, const char*>> fields;
    bool landscape;
    const char* message;
  };
  const SCase cases[] = {
      // 100 - 50 - 50 leaves nothing across once the paper is turned; upright it fits.
      {"margins that fit only upright",
       {{D::kWidthEdit, "297"}, {D::kHeightEdit, "100"}, {D::kLeftMarginEdit, "50"}, {D::kRightMarginEdit, "50"}},
       true,
       "页边距过大，页面上留不下正文！"},
      {"top and bottom margins filling the paper",
       {{D::kHeightEdit, "40"}, {D::kTopMarginEdit, "20"}, {D::kBottomMarginEdit, "20"}},
       false,
       "页边距过大，页面上留不下正文！"},
      {"more columns than a page holds", {{D::kColumnCountEdit, "6"}}, false, "请输入一个介于 1 和 5 之间的整数。"},
      // Once a spacing this wide overflowed on its way to 0.1 mm.
      {"a spacing wider than any paper",
       {{D::kColumnSpacingEdit, "300000000"}},
       false,
       "请输入一个介于 0 和 9999 之间的整数。"},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    SSetupHost h;
    CWorkForm& sheet = *h.Sheet();
    const SPageSetup page = sheet.GetPageSetup();
    const SColumnSetup columns = sheet.GetColumnSetup();
    {
      ScriptedUiRunner ui;
      ScriptedDialog& dialog = ui.ExpectDialog(D::kTemplateName);
      for (const auto& [id, text] : c.fields) dialog.SetText(id, text);
      if (c.landscape) dialog.Click(D::kLandscapeRadio);
      dialog.Click(IDOK).ExpectMessage(c.message).Click(IDCANCEL);
      h.RunPageSetup();
    }
    EXPECT_EQ(sheet.GetPageSetup(), page);
    EXPECT_EQ(sheet.GetColumnSetup(), columns);
    EXPECT_FALSE(h.view.UndoManager().CanUndo());
  }
}

TEST(PageSetup, PreviewKeepsTheProportionsAndDrawsTheColumns) {
  CPageSetupDlg dialog;
  dialog.m_nWidth = 2100;
  dialog.m_nHeight = 2970;
  dialog.m_nOrientation = 2;
  dialog.m_nColumns = 2;
  dialog.m_crBackground = RGB(0, 0, 255);
  CImageDC dc(200, 200, RGB(1, 2, 3));
  const CRect area(10, 10, 190, 190);
  dialog.DrawPreview(dc, area);
  // Landscape: the whole width, a height of 180 x 210 / 297 = 127, centred.
  const int height = MulDiv(180, 210, 297);
  const int top = 10 + (180 - height) / 2;
  EXPECT_EQ(dc.GetPixel(100, top - 1), RGB(1, 2, 3));
  EXPECT_EQ(dc.GetPixel(10, top + 5), RGB(0, 0, 0));        // the outline
  EXPECT_EQ(dc.GetPixel(50, top + 5), RGB(0, 0, 255));      // the colour
  EXPECT_EQ(dc.GetPixel(100, top + 5), RGB(0xC0, 0xC0, 0xC0));  // the column line
  EXPECT_EQ(dc.GetPixel(190, top + 5), RGB(0, 0, 0));       // the shadow right
  EXPECT_EQ(dc.GetPixel(100, top + height), RGB(0, 0, 0));  // and below
  EXPECT_EQ(dc.GetPixel(10, top + height), RGB(1, 2, 3));  // the shadow starts one pixel in
  EXPECT_EQ(dc.GetPixel(190, top), RGB(1, 2, 3));
  // A picture chosen paints white under it.
  dialog.m_bColorChosen = 0;
  dialog.DrawPreview(dc, area);
  EXPECT_EQ(dc.GetPixel(50, top + 5), RGB(255, 255, 255));
}

}  // namespace
