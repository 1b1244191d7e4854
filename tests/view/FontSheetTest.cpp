// The view's font sheet: the font page alone, on the text selection or the
// selected objects; its values round-trip through both, character spacing
// included, and OK is one undo step.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "dialogs/CellFontPage.h"
#include "dialogs/CellProSheet.h"
#include "model/DrawTool.h"
#include "model/UndoManager.h"
#include "platform/WinMessages.h"
#include "table/TableCell.h"
#include "table/TableFrame.h"
#include "tests/support/ScriptedUiRunner.h"
#include "tests/view/ViewHost.h"
#include "text/TextObj.h"
#include "text/TextTool.h"
#include "view/ViewCommandIds.h"

namespace {

// The command id that each test here sends to the view to open the font sheet.
constexpr UINT kFontSheetCommand = 57696;

// Every test scripts its sheets through Expect, which queues the next dialog under the cell
// property sheet's template name, so an expectation has to be queued before the command that opens
// the sheet.
struct SFontSheetView : SViewHost {
  SFontSheetView() : SViewHost(CSize(900, 700), 1, 1, 100) {}
  CTextTool& Tool() { return *static_cast<CTextTool*>(view.GetTextTool()); }
  ScriptedDialog& Expect() { return ui.ExpectDialog(CCellProSheet::kTemplateName); }
  ScriptedUiRunner ui;
};

TEST(FontSheet, ValuesRoundTripThroughTheTextSelection) {
  SFontSheetView h;
  h.view.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(200, 150));
  h.view.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(200, 150));
  for (const char ch : std::string("abcd")) h.view.SendMessage(WM_CHAR, uint8_t(ch));
  // The sheet works on the selection, so all of the typed text is selected before the first
  // command.
  h.view.SendMessage(WM_COMMAND, ID_EDIT_SELECT_ALL);
  // Taken after the typing, so that only steps made by the sheet count against it.
  const int count = h.view.UndoManager().GetUndoCount();
  // Cancel after a changed field must neither change the text nor leave an undo step.
  h.Expect().SetText(CCellFontPage::kSpacingEdit, "1.5").Click(IDCANCEL);
  h.view.SendMessage(WM_COMMAND, kFontSheetCommand);
  EXPECT_EQ(h.Tool().GetCharSpacing(&h.view), 0);
  EXPECT_EQ(h.view.UndoManager().GetUndoCount(), count);

  h.Expect()
      .SetText(CCellFontPage::kSpacingEdit, "1.5")
      .Click(CCellFontPage::kUnderlineCheck)
      .Click(CCellFontPage::kSubscriptCheck)
      .Select(CCellFontPage::kEffectsList, 3)  // bold italic
      .Select(CCellFontPage::kSizeList, 3)     // 小一号
      .Click(CCellFontPage::kWideRadio)
      .Click(IDOK);
  h.view.SendMessage(WM_COMMAND, kFontSheetCommand);
  // The edit shows millimetres and the text stores tenths of them: 1.5 becomes 15.
  EXPECT_EQ(h.Tool().GetCharSpacing(&h.view), 15);
  EXPECT_EQ(h.Tool().GetUnderline(&h.view), 1);
  EXPECT_EQ(h.Tool().GetScript(&h.view), 2);
  // The one entry chosen in the effects list sets both the weight and the italic flag.
  EXPECT_EQ(h.Tool().GetFontWeight(&h.view), 700);
  EXPECT_EQ(h.Tool().GetItalic(&h.view), 1);
  // A named size is stored as the negative of its list index, so entry 3 gives -3.
  EXPECT_EQ(h.Tool().GetFontSize(&h.view), -3);
  EXPECT_EQ(h.Tool().GetCharScale(&h.view), 133);
  // Six controls were changed, but OK must add exactly one undo step.
  EXPECT_EQ(h.view.UndoManager().GetUndoCount(), count + 1);

  // The sheet opens on what the selection now holds.
  h.Expect()
      .Inspect([](CDialog& d) {
        // The way back from the stored value: 15 must be shown as 1.5 again.
        EXPECT_EQ(d.GetDlgItemText(CCellFontPage::kSpacingEdit), "1.5");
        EXPECT_TRUE(d.IsDlgButtonChecked(CCellFontPage::kUnderlineCheck));
        EXPECT_TRUE(d.IsDlgButtonChecked(CCellFontPage::kWideRadio));
      })
      .Click(IDCANCEL);
  h.view.SendMessage(WM_COMMAND, kFontSheetCommand);
  // The cancelled second sheet added no step, so this undo takes back the first sheet's OK.
  h.view.UndoManager().Undo();
  EXPECT_EQ(h.Tool().GetCharSpacing(&h.view), 0);
}

