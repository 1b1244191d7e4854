// Page setup: the sheet's paper, margins, background, bands and columns in
// their dialog, taken back with one undo record and a new layout.

#include "view/PageSetupCommand.h"

#include "dialogs/PageSetupDlg.h"
#include "model/ColumnText.h"
#include "model/UndoMode.h"
#include "model/WorkForm.h"
#include "view/TableView.h"
#include "view/ViewCommandIds.h"

namespace {
constexpr int kLandscape = 2;
constexpr int kMinColumnSpacing = 1;
}  // namespace

BEGIN_MESSAGE_MAP(CPageSetupCommand, CViewCommandGroup)
  ON_COMMAND(ID_PAGE_SETUP, &CPageSetupCommand::OnPageSetup)
END_MESSAGE_MAP()

void CPageSetupCommand::OnPageSetup() {
  if (m_view.GetCurrentWorkForm() == nullptr || m_view.GetProtectMode() != 0) return;
  CWorkForm& sheet = *m_view.GetCurrentWorkForm();
  CPageSetupDlg dialog(&m_view);
  // The dialog speaks millimetres and portrait dimensions.
  const bool landscape = sheet.m_nOrientation == kLandscape;
  dialog.m_nOrientation = landscape ? kLandscape : 1;
  dialog.m_nWidthMm = (landscape ? sheet.m_nPageHeight : sheet.m_nPageWidth) / 10;
  dialog.m_nHeightMm = (landscape ? sheet.m_nPageWidth : sheet.m_nPageHeight) / 10;
  dialog.m_nLeftMm = sheet.m_nLeftMargin / 10;
  dialog.m_nTopMm = sheet.m_nTopMargin / 10;
  dialog.m_nRightMm = sheet.m_nRightMargin / 10;
  dialog.m_nBottomMm = sheet.m_nBottomMargin / 10;
  dialog.m_nHeaderMm = sheet.m_nHeaderDistance / 10;
  dialog.m_nFooterMm = sheet.m_nFooterDistance / 10;
  dialog.m_nColumns = sheet.m_nColumnCount;
  dialog.m_nColumnSpacingMm = sheet.m_nColumnSpacing / 10;
  dialog.m_bHasPicture = sheet.m_pBackground ? 1 : 0;
  dialog.m_bColorChosen = sheet.m_pBackground ? 0 : 1;
  dialog.m_crBackground = sheet.m_crBackground;
  IColumnText* firstColumn = AsColumnText(sheet.GetColumnById(0));
  if (firstColumn != nullptr) {
    COLORREF color = 0;
    firstColumn->GetRuledLines(dialog.m_bRuledLines, color);
    dialog.m_crLine = color;
  }
  if (dialog.DoModal() != IDOK) return;

  m_view.UndoManager().RecordPageSetup(UndoMode::NewEdit);
  sheet.m_nOrientation = dialog.m_nOrientation;
  const bool turned = dialog.m_nOrientation == kLandscape;
  sheet.m_nPageWidth = (turned ? dialog.m_nHeightMm : dialog.m_nWidthMm) * 10;
  sheet.m_nPageHeight = (turned ? dialog.m_nWidthMm : dialog.m_nHeightMm) * 10;
  sheet.SetMargins(dialog.m_nLeftMm * 10, dialog.m_nTopMm * 10, dialog.m_nRightMm * 10, dialog.m_nBottomMm * 10);
  if (dialog.m_bColorChosen || !sheet.m_pBackground) {
    sheet.m_crBackground = dialog.m_crBackground == kNoColor ? RGB(255, 255, 255) : dialog.m_crBackground;
    sheet.SetBackground(nullptr);
  } else {
    // The kept picture is sized to the new paper.
    sheet.SetBackground(std::move(sheet.m_pBackground));
  }
  sheet.m_nHeaderDistance = dialog.m_nHeaderMm * 10;
  sheet.m_nFooterDistance = dialog.m_nFooterMm * 10;
  sheet.m_nColumnCount = dialog.m_nColumns;
  sheet.m_nColumnSpacing = dialog.m_nColumnSpacingMm * 10;
  if (sheet.m_nPageWidth - (sheet.m_nColumnCount - 1) * sheet.m_nColumnSpacing - sheet.m_nLeftMargin -
          sheet.m_nRightMargin <
      1)
    sheet.m_nColumnSpacing = kMinColumnSpacing;
  sheet.UpdatePageNumbers(&m_view);
  if (firstColumn != nullptr) firstColumn->SetRuledLines(dialog.m_bRuledLines, dialog.m_crLine);
  sheet.Repaginate(&m_view);
  if (m_view.GetCurrentPage() == nullptr || sheet.GetPageIndex(m_view.GetCurrentPage()) < 0)
    m_view.SetCurrentPage(sheet.GetPage(0), 1);
  m_view.SetModified();
  m_view.SetZoom(m_view.GetZoomMode(), m_view.GetZoom());
}
