// The format commands that ask first, through the view's routing: the text
// colour, the paragraph dialogs and the auto instruction. Cancel leaves no
// step; OK is one step that undo takes back byte for byte.

#include <gtest/gtest.h>

#include "dialogs/ParagraphDlg.h"
#include "dialogs/SetMacroDlg.h"
#include "graphics/Button.h"
#include "tests/support/ScriptedUiRunner.h"
#include "tests/view/FormatView.h"

namespace {

constexpr char kTextParagraph[] = "VEXEL_IDD_PAGETEXT_PARAGRAPH";
constexpr char kObjectParagraph[] = "VEXEL_IDD_PARAGRAPH_DLG";
using Dlg = CParagraphDlg;

// Covers three routes of one command: text selected in the body, boxes selected as objects, and a
// protected document. The dialogs are queued before each command because the command opens them
// and waits for their answer.
TEST(FormatDialogs, TextColourTakesItsStepOnlyOnOk) {
  SFormatView h;
  h.TypeAndSelectBody("abcd");
  ScriptedUiRunner ui;
  // Taken after the typing and selecting, so their own steps do not enter the comparison.
  const int count = h.view.UndoManager().GetUndoCount();
  ui.ExpectColourDialogCancel();
  h.Command(ID_FORMAT_TEXT_COLOR);
  EXPECT_EQ(h.view.UndoManager().GetUndoCount(), count);
  EXPECT_EQ(h.Tool().GetFontColor(&h.view), 0u);

  ui.ExpectColourDialog(kRed);
  // ExpectOneStep runs the change once and then only undoes and redoes it, so one queued dialog is
  // enough.
  h.ExpectOneStep([&] { return h.BodyRecords(); }, [&] { h.Command(ID_FORMAT_TEXT_COLOR); });
  EXPECT_EQ(h.Tool().GetFontColor(&h.view), kRed);
  // Opened without a preset colour.
  ASSERT_EQ(ui.ColourDialogs().size(), 2u);
  // Index 0 is the cancelled dialog and index 1 the confirmed one.
  EXPECT_EQ(ui.ColourDialogs()[1].colour, 0u);

  CTextObj* one = h.AddBox("one", 100);
  CTextObj* two = h.AddBox("two", 600);
  h.SelectBoxes({one, two});
  ui.ExpectColourDialog(kRed);
  // Both boxes' records go into one comparison, so an undo that restored only one of them would
  // fail.
  h.ExpectOneStep([&] { return h.BoxRecords({one, two}); }, [&] { h.Command(ID_FORMAT_TEXT_COLOR); });
  EXPECT_EQ(two->GetFontColor(), kRed);

  // Read only: no dialog at all.
  h.document->m_nProtectMode = 1;
  // Nothing is queued in the script at this point, so a dialog would have no answer waiting.
  h.Command(ID_FORMAT_TEXT_COLOR);
}

TEST(FormatDialogs, TextParagraphDialogShowsTheCaretParagraphAndAppliesAsOneStep) {
  SFormatView h;
  h.TypeAndSelectBody("abcd");
  // A negative indent is millimetres in tenths: -205 is shown as 20.5. A positive one counts
  // characters.
  h.Tool().SetFirstIndent(&h.view, -205, CTextTool::ParaUndo::kRecord);
  ScriptedUiRunner ui;
  // A stored millimetre indent shows in millimetres and stays as it was.
  ui.ExpectDialog(kTextParagraph)
      .Inspect([](CDialog& d) {
        EXPECT_EQ(d.GetDlgItemText(Dlg::kIndentEdit), "20.5");
        EXPECT_EQ(d.GetCurSel(Dlg::kIndentUnitCombo), 1);
        EXPECT_EQ(d.GetCheckedRadioButton(Dlg::kAlignLeft, Dlg::kAlignDistribute), Dlg::kAlignJustify);
      })
      .Click(Dlg::kAlignCenter)
      .Click(IDOK);
  // Only the alignment is clicked, so the one step must come from it while the untouched indent
  // survives its trip through the edit's text.
  h.ExpectOneStep([&] { return h.BodyRecords(); }, [&] { h.Command(ID_PARAGRAPH_DIALOG); });
  EXPECT_EQ(h.Tool().GetFirstIndent(&h.view), -205);
  EXPECT_EQ(h.Tool().GetAlignment(&h.view), 1);

  // Characters to millimetres resets the indent to 20, stored as -200.
  ui.ExpectDialog(kTextParagraph)
      .Select(Dlg::kIndentUnitCombo, 0)
      .Inspect([](CDialog& d) { EXPECT_EQ(d.GetDlgItemText(Dlg::kIndentEdit), "2.0"); })
      .Select(Dlg::kIndentUnitCombo, 1)
      .Inspect([](CDialog& d) { EXPECT_EQ(d.GetDlgItemText(Dlg::kIndentEdit), "20.0"); })
      .SetText(Dlg::kLineSpaceEdit, "1.5")
      .Click(Dlg::kVertMiddle)
      .Click(IDOK);
  h.Command(ID_PARAGRAPH_DIALOG);
  EXPECT_EQ(h.Tool().GetFirstIndent(&h.view), -200);
  // Line space is stored in tenths, so the typed 1.5 becomes 15.
  EXPECT_EQ(h.Tool().GetLineSpace(&h.view), 15);
  EXPECT_EQ(h.Tool().GetVertAlign(&h.view), 1);

  // Past 150 mm the dialog stays open with the range's message; Cancel then changes nothing.
  const int count = h.view.UndoManager().GetUndoCount();
  // 150.5 is just past the upper bound. The script goes on to Cancel in the same dialog, which
  // works only if the refused OK left it open.
  ui.ExpectDialog(kTextParagraph)
      .Inspect([](CDialog& d) { d.SetDlgItemText(Dlg::kLineSpaceEdit, "150.5"); })
      .Click(IDOK)
      .ExpectMessage("请输入一个介于 0 和 150 之间的数。")
      .Click(IDCANCEL);
  h.Command(ID_PARAGRAPH_DIALOG);
  EXPECT_EQ(h.Tool().GetLineSpace(&h.view), 15);
  EXPECT_EQ(h.view.UndoManager().GetUndoCount(), count);
}

TEST(FormatDialogs, ObjectParagraphDialogOverSeveralBoxesIsOneStep) {
  SFormatView h;
  CTextObj* one = h.AddBox("one", 100);
  CTextObj* two = h.AddBox("two", 600);
  // A text box keeps no bottom margin.
  one->SetInnerMargins(&h.view, 10, 20, 30, 0);
  h.SelectBoxes({one, two});
  ScriptedUiRunner ui;
  // The dialog opens on the margins of the first box, in tenths again: the stored 10 shows as 1
  // and the stored 30 as 3.
  ui.ExpectDialog(kObjectParagraph)
      .Inspect([](CDialog& d) {
        EXPECT_EQ(d.GetDlgItemText(Dlg::kMarginLeft), "1");
        EXPECT_EQ(d.GetDlgItemText(Dlg::kMarginRight), "3");
      })
      .Click(Dlg::kAlignRight)
      .SetText(Dlg::kMarginTop, "5")
      .SetText(Dlg::kIndentEdit, "3")
      .Click(IDOK);
  h.ExpectOneStep([&] { return h.BoxRecords({one, two}); }, [&] { h.Command(ID_PARAGRAPH_DIALOG); });
  for (CTextObj* box : {one, two}) {
    EXPECT_EQ(box->GetAlignment(), 2);
    // The typed top margin 5 is stored as 50. Left and right were not typed, yet the second box,
    // given no margins here, must end with the same rectangle as the first.
    EXPECT_EQ(box->GetInnerMargins(), CRect(10, 50, 30, 0));
    // An indent in characters is stored unscaled and positive, unlike one in millimetres.
    EXPECT_EQ(box->GetFirstIndent(), 3);
  }
  // Refused under any protection: no dialog.
  h.document->m_nProtectMode = 2;
  one->SetActive(&h.view, 1);
  h.Command(ID_PARAGRAPH_DIALOG);
  one->SetActive(&h.view, 0);
}

TEST(FormatDialogs, AutoInstructionGoesToTheTextOrTheFirstObjectWhichItLocks) {
  SFormatView h;
  h.TypeAndSelectBody("abcd");
  ScriptedUiRunner ui;
  // The trailing semicolon typed here is gone from the stored instruction.
  ui.ExpectDialog(CSetMacroDlg::kTemplateName).SetText(CSetMacroDlg::kInstructionEdit, "Beep();").Click(IDOK);
  h.ExpectOneStep([&] { return h.BodyRecords(); }, [&] { h.Command(ID_AUTO_COMMAND); });
  EXPECT_EQ(h.Tool().GetMacro(&h.view), "Beep()");
  EXPECT_TRUE(h.document->IsModified());

  auto button = std::make_unique<TButton>(h.document.get(), CRect(100, 100, 400, 200));
  // Taken before the move, since the page owns the button afterwards and the unique_ptr is empty.
  TButton* raw = button.get();
  h.Sheet()->GetPage(0)->AppendObject(std::move(button));
  h.view.SetCurrentTool(CDrawTool::FindTool(CDrawTool::kSelectTool));
  h.view.Selection() = {raw};
  // The edit must open empty: the button has no instruction yet, and the Beep() of the body text
  // must not show up here.
  ui.ExpectDialog(CSetMacroDlg::kTemplateName)
      .Inspect([](CDialog& d) { EXPECT_EQ(d.GetDlgItemText(CSetMacroDlg::kInstructionEdit), ""); })
      .SetText(CSetMacroDlg::kInstructionEdit, "Print()")
      .Click(IDOK);
  h.Command(ID_AUTO_COMMAND);
  EXPECT_EQ(raw->GetAutoCommand(), "Print()");
  // The lock follows the instruction: a non-empty one sets it to 1, and the empty one stored below
  // brings it back to 0.
  EXPECT_EQ(raw->GetLock(), 1);
  ui.ExpectDialog(CSetMacroDlg::kTemplateName).SetText(CSetMacroDlg::kInstructionEdit, "").Click(IDOK);
  h.Command(ID_AUTO_COMMAND);
  EXPECT_EQ(raw->GetAutoCommand(), "");
  EXPECT_EQ(raw->GetLock(), 0);
  // The selection holds plain pointers and does not own the button.
  h.view.Selection().clear();
}

}  // namespace
