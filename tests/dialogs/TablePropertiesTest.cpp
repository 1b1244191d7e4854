// The table's own sheet and the sheet of its selected cells as the user
// meets them: only the page showing at OK applies, and the cell sheet is
// one undo step; then find and replace over the cells.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "dialogs/CellFontPage.h"
#include "dialogs/CellPropertyPages.h"
#include "dialogs/CellProSheet.h"
#include "dialogs/CellValuePage.h"
#include "dialogs/ObjPositionPage.h"
#include "dialogs/OtherAttriPage.h"
#include "dialogs/TablePropertyPages.h"
#include "model/CellAttrib.h"
#include "model/TablePage.h"
#include "model/VexelData.h"
#include "model/ViewServices.h"
#include "model/WorkForm.h"
#include "platform/Dialog.h"
#include "platform/Gb2312.h"
#include "table/TableCell.h"
#include "table/TableFrame.h"
#include "tests/dialogs/TableSheetFixture.h"
#include "tests/support/ScriptedUiRunner.h"

namespace {

// The pages of the two sheets in their tab order.
enum TablePage { kPositionPage = 0, kTableLookPage = 1, kOtherTablePage = 2 };
// The values are tab positions, passed to TabButton and PageControl, so they must follow the
// sheet's page order. Positions 2 and 4 have no name because no test here opens them.
enum CellPage { kValuePage = 0, kFontPage = 1, kFillPage = 3, kOtherCellPage = 5 };

constexpr int On(int page, int id) { return CCellProSheet::PageControl(page, id); }

// The table's cells hold "r<row>c<col>" texts.
class TablePropertiesTest : public TableSheetFixture {
 protected:
  // The texts tell a cell's place, as "r1c2" for row 1, column 2, so the find test can predict its
  // matches.
  TablePropertiesTest() {
    for (int r = 0; r < kRows; ++r)
      for (int c = 0; c < kCols; ++c)
        Cell(r, c)->ReplaceWholeText(&view, "r" + std::to_string(r) + "c" + std::to_string(c));
    // Tests count undo steps from zero, so whatever filling the cells recorded must go first.
    view.UndoManager().ClearUndo();
  }
};

// The name is typed on the first page, then the look page is brought up and stays in front at OK.
// So the border changes must arrive, the name must not, and one undo must restore both the style
// and the top side.
TEST_F(TablePropertiesTest, OkAppliesOnlyThePageShowing) {
  table->SetFieldName("Old");
  const int oldStyle = table->GetLineStyle(0);
  ui.ExpectDialog(CCellProSheet::kTemplateName)
      .Inspect([](CDialog& d) {
        EXPECT_EQ(Gb2312ToUtf8(d.GetWindowText()), "表格属性");
        EXPECT_FALSE(d.HasControl(CCellProSheet::kApplyButton));
        EXPECT_EQ(Gb2312ToUtf8(d.GetDlgItemText(On(kPositionPage, CObjPositionPage::kFieldNameEdit))), "Old");
      })
      .SetText(On(kPositionPage, CObjPositionPage::kFieldNameEdit), "New")
      .Click(CCellProSheet::TabButton(kTableLookPage))
      .Inspect([](CDialog& d) {
        EXPECT_EQ(d.GetCount(On(kTableLookPage, CTblOutLookPage::kBorderStyleList)), 12) << "single and double lines";
        EXPECT_EQ(d.GetCount(On(kTableLookPage, CTblOutLookPage::kHatchStyleList)), 7);
      })
      .Select(On(kTableLookPage, CTblOutLookPage::kBorderStyleList), 2)
      .SetCheck(On(kTableLookPage, CTblOutLookPage::kTopSideCheck), 0)
      .Click(IDOK);
  table->ShowProperties(&view);
  // If the table had style 1 from the start, the next check would pass without the sheet doing
  // anything.
  ASSERT_NE(oldStyle, 1);
  EXPECT_EQ(table->GetLineStyle(0), 1);
  // Side 1 is the top, the one cleared in the sheet; side 0 was left alone and must still show.
  EXPECT_FALSE(table->IsBorderVisible(1));
  EXPECT_TRUE(table->IsBorderVisible(0));
  EXPECT_EQ(table->GetFieldName(), "Old") << "the name was changed on a page left before OK";
  EXPECT_TRUE(document.IsModified());
  ASSERT_EQ(view.UndoManager().GetUndoCount(), 1);
  view.UndoManager().Undo();
  EXPECT_EQ(table->GetLineStyle(0), oldStyle);
  EXPECT_TRUE(table->IsBorderVisible(1));
}

// The locked pass runs first on the same table. The single undo step counted in the unlocked pass
// therefore also shows that the locked one recorded none.
TEST_F(TablePropertiesTest, ThePositionPageMovesAnUnlockedTableOnly) {
  for (int lock : {1, 0}) {
    SCOPED_TRACE(lock);
    table->SetLock(lock);
    const CRect before = table->GetRect();
    ui.ExpectDialog(CCellProSheet::kTemplateName)
        .SetText(On(kPositionPage, CObjPositionPage::kLeftEdit), "30")
        .SetText(On(kPositionPage, CObjPositionPage::kTopEdit), "40")
        .SetText(On(kPositionPage, CObjPositionPage::kWidthEdit), "5")
        .SetText(On(kPositionPage, CObjPositionPage::kFieldNameEdit), "Moved")
        .Click(IDOK);
    table->ShowProperties(&view);
    if (lock != 0) {
      EXPECT_EQ(table->GetRect(), before);
      EXPECT_NE(table->GetStoredName(), "Moved");
    } else {
      // Positions are typed in millimetres and kept in tenths, so 30 and 40 become 300 and 400.
      // The typed width of 5 is dropped: three columns of 200 and three rows of 80 keep the table
      // at 600 by 240, giving a rectangle of 300, 400, 900, 640.
      EXPECT_EQ(table->GetRect(), CRect(300, 400, 300 + before.Width(), 400 + before.Height()))
          << "the size stays the cells'";
      EXPECT_EQ(table->GetStoredName(), "Moved");
      ASSERT_EQ(view.UndoManager().GetUndoCount(), 1);
      view.UndoManager().Undo();
      EXPECT_EQ(table->GetRect(), before);
    }
  }
}

TEST_F(TablePropertiesTest, TheOtherPageSetsLockAndPrintMode) {
  ui.ExpectDialog(CCellProSheet::kTemplateName)
      .Click(CCellProSheet::TabButton(kOtherTablePage))
      .Inspect([](CDialog& d) {
        EXPECT_EQ(d.IsDlgButtonChecked(On(kOtherTablePage, COtherTblAttribPage::kPrintRadio)), 1);
      })
      .Click(On(kOtherTablePage, COtherTblAttribPage::kOverlayPrintRadio))
      .SetCheck(On(kOtherTablePage, COtherTblAttribPage::kLockCheck), 1)
      .Click(IDOK);
  table->ShowProperties(&view);
  // IsNoPrint hands back the print mode, not a plain yes or no, so it is compared with the mode's
  // constant.
  EXPECT_EQ(table->IsNoPrint(), COtherTblAttribPage::kOverlayPrint);
  EXPECT_EQ(table->GetLock(), 1);
}

TEST_F(TablePropertiesTest, AProtectedDocumentRefusesTheTableSheetAndSkipsTheCellSheet) {
  document.m_nProtectMode = kProtectReadOnly;
  ui.ExpectMessage("文档已设置了只读保护或填表式保护，不能修改表格属性。");
  table->ShowProperties(&view);
  // SelectCells activates the table, which turns ShowProperties from the table's own sheet to that
  // of the cells. On this path the protected document gives no message either, so none is
  // scripted.
  SelectCells({Cell(0, 0)});
  table->ShowProperties(&view);  // the runner fails the test on any dialog
  EXPECT_EQ(ui.Dialogs().size(), 0u);
}

// Three cells get the flags; the list only reaches a single cell.
TEST_F(TablePropertiesTest, TheOtherCellPageSetsEverySelectedCellAndOneUndoTakesItBack) {
  // This list has to survive the sheet: with three cells selected the list edit is hidden, and OK
  // must not write an empty list over "|a|".
  Cell(0, 0)->SetDropString("|a|");
  SelectCells({Cell(0, 0), Cell(0, 1), Cell(1, 1)});
  ui.ExpectDialog(CCellProSheet::kTemplateName)
      .Inspect([](CDialog& d) { EXPECT_EQ(Gb2312ToUtf8(d.GetWindowText()), "表元属性"); })
      .Click(CCellProSheet::TabButton(kOtherCellPage))
      .Inspect([](CDialog& d) {
        EXPECT_TRUE(d.IsDlgItemVisible(On(kOtherCellPage, COtherAttriPage::kEnterToNextCheck)));
        EXPECT_FALSE(d.IsDlgItemVisible(On(kOtherCellPage, COtherAttriPage::kDropListEdit)));
      })
      .SetCheck(On(kOtherCellPage, COtherAttriPage::kLockCheck), 1)
      .SetCheck(On(kOtherCellPage, COtherAttriPage::kNoPrintCheck), 1)
      .SetCheck(On(kOtherCellPage, COtherAttriPage::kEnterToNextCheck), 1)
      .Click(IDOK);
  table->ShowProperties(&view);
  for (CTableCell* cell : {Cell(0, 0), Cell(0, 1), Cell(1, 1)}) {
    EXPECT_EQ(cell->GetLock(), 1);
    EXPECT_EQ(cell->IsNoPrint(), 1);
    EXPECT_EQ(cell->GetEnterToNext(), 1);
  }
  // Cell (1, 0) lies inside the rectangle spanned by the three cells but is not selected, so a
  // sheet that worked on the whole span would fail here.
  EXPECT_EQ(Cell(1, 0)->GetLock(), 0);
  EXPECT_EQ(Cell(0, 0)->GetDropString(), "|a|");
  // Three cells with three flags each still make one step.
  EXPECT_EQ(view.UndoManager().GetUndoCount(), 1);
  view.UndoManager().Undo();
  EXPECT_EQ(table->GetCell(0, 1)->GetLock(), 0);

  // With a single cell the list edit can be reached, and the append choice is stored as 0 in
  // m_nReplaceOnChoice.
  SelectCells({Cell(2, 2)});
  ui.ExpectDialog(CCellProSheet::kTemplateName)
      .Click(CCellProSheet::TabButton(kOtherCellPage))
      .SetText(On(kOtherCellPage, COtherAttriPage::kDropListEdit), "|x|y|")
      .Click(On(kOtherCellPage, COtherAttriPage::kAppendRadio))
      .Click(IDOK);
  table->ShowProperties(&view);
  EXPECT_EQ(Cell(2, 2)->GetDropString(), "|x|y|");
  EXPECT_EQ(Cell(2, 2)->TextBox().m_nReplaceOnChoice, 0);
}

// The category's list position is its code less kFormatGeneral, so the list must keep the order of
// the codes, with the general format at 0. Each round overwrites the formats the round before left
// on the same two cells.
TEST_F(TablePropertiesTest, TheNumberPageGivesEachCellItsOwnFormat) {
  // The general format comes last on purpose: by then both cells carry a format, so the null
  // checked for below means that it was taken away.
  const int codes[] = {kFormatAmount, kFormatMoney,   kFormatAccountant, kFormatPercent,
                       kFormatSpecial, kFormatText, kFormatGeneral};
  for (int code : codes) {
    SCOPED_TRACE(code);
    SelectCells({Cell(1, 0), Cell(1, 1)});
    ScriptedDialog& script =
        ui.ExpectDialog(CCellProSheet::kTemplateName).Select(On(kValuePage, CCellValuePage::kCategoryList), code - kFormatGeneral);
    // Only the categories with decimals show their edit.
    if (code >= kFormatAmount && code <= kFormatPercent) script.SetText(On(kValuePage, CCellValuePage::kDecimalsEdit), "3");
    script.Click(IDOK);
    table->ShowProperties(&view);
    for (CTableCell* cell : {Cell(1, 0), Cell(1, 1)}) {
      const CCell_Attrib* format = cell->GetNumberFormat();
      if (code == kFormatGeneral) {
        EXPECT_EQ(format, nullptr);
        continue;
      }
      ASSERT_NE(format, nullptr);
      EXPECT_EQ(format->GetCode(), code);
    }
    if (code != kFormatGeneral) {
      // The pointers are compared, not the contents: two cells sharing one format object would
      // change together when only one is edited. The general format is left out because both
      // pointers are null there.
      EXPECT_NE(Cell(1, 0)->GetNumberFormat(), Cell(1, 1)->GetNumberFormat());
    }
    if (code == kFormatAmount) {
      EXPECT_EQ(Cell(1, 0)->GetNumberFormat()->GetDecimals(), 3);
    }
  }
  // The page opens on the current cell's category.
  SelectCells({Cell(0, 0)});
  // Cell (0, 0) was not touched by the loop, so its sheet opens on position 0, the general format.
  // 16 decimals is one above the limit; the refusal keeps the sheet open, and Cancel ends it.
  ui.ExpectDialog(CCellProSheet::kTemplateName)
      .Inspect([](CDialog& d) { EXPECT_EQ(d.GetCurSel(On(kValuePage, CCellValuePage::kCategoryList)), 0); })
      .Select(On(kValuePage, CCellValuePage::kCategoryList), kFormatAmount - kFormatGeneral)
      .SetText(On(kValuePage, CCellValuePage::kDecimalsEdit), "16")
      .Click(IDOK)
      .ExpectMessage("请输入一个介于 -1 和 15 之间的整数。")
      .Click(IDCANCEL);
  table->ShowProperties(&view);
}

// The page is driven directly, without a sheet: ReadFrom loads it from the selected cells, the
// test changes its fields, and WriteTo puts them on the selection. With both a picture and "no
// fill" set, the picture wins.
TEST_F(TablePropertiesTest, AChosenFillPictureTurnsNoFillOff) {
  SelectCells({Cell(0, 0), Cell(0, 1)});
  CCellFillPage page;
  page.ReadFrom(*table);
  page.m_bNoFill = 1;
  // The page owns this one picture, yet after WriteTo both cells must have one.
  page.m_pFillImage = std::make_unique<CBasicObj>(CRect(0, 0, 10, 10));
  page.WriteTo(*table, &view);
  for (CTableCell* cell : {Cell(0, 0), Cell(0, 1)}) {
    EXPECT_EQ(cell->IsNoFill(), 0);
    EXPECT_NE(cell->GetFillImage(), nullptr);
  }
  CCellFillPage plain;
  plain.ReadFrom(*table);
  // The cells now carry the picture from the first half, which ReadFrom may have loaded. It must
  // be dropped, or it would override "no fill" again.
  plain.m_pFillImage.reset();
  plain.m_bNoFill = 1;
  plain.WriteTo(*table, &view);
  EXPECT_EQ(Cell(0, 1)->IsNoFill(), 1);
}

// The edges of a block are the lines of the cells around it; the lines
// inside are its own cells'.
TEST_F(TablePropertiesTest, TheLinesPageSetsTheBlocksEdgesAndInside) {
  // A cell is asked here only for its right line, 0, and its bottom line, 1. A block's top edge is
  // thus the bottom line of the row above, and its left edge the right line of the column before.
  constexpr int kRight = 0;
  constexpr int kBottom = 1;
  // The block is the lower right 2 x 2 of the table, so row 0 and column 0 remain as the
  // neighbours that hold its top and left edges.
  SelectCells({Cell(1, 1), Cell(1, 2), Cell(2, 1), Cell(2, 2)});
  Cell(0, 1)->SetLineStyle(&view, 3, kBottom);
  CCellOutLookPage page;
  page.ReadFrom(*table);
  EXPECT_EQ(page.m_bSingleCell, 0);
  EXPECT_EQ(page.m_nStyle[CCellOutLookPage::kTop], 3) << "the bottom line of the cell above";
  EXPECT_EQ(page.m_nStyle[CCellOutLookPage::kInside], 0) << "not read";
  // The four edges get different styles, so that a value landing on the wrong edge shows up.
  page.m_nStyle[CCellOutLookPage::kTop] = 1;
  page.m_nStyle[CCellOutLookPage::kLeft] = 2;
  page.m_nStyle[CCellOutLookPage::kRight] = 4;
  page.m_nStyle[CCellOutLookPage::kBottom] = 5;
  page.m_nStyle[CCellOutLookPage::kInside] = 1;
  page.m_nColor[CCellOutLookPage::kInside] = int(RGB(255, 0, 0));
  page.WriteTo(*table, &view);
  // The top edge's 1 lands on row 0 and the left edge's 2 on column 0, both outside the selection.
  // The right and bottom edges and the inside lines are the block's own cells'.
  EXPECT_EQ(Cell(0, 2)->GetLineStyle(kBottom), 1);
  EXPECT_EQ(Cell(2, 0)->GetLineStyle(kRight), 2);
  EXPECT_EQ(Cell(1, 2)->GetLineStyle(kRight), 4);
  EXPECT_EQ(Cell(2, 1)->GetLineStyle(kBottom), 5);
  EXPECT_EQ(Cell(1, 1)->GetLineStyle(kRight), 1);
  EXPECT_EQ(Cell(1, 1)->GetLineColor(kBottom), RGB(255, 0, 0));
  // Both cells are in column 0, left of the block. Had the top edge been drawn one cell too far,
  // (0, 0) would differ from (1, 0).
  EXPECT_EQ(Cell(0, 0)->GetLineStyle(kBottom), Cell(1, 0)->GetLineStyle(kBottom)) << "outside the block";
}

// Entry 3 of the effects list stands for bold and italic together, so one choice must set both the
// weight and the italic flag. The two cells are opposite corners, with unselected ones between
// them.
TEST_F(TablePropertiesTest, TheFontPageReachesEverySelectedCell) {
  SelectCells({Cell(0, 0), Cell(2, 2)});
  ui.ExpectDialog(CCellProSheet::kTemplateName)
      .Click(CCellProSheet::TabButton(kFontPage))
      .Select(On(kFontPage, CCellFontPage::kEffectsList), 3)
      .SetCheck(On(kFontPage, CCellFontPage::kSubscriptCheck), 1)
      .SetText(On(kFontPage, CCellFontPage::kScaleEdit), "120")
      .Click(IDOK);
  table->ShowProperties(&view);
  for (CTableCell* cell : {Cell(0, 0), Cell(2, 2)}) {
    // The table's font getters answer for the current cell, so each cell has to be made current
    // before it is asked.
    table->SetCurrentCell(&view, cell);
    EXPECT_EQ(table->GetFontWeight(), CCellFontPage::kBoldWeight);
    EXPECT_EQ(table->GetItalic(), 1);
    EXPECT_EQ(table->GetScript(), CCellFontPage::kSubscript);
    EXPECT_EQ(table->GetCharScale(), 120);
  }
  table->SetCurrentCell(&view, Cell(1, 1));
  EXPECT_NE(table->GetFontWeight(), CCellFontPage::kBoldWeight);
  // Counted after the current cell has been moved three times, so moving it must record nothing.
  EXPECT_EQ(view.UndoManager().GetUndoCount(), 1);
}

// A search starts from the current cell and leaves the found one current, so a repeated call goes
// on from there. From "r0c0", "c1" is met in (0, 1), then in (1, 1), past (0, 2) and (1, 0).
TEST_F(TablePropertiesTest, FindGoesOnRowByRowAndNeverLooksBack) {
  // From (0, 0) of a table not being edited, cell by cell.
  EXPECT_TRUE(table->FindNext(&view, "c1", true));
  EXPECT_EQ(table->GetCurrentCell(), Cell(0, 1));
  EXPECT_TRUE(table->FindNext(&view, "c1", true));
  EXPECT_EQ(table->GetCurrentCell(), Cell(1, 1));
  // The match is left selected in the cell, so the replacement takes just those two characters:
  // "r1c1" becomes "r1Z".
  EXPECT_EQ(table->ReplaceSelection(&view, "Z"), 1);
  EXPECT_EQ(Cell(1, 1)->GetText(), "r1Z");
  // From the last row, the match in the rows above is not found.
  SelectCells({Cell(2, 0)});
  EXPECT_FALSE(table->FindNext(&view, "r0", true));
  EXPECT_FALSE(table->FindNext(&view, "R2C2", true)) << "case counts";
  // The start is set anew, so that the result does not depend on where the failed searches left
  // the current cell.
  SelectCells({Cell(2, 0)});
  EXPECT_TRUE(table->FindNext(&view, "R2C2", false));
  EXPECT_EQ(table->GetCurrentCell(), Cell(2, 2));
}

}  // namespace