TEST(FontSheet, ValuesRoundTripThroughTheSelectedObjectsAndProtectionRefusesIt) {
  SFontSheetView h;
  auto box = std::make_unique<CTextObj>(h.document.get(), CRect(100, 100, 500, 300));
  // The page takes ownership of the box on the next line; this pointer is how the test reaches it
  // afterwards.
  CTextObj* raw = box.get();
  h.Sheet()->GetPage(0)->AppendObject(std::move(box));
  raw->SetText(&h.view, "one");
  raw->SetCharSpacing(&h.view, 20);
  // The text tool is left, so that the sheet works on the selected object and not on the body
  // text.
  h.view.SetCurrentTool(CDrawTool::FindTool(CDrawTool::kSelectTool));
  h.view.Selection().push_back(raw);
  h.Expect()
      .Inspect([](CDialog& d) { EXPECT_EQ(d.GetDlgItemText(CCellFontPage::kSpacingEdit), "2"); })
      .SetText(CCellFontPage::kSpacingEdit, "0.5")
      .Click(CCellFontPage::kStrikeOutCheck)
      .Click(IDOK);
  // The stored 20 is shown as 2, without a decimal, and the typed 0.5 is stored as 5.
  h.view.SendMessage(WM_COMMAND, kFontSheetCommand);
  EXPECT_EQ(raw->GetCharSpacing(), 5);
  EXPECT_EQ(raw->GetStrikeOut(), 1);
  h.view.UndoManager().Undo();
  EXPECT_EQ(raw->GetCharSpacing(), 20);

  // A stored spacing past what the spin reaches is kept unless it is typed over.
  raw->SetCharSpacing(&h.view, 600);
  h.Expect()
      .Inspect([](CDialog& d) { EXPECT_EQ(d.GetDlgItemText(CCellFontPage::kSpacingEdit), "60"); })
      .Click(CCellFontPage::kUnderlineCheck)
      .Click(IDOK);
  h.view.SendMessage(WM_COMMAND, kFontSheetCommand);
  EXPECT_EQ(raw->GetCharSpacing(), 600);
  EXPECT_EQ(raw->GetUnderline(), 1);

  h.document->m_nProtectMode = 2;
  // Even an active object gets no sheet in this mode, although the toggle commands may format one
  // there.
  raw->SetActive(&h.view, 1);
  h.view.SendMessage(WM_COMMAND, kFontSheetCommand);  // no dialog expected
  raw->SetActive(&h.view, 0);
  // The selection holds plain pointers to objects that the page owns, so it is emptied before the
  // host goes away.
  h.view.Selection().clear();
}

