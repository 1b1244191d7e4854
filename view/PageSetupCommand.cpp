// Page setup: the sheet's paper, margins, background, bands and columns in
// their dialog, taken back with one undo record and a new layout.

#include "view/PageSetupCommand.h"

#include "dialogs/PageSetupDlg.h"
#include "model/ColumnText.h"
#include "model/UndoMode.h"
#include "model/WorkForm.h"
#include "view/FrameMessages.h"
#include "view/TableView.h"

namespace {
constexpr int kMinColumnSpacing = 1;
}  // namespace

BEGIN_MESSAGE_MAP(CPageSetupCommand, CViewCommandGroup)
  ON_COMMAND(ID_PAGE_SETUP, &CPageSetupCommand::OnPageSetup)
END_MESSAGE_MAP()

void CPageSetupCommand::OnPageSetup() {
  if (m_view.GetCurrentWorkForm() == nullptr || m_view.GetProtectMode() != 0) return;
  CWorkForm& sheet = *m_view.GetCurrentWorkForm();
  CPageSetupDlg dialog(&m_view);
  dialog.ShowPageSetup(sheet.GetPageSetup());
  dialog.m_nColumns = sheet.GetColumnSetup().count;
  dialog.m_nColumnSpacingMm = sheet.GetColumnSetup().spacing / 10;
  dialog.m_bHasPicture = sheet.GetBackground() != nullptr ? 1 : 0;
  dialog.m_bColorChosen = sheet.GetBackground() != nullptr ? 0 : 1;
  dialog.m_crBackground = sheet.GetBackgroundColor();
  IColumnText* firstColumn = AsColumnText(sheet.GetColumnById(0));
  if (firstColumn != nullptr) {
    COLORREF color = 0;
    firstColumn->GetRuledLines(dialog.m_bRuledLines, color);
    dialog.m_crLine = color;
  }
  if (dialog.DoModal() != IDOK) return;

  m_view.UndoManager().RecordPageSetup(UndoMode::NewEdit);
  // The dialog refused what the sheet would refuse, so all of it is taken.
  sheet.SetPageSetup(dialog.ChosenPageSetup());
  if (dialog.m_bColorChosen || sheet.GetBackground() == nullptr) {
    sheet.SetBackgroundColor(dialog.m_crBackground == kNoColor ? RGB(255, 255, 255) : dialog.m_crBackground);
    sheet.SetBackground(nullptr);
  } else {
    // The kept picture is sized to the new paper.
    sheet.SetBackground(sheet.TakeBackground());
  }
  const SPageSetup& page = sheet.GetPageSetup();
  SColumnSetup columns = sheet.GetColumnSetup();
  columns.count = dialog.m_nColumns;
  columns.spacing = dialog.m_nColumnSpacingMm * 10;
  if (page.width - (columns.count - 1) * columns.spacing - page.margins.left - page.margins.right < 1)
    columns.spacing = kMinColumnSpacing;
  sheet.SetColumnSetup(columns);
  sheet.UpdatePageNumbers(&m_view);
  if (firstColumn != nullptr) firstColumn->SetRuledLines(dialog.m_bRuledLines, dialog.m_crLine);
  sheet.Repaginate(&m_view);
  if (m_view.GetCurrentPage() == nullptr || sheet.GetPageIndex(m_view.GetCurrentPage()) < 0)
    m_view.SetCurrentPage(sheet.GetPage(0), 1);
  m_view.SetModified();
  m_view.SetZoom(m_view.GetZoomMode(), m_view.GetZoom());
}
