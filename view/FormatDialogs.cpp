/*
 * Lets the user change text colour, fonts, paragraphs and the auto instruction through modal
 * dialogs. Except for the colour, a handler fills its dialog from the current text tool, or
 * without one from the first selected object, so the text tool wins when both exist. After OK it
 * passes FormatSelection one function for a text tool and one for an object, and these copy the
 * dialog's values out. The functions capture the dialog by reference and work on the target they
 * are given, not on the one that filled the dialog.
 */
#include "view/FormatDialogs.h"

#include <vector>

#include "dialogs/CellFontPage.h"
#include "dialogs/CellProSheet.h"
#include "dialogs/ParagraphDlg.h"
#include "dialogs/SetMacroDlg.h"
#include "model/BasicObj.h"
#include "model/UndoManager.h"
#include "platform/ColourDialog.h"
#include "text/TextObj.h"
#include "text/TextTool.h"
#include "view/SelectionFormat.h"
#include "view/TableView.h"
#include "view/ViewCommandIds.h"

namespace {
constexpr int IDS_FONT_SHEET = 41491;  // 字体
using ParaUndo = CTextTool::ParaUndo;
}  // namespace

BEGIN_MESSAGE_MAP(CFormatDialogs, CViewCommandGroup)
  ON_COMMAND(ID_FORMAT_TEXT_COLOR, &CFormatDialogs::OnTextColor)
  ON_COMMAND(ID_FONT_DIALOG, &CFormatDialogs::OnFontDialog)
  ON_COMMAND(ID_PARAGRAPH_DIALOG, &CFormatDialogs::OnParagraphDialog)
  ON_COMMAND(ID_AUTO_COMMAND, &CFormatDialogs::OnAutoCommand)
END_MESSAGE_MAP()

void CFormatDialogs::TakeFocusBack() {
  // A modal dialog runs its own message loop, so the window is tested again before it takes the
  // focus.
  if (m_view.IsWindow()) m_view.SetFocus();
}

void CFormatDialogs::OnTextColor() {
  if (RefusesFormat(m_view)) return;
  // The dialog opens on colour 0, black, and not on the colour of the selection.
  CColorDialog dialog(0, 0, &m_view);
  if (dialog.DoModal() != IDOK) return;
  // The setter records the range first: the step exists only after OK.
  m_view.SetSelTextColor(dialog.GetColor());
}

void CFormatDialogs::OnFontDialog() {
  if (m_view.GetProtectMode() != 0) return;
  CCellFontPage page;
  page.m_spacing = CCellFontPage::Spacing::kApplied;
  CTextTool* tool = CurrentTextTool(m_view);
  // Used only when there is no text tool; with neither, the command ends before a sheet is built.
  CBasicObj* first = m_view.GetFirstSelected();
  if (tool != nullptr) {
    page.m_strFaceName = tool->GetFontName(&m_view);
    page.m_nSize = tool->GetFontSize(&m_view);
    page.m_nColor = int(tool->GetFontColor(&m_view));
    page.m_bStrikeOut = tool->GetStrikeOut(&m_view);
    page.m_bUnderline = tool->GetUnderline(&m_view);
    page.m_nScale = tool->GetCharScale(&m_view);
    // The page knows only bold or not bold. Exactly kBoldWeight reads as bold, and OK writes back
    // either kBoldWeight or kNormalWeight.
    page.m_bBold = tool->GetFontWeight(&m_view) == CCellFontPage::kBoldWeight ? 1 : 0;
    page.m_bItalic = tool->GetItalic(&m_view);
    page.m_nScript = tool->GetScript(&m_view);
    page.m_nCharSpacing = tool->GetCharSpacing(&m_view);
  } else if (first != nullptr) {
    page.ReadFrom(*first);
  } else {
    return;
  }
  page.TakeBackgroundOf(m_view.GetCurrentWorkForm());
  CCellProSheet sheet(IDS_FONT_SHEET);
  // Without an Apply button, the page's values can reach the selection only through OK, in the one
  // FormatSelection call below.
  sheet.m_psh.dwFlags |= PSH_NOAPPLYNOW;
  // The sheet is given the page's address, so the page is declared before it and outlives it.
  sheet.AddPage(&page);
  if (sheet.DoModal() != IDOK) return;
  TakeFocusBack();
  // All ten values are written, including those the user left alone.
  FormatSelection(m_view, {[&](CTextTool& t) {
                             t.SetFontName(&m_view, page.m_strFaceName);
                             t.SetFontSize(&m_view, page.m_nSize);
                             t.SetFontColor(&m_view, COLORREF(page.m_nColor));
                             t.SetUnderline(&m_view, page.m_bUnderline);
                             t.SetStrikeOut(&m_view, page.m_bStrikeOut);
                             t.SetFontWeight(&m_view, page.m_bBold != 0 ? CCellFontPage::kBoldWeight
                                                                        : CCellFontPage::kNormalWeight);
                             t.SetScript(&m_view, page.m_nScript);
                             t.SetItalic(&m_view, page.m_bItalic);
                             t.SetCharScale(&m_view, page.m_nScale);
                             t.SetCharSpacing(&m_view, page.m_nCharSpacing);
                           },
                           [&](CBasicObj& obj) { page.WriteTo(obj, &m_view); }});
}