// The cell sheet keeps the cells' spacing; the view's sheet sets it on every
// selected cell, and on the text of a cell being edited.
TEST(FontSheet, SpacingReachesTheSelectedCellsAndTheEditedCell) {
  SFontSheetView h;
  auto made = std::make_unique<CTableFrame>(h.document.get(), CRect(100, 100, 500, 260), 2, 2);
  CTableFrame* table = made.get();
  h.Sheet()->GetPage(0)->AddObject(&h.view, std::move(made), false);
  h.view.SetCurrentTool(CDrawTool::FindTool(CDrawTool::kSelectTool));
  h.view.Select(table, false);
  // Two diagonal cells end up selected. The cell at row 0, column 1 stays outside the selection
  // and shows whether the spacing spills over.
  table->SetCurrentCell(&h.view, table->GetCell(0, 0));
  table->SelectCell(&h.view, table->GetCell(0, 0), true);
  table->SelectCell(&h.view, table->GetCell(1, 1), false);
  // With 0 the table is only selected, with 1 its current cell is being edited. Both must give the
  // same result on every selected cell.
  for (const int active : {0, 1}) {
    table->SetActive(&h.view, active);
    h.Expect().SetText(CCellFontPage::kSpacingEdit, "1.5").Click(IDOK);
    h.view.SendMessage(WM_COMMAND, kFontSheetCommand);
    for (CTableCell* cell : {table->GetCell(0, 0), table->GetCell(1, 1)}) EXPECT_EQ(cell->GetCharSpacing(), 15) << active;
    EXPECT_EQ(table->GetCell(0, 1)->GetCharSpacing(), 0) << active;
    // Puts the spacing back to 0, so that the second pass cannot succeed on values left by the
    // first.
    h.view.UndoManager().Undo();
    EXPECT_EQ(table->GetCell(1, 1)->GetCharSpacing(), 0) << active;
  }

  // A face chosen in the list or typed, after a size or before it, reaches
  // the cells with the size, on the selected cells and on the cell being
  // edited, whatever size steps came before.
  const std::vector<std::string> faces = CCellFontPage::FaceEntries();
  const auto arial = std::find(faces.begin(), faces.end(), "Arial");
  // Stops here when the face is not listed, because the list index below is computed from this
  // position.
  ASSERT_NE(arial, faces.end());
  const int face = int(arial - faces.begin());
  // The order in which size and face are set, and whether the face is picked or typed. Each way
  // runs with the table selected and with a cell being edited.
  enum class Way { kSizeThenListedFace, kListedFaceThenSize, kSizeThenTypedFace };
  for (const Way way : {Way::kSizeThenListedFace, Way::kListedFaceThenSize, Way::kSizeThenTypedFace}) {
    for (const int active : {0, 1}) {
      table->SetActive(&h.view, active);
      // The size step and the sheet both add undo steps, so the loop below undoes until this count
      // is reached again and each pass starts from the same cells.
      const int count = h.view.UndoManager().GetUndoCount();
      h.view.SendMessage(WM_COMMAND, ID_FORMAT_SIZE_UP);
      ScriptedDialog& sheet = h.Expect();
      if (way != Way::kListedFaceThenSize) sheet.Select(CCellFontPage::kSizeList, 4);
      if (way == Way::kSizeThenTypedFace)
        sheet.SetText(CCellFontPage::kFaceEdit, "Arial");
      else
        sheet.Select(CCellFontPage::kFaceList, face);
      if (way == Way::kListedFaceThenSize) sheet.Select(CCellFontPage::kSizeList, 4);
      sheet.Click(IDOK);
      h.view.SendMessage(WM_COMMAND, kFontSheetCommand);
      for (CTableCell* cell : {table->GetCell(0, 0), table->GetCell(1, 1)}) {
        EXPECT_EQ(cell->GetFontName(), "Arial") << int(way) << active;
        // Entry 4 of the size list is stored as -4, replacing whatever the size step before the
        // sheet had set.
        EXPECT_EQ(cell->GetFontSize(), -4) << int(way) << active;
      }
      while (h.view.UndoManager().GetUndoCount() > count) h.view.UndoManager().Undo();
    }
  }
  table->SetActive(&h.view, 0);

  // Past the spin's 50 mm the sheet stays open with the range's message.
  h.Expect()
      .Inspect([](CDialog& d) { d.SetDlgItemText(CCellFontPage::kSpacingEdit, "50.5"); })
      .Click(IDOK)
      .ExpectMessage("请输入一个介于 0 和 50 之间的数。")
      .Click(IDCANCEL);
  // The refused OK leaves the sheet open, so the script needs the Cancel after the message to end
  // it.
  h.view.SendMessage(WM_COMMAND, kFontSheetCommand);
  h.view.Selection().clear();
}

}  // namespace