// ---- paragraphs ----

void CFormatDialogs::OnParagraphDialog() {
  if (m_view.GetProtectMode() != 0) return;
  // Without a text tool the object dialog decides for itself whether there is anything to format.
  if (CurrentTextTool(m_view) != nullptr) TextParagraphDialog();
  else ObjectParagraphDialog();
}

// Needs a current text tool, which OnParagraphDialog has just checked; the pointer is not tested
// again here.
void CFormatDialogs::TextParagraphDialog() {
  const CTextTool& tool = *CurrentTextTool(m_view);
  CPageTextParagraphDlg dialog(&m_view);
  dialog.m_nAlign = tool.GetAlignment(&m_view);
  dialog.m_nVertAlign = tool.GetVertAlign(&m_view);
  dialog.m_nLineSpace = tool.GetLineSpace(&m_view);
  dialog.SetFirstIndent(tool.GetFirstIndent(&m_view));
  if (dialog.DoModal() != IDOK) return;
  // Every setter is told to record its own undo, which goes together with kByTool at the end of
  // the call. The object function stays empty because this dialog is reached only with a text
  // tool.
  FormatSelection(m_view, {[&](CTextTool& t) {
                             t.SetFirstIndent(&m_view, dialog.GetFirstIndent(), ParaUndo::kRecord);
                             t.SetAlignment(&m_view, dialog.m_nAlign, ParaUndo::kRecord);
                             t.SetVertAlign(&m_view, dialog.m_nVertAlign, ParaUndo::kRecord);
                             t.SetLineSpace(&m_view, dialog.m_nLineSpace, ParaUndo::kRecord);
                           },
                           {}, FormatReach::kTextOrObjects, TextUndo::kByTool});
  TakeFocusBack();
}

void CFormatDialogs::ObjectParagraphDialog() {
  const CBasicObj* first = m_view.GetFirstSelected();
  // Nothing selected means no dialog at all.
  if (first == nullptr) return;
  CParagraphDlg dialog(&m_view);
  dialog.m_nAlign = first->GetAlignment();
  dialog.m_nVertAlign = first->GetVertAlign();
  dialog.m_nLineSpace = first->GetLineSpace();
  // The CRect carries four separate margins here, not the corners of a rectangle.
  const CRect margins = first->GetInnerMargins();
  dialog.m_nLeftMargin = margins.left;
  dialog.m_nTopMargin = margins.top;
  dialog.m_nRightMargin = margins.right;
  dialog.m_nBottomMargin = margins.bottom;
  dialog.SetFirstIndent(first->GetFirstIndent());
  if (dialog.DoModal() != IDOK) return;
  // Each text object is recorded before it changes, so that one undo takes
  // the whole dialog back.
  FormatSelection(m_view, {{}, [&](CBasicObj& obj) {
                             // The dialog was filled from the first object only, so OK gives its
                             // alignment, spacing, margins and indent to every object reached,
                             // even where the user changed just one field.
                             obj.SetAlignment(&m_view, dialog.m_nAlign);
                             obj.SetVertAlign(&m_view, dialog.m_nVertAlign);
                             obj.SetLineSpace(&m_view, dialog.m_nLineSpace);
                             obj.SetInnerMargins(&m_view, dialog.m_nLeftMargin, dialog.m_nTopMargin,
                                                 dialog.m_nRightMargin, dialog.m_nBottomMargin);
                             obj.SetFirstIndent(&m_view, dialog.GetFirstIndent());
                           }});
  TakeFocusBack();
}

// ---- auto instructions ----

void CFormatDialogs::OnAutoCommand() {
  if (m_view.GetProtectMode() != 0) return;
  CTextTool* tool = CurrentTextTool(m_view);
  CBasicObj* first = m_view.GetFirstSelected();
  if (tool == nullptr && first == nullptr) return;
  CSetMacroDlg dialog(&m_view, &m_view);
  // The test above guarantees that `first` is not null when there is no tool.
  dialog.m_strMacro = tool != nullptr ? tool->GetMacro(&m_view) : first->GetAutoCommand();
  if (dialog.DoModal() != IDOK) return;
  const std::string& instruction = dialog.m_strMacro;
  // This command reaches only the first object, not the whole selection as the font and paragraph
  // dialogs do.
  FormatSelection(m_view, {[&](CTextTool& t) { t.SetMacro(&m_view, instruction); },
                           [&](CBasicObj& obj) {
                             // The lock follows the instruction: a text locks the object and an
                             // empty one unlocks it. An active object keeps the lock it has.
                             obj.SetAutoCommand(&m_view, instruction);
                             // An object that carries a command is clicked rather than edited.
                             if (obj.IsActive() == 0) obj.SetLock(instruction.empty() ? 0 : 1);
                           },
                           FormatReach::kTextOrFirstObject});
  m_view.SetModified();
}
