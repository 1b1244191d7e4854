// The view's part of a print job: the sheet's paper to the printer, the
// settings dialogs, the range, the printer's resolution and origins, and
// each page drawn at the print scale.

#include "view/PrintCommands.h"

#include <algorithm>

#include "dialogs/PaperTable.h"
#include "dialogs/PrintDialogs.h"
#include "dialogs/PrintSettingDialogs.h"
#include "model/TablePage.h"
#include "model/WorkForm.h"
#include "platform/Gdi.h"
#include "platform/PrintInfo.h"
#include "platform/PrinterSelection.h"
#include "platform/SystemMetrics.h"
#include "view/TableView.h"
#include "view/ViewCommandIds.h"
#include "view/ViewEventSink.h"

namespace {
constexpr int kScreenDpi = 96;
constexpr int kTenthMmPerInch = 254;
constexpr int kWholePageMode = 4;

// The view's window tells the screen's resolution; without one, the usual.
void TakeScreenResolution(CTableView& view) {
  int dpi = kScreenDpi;
  int dpiX = kScreenDpi;
  if (auto client = view.GetClientDC()) {
    dpi = client->GetDeviceCaps(LOGPIXELSY);
    dpiX = client->GetDeviceCaps(LOGPIXELSX);
  }
  view.SetResolution(dpi, dpiX);
}

// Divides rounding up and never gives less than 1: 2500 over 1000 is 3. A divisor of zero or less
// also gives 1, so a device reporting no printable size still yields one sheet.
int CeilDiv(int a, int b) { return b <= 0 ? 1 : std::max(1, (a + b - 1) / b); }
}  // namespace

BEGIN_MESSAGE_MAP(CPrintCommands, CViewCommandGroup)
  ON_COMMAND(ID_FILE_PRINT, &CPrintCommands::OnFilePrint)
  ON_COMMAND(ID_FILE_PRINT_DIRECT, &CPrintCommands::OnFilePrintDirect)
END_MESSAGE_MAP()

bool CPrintCommands::IsShowPrintSettings() const {
  const IViewEventSink* unit = m_view.GetEventSink();
  return unit != nullptr ? unit->GetPrintSetupDlg() : m_bShowPrintSettings;
}

int CPrintCommands::CurrentPageNumber() const {
  const CWorkForm* sheet = m_view.GetCurrentWorkForm();
  const CTablePage* page = m_view.GetCurrentPage();
  return sheet != nullptr && page != nullptr ? sheet->GetPageIndex(page) + 1 : 1;
}

// Settles paper, settings and page range before any printer DC exists; false means the user
// cancelled one of the dialogs and the job must not begin.
bool CPrintCommands::OnPreparePrinting(CPrintInfo* info) {
  // The sheet's paper goes to the printer in portrait dimensions.
  if (const CWorkForm* sheet = m_view.GetCurrentWorkForm()) {
    int width = sheet->GetPageSetup().width;
    int length = sheet->GetPageSetup().height;
    int orientation = sheet->GetPageSetup().orientation;
    // A landscape sheet of 2970 by 2100 goes out as 2100 by 2970 with the orientation passed
    // separately. The swap follows the sheet's own orientation, so it has to come before a pending
    // orientation replaces that value.
    if (orientation == int(PrintOrientation::kLandscape)) std::swap(width, length);
    const int pending = TakePendingPrintOrientation();
    if (pending == int(PrintOrientation::kPortrait) || pending == int(PrintOrientation::kLandscape))
      orientation = pending;
    SetPrinterPage(CWorkForm::GetPaperCode(width, length), width, length, orientation);
  }
  // The settings dialogs only ever switch this on, so it is cleared here for a job that does not
  // ask for it or shows no dialogs.
  m_print.bigPage = false;
  SetAbortPrinting(false);
  if (IsShowPrintSettings() && !RunPrintSettingsDialogs()) return false;
  // The page loop repeats pages for the copies itself; copies made by the driver as well would
  // multiply them.
  info->m_bUseDevModeCopies = false;

  const int current = CurrentPageNumber();
  if (m_print.bigPage) {
    // Provisional for a big page: the number of paper sheets depends on the printer's printable
    // area, so the range is replaced once the job begins.
    info->m_nMinPage = info->m_nMaxPage = current;
  } else {
    info->m_nMinPage = 1;
    info->m_nMaxPage = std::max(m_view.PageCount(), 1);
  }
  info->m_nFromPage = info->m_nMinPage;
  info->m_nToPage = info->m_nMaxPage;

  SPrinterSelection& selection = PrinterSelection();
  info->m_strPrinter = selection.printerGb;
  info->m_nCopies = selection.copies;
  info->m_bCollate = selection.collate;
  // Preview and direct printing stop here and use the stored printer, copies and collation with
  // the full range.
  if (info->m_bPreview || info->m_bDirect) return true;
  CPrintDlg dialog(&m_view);
  dialog.m_strPrinter = selection.printerGb;
  dialog.m_nMinPage = dialog.m_nFromPage = info->m_nMinPage;
  dialog.m_nMaxPage = dialog.m_nToPage = info->m_nMaxPage;
  dialog.m_nCopies = info->m_nCopies;
  dialog.m_bCollate = info->m_bCollate ? 1 : 0;
  if (dialog.DoModal() != IDOK) return false;
  info->m_strPrinter = dialog.m_strPrinter;
  info->m_bPrintToFile = dialog.m_bPrintToFile != 0;
  info->m_bSelection = dialog.m_nRange == CPrintDlg::kRangeSelection;
  // For the other choices the range stays at all pages; a selection is narrowed to the current
  // page when the job begins.
  if (dialog.m_nRange == CPrintDlg::kRangePages) {
    info->m_nFromPage = dialog.m_nFromPage;
    info->m_nToPage = dialog.m_nToPage;
  }
  info->m_nCopies = dialog.m_nCopies;
  info->m_bCollate = dialog.m_bCollate != 0;
  return true;
}

bool CPrintCommands::RunPrintSettingsDialogs() {
  CMyPrintSetDlg settings(&m_view);
  settings.m_bMirror = m_print.mirror;
  settings.m_bSelectedOnly = m_print.selectedOnly;
  settings.m_bMonochrome = m_print.monochrome;
  settings.m_bBackground = m_print.background;
  if (settings.DoModal() != IDOK) return false;
  m_print.mirror = settings.m_bMirror != 0;
  m_print.selectedOnly = settings.m_bSelectedOnly != 0;
  m_print.monochrome = settings.m_bMonochrome != 0;
  m_print.background = settings.m_bBackground != 0;
  m_print.tiled = settings.m_bTiled != 0;
  // The gaps and marks keep their earlier values when tiling is off.
  if (m_print.tiled) {
    m_print.gapXMm = settings.m_nGapXMm;
    m_print.gapYMm = settings.m_nGapYMm;
    m_print.gapMarks = settings.m_bGapMarks != 0;
  }
  // A big page takes precedence: this branch returns before the ordinary scale or the paper scale
  // is looked at.
  if (settings.m_bBigPage) {
    CBigPagePrnDlg big(&m_view);
    if (big.DoModal() != IDOK) return false;
    m_print.bigPage = true;
    m_print.bigMode = big.m_nMode;
    m_print.bigBase = big.m_nBase;
    // With the screen page as the base the scale follows at once from the count: three sheets
    // across mean three times the default scale. With the printer's paper as the base it must wait
    // for the DC, and BeginBigPage computes it.
    const bool screenBase = big.m_nBase == SPrintSettings::kBaseScreenPage;
    switch (big.m_nMode) {
      case SPrintSettings::kBigAcross:
        m_print.bigColumns = big.m_nAcross;
        if (screenBase) m_print.scale = m_print.bigColumns * SPrintSettings::kDefaultScale;
        break;
      case SPrintSettings::kBigDown:
        m_print.bigRows = big.m_nDown;
        if (screenBase) m_print.scale = m_print.bigRows * SPrintSettings::kDefaultScale;
        break;
      case SPrintSettings::kBigScale: m_print.scale = big.m_nScale; break;
      default: m_print.scale = SPrintSettings::kDefaultScale; break;
    }
    return true;
  }
  if (!settings.m_bPaperScale) {
    // The paper index counts from 1, and an index outside the table, or a view without a sheet,
    // falls back to the default scale.
    m_print.scale = settings.m_nScale;
  } else if (settings.m_nPaperIndex <= 0 || settings.m_nPaperIndex > kPrintScalingPapers ||
             m_view.GetCurrentWorkForm() == nullptr) {
    m_print.scale = SPrintSettings::kDefaultScale;
  } else {
    const SPaperEntry& paper = kPaperTable[size_t(settings.m_nPaperIndex - 1)];
    // Both sides are in tenths of a millimetre and the smaller percentage wins, so that the whole
    // page fits. A page of 2100 by 2970 on paper of 148 by 210 mm gives 70 and 71, so the scale is
    // 70.
    m_print.scale = std::min(MulDiv(paper.widthMm * 10, 100, m_view.GetCurrentWorkForm()->GetPageSize().cx),
                             MulDiv(paper.heightMm * 10, 100, m_view.GetCurrentWorkForm()->GetPageSize().cy));
  }
  return true;
}

// Switches the view from screen to printer for the job. The printer's resolution must be set
// first, since BeginBigPage converts with it, and the view's draw options are saved before they
// are overwritten so that OnEndPrinting can put them back. Each call therefore needs its matching
// OnEndPrinting.
void CPrintCommands::OnBeginPrinting(CDC* dc, CPrintInfo* info) {
  m_view.SetResolution(dc->GetDeviceCaps(LOGPIXELSY), dc->GetDeviceCaps(LOGPIXELSX));
  m_view.SetPrinting(true);
  m_view.SetPrintPreview(info->m_bPreview);
  // The page drawing reads the job's settings from the view's options.
  m_screenDrawOptions = m_view.PageDrawOptions();
  m_view.PageDrawOptions().mirrorPrint = m_print.mirror;
  m_view.PageDrawOptions().selectionOnly = m_print.selectedOnly;
  m_view.PageDrawOptions().printBackgrounds = m_print.background;
  m_view.PageDrawOptions().tile = m_print.tiled;
  m_view.PageDrawOptions().tileGapXMm = m_print.gapXMm;
  m_view.PageDrawOptions().tileGapYMm = m_print.gapYMm;
  m_view.PageDrawOptions().cropMarks = m_print.gapMarks;
  m_view.SetBlackPrint(m_print.monochrome);
  // This may rewrite the page range, so the range must be read only after this method. A big page
  // wins over a selection.
  if (m_print.bigPage) {
    BeginBigPage(*dc, *info);
  } else if (info->m_bSelection) {
    const int current = CurrentPageNumber();
    info->m_nMinPage = info->m_nMaxPage = info->m_nFromPage = info->m_nToPage = current;
  }
}

// Works out the scale and the grid of paper sheets that one document page is spread over, then
// makes the job's page range count those sheets.
void CPrintCommands::BeginBigPage(CDC& dc, CPrintInfo& info) {
  const CSize printable(dc.GetDeviceCaps(HORZRES), dc.GetDeviceCaps(VERTRES));
  m_print.printablePx = printable;
  const CWorkForm* sheet = m_view.GetCurrentWorkForm();
  const CSize page = sheet != nullptr ? sheet->GetPageSize() : CSize(1, 1);
  // Only the printer's paper as the base says how large the page prints;
  // a chosen scale, or sheets on the screen's page size, stand as chosen.
  const bool paperBase = m_print.bigBase == SPrintSettings::kBasePrinterPaper;
  if (paperBase && m_print.bigMode == SPrintSettings::kBigAcross) {
    // The printable width of all columns in tenths of a millimetre, then as a percentage of the
    // page. Two columns of 4800 pixels at 600 dpi are 4064; on a page 2100 wide that is a scale of
    // 194.
    const int length = MulDiv(printable.cx * m_print.bigColumns, kTenthMmPerInch, m_view.GetResolutionX());
    m_print.scale = MulDiv(length, 100, page.cx);
  } else if (paperBase && m_print.bigMode == SPrintSettings::kBigDown) {
    const int length = MulDiv(printable.cy * m_print.bigRows, kTenthMmPerInch, m_view.GetResolution());
    m_print.scale = MulDiv(length, 100, page.cy);
  }
  // Page size in printer pixels; 25400 is 254 tenths of a millimetre per inch times 100 for the
  // percentage.
  const CSize pagePx(MulDiv(page.cx, m_print.scale * m_view.GetResolutionX(), 25400),
                     MulDiv(page.cy, m_print.scale * m_view.GetResolution(), 25400));
  // The count the user chose is not recomputed, because the scale is rounded to a whole percent.
  // In the example above 194 percent makes the page 9624 pixels wide, just over two columns of
  // 4800, and rounding up would ask for a third. The other direction's count does follow from the
  // scale.
  if (!(paperBase && m_print.bigMode == SPrintSettings::kBigDown)) m_print.bigRows = CeilDiv(pagePx.cy, printable.cy);
  if (!(paperBase && m_print.bigMode == SPrintSettings::kBigAcross))
    m_print.bigColumns = CeilDiv(pagePx.cx, printable.cx);
  info.m_nMinPage = info.m_nFromPage = 1;
  info.m_nMaxPage = info.m_nToPage = m_print.bigColumns * m_print.bigRows;
}

// Runs for each page before StartPage; clearing the continue flag makes the page loop stop before
// that page is started.
void CPrintCommands::OnPreparePrinterDC(CDC* dc, CPrintInfo* info) {
  if (IsAbortPrinting()) {
    info->m_bContinuePrinting = false;
    return;
  }
  if (m_print.bigPage) {
    // Sheets run left to right, then down. With 3 columns, page 5 is index 4: column 1, row 1
    // counting from 0. The origin moves left by one printable width and up by one printable
    // height, bringing that part of the page onto the paper.
    const int sheet = info->m_nCurPage - 1;
    const int columns = std::max(m_print.bigColumns, 1);
    dc->SetViewportOrg(-(sheet % columns) * m_print.printablePx.cx, -(sheet / columns) * m_print.printablePx.cy);
  } else if (!m_print.tiled) {
    // Document positions are measured from the paper's edge.
    dc->SetViewportOrg(-dc->GetDeviceCaps(PHYSICALOFFSETX), -dc->GetDeviceCaps(PHYSICALOFFSETY));
  } else {
    // Tiles are laid out from the corner of the printable area, where a printer DC has its origin.
    dc->SetViewportOrg(0, 0);
  }
}

void CPrintCommands::OnEndPrinting(CDC* dc, CPrintInfo* info) {
  (void)dc;
  (void)info;
  // These two choices hold for one run only; scale, mirroring, tiling and the rest stay in the
  // settings for the next job.
  m_print.selectedOnly = false;
  m_print.bigPage = false;
  m_view.PageDrawOptions() = m_screenDrawOptions;
  m_view.SetBlackPrint(false);
  // Page drawing on screen needs the window's resolution again, in place of the printer's set at
  // the start.
  TakeScreenResolution(m_view);
  m_view.SetPrinting(false);
  if (m_view.IsWindow()) m_view.InvalidateRect(nullptr, true);
}

// Undoes BeginPreviewMode: objects held in the render set rejoin the selection, skipping those
// already selected so that none is listed twice. Every print setting returns to its default.
void CPrintCommands::ResetPrintSettings() {
  for (CBasicObj* obj : m_view.RenderSet())
    if (!m_view.IsObjectSelected(obj)) m_view.Selection().push_back(obj);
  m_view.RenderSet().clear();
  m_print = SPrintSettings();
  m_view.SetPrintPreview(false);
}

void CPrintCommands::BeginPreviewMode() {
  // The selection is parked in the render set, from where ResetPrintSettings brings it back.
  m_view.RenderSet() = m_view.Selection();
  m_view.Selection().clear();
  if (m_view.IsWindow()) m_view.HideCaret();
  m_view.SetPrintPreview(true);
  // The zoom stays in the sheet, to come back after the preview.
  if (m_view.GetCurrentWorkForm() != nullptr) {
    // Mode and zoom must be stored before the whole-page mode replaces them in the view.
    m_view.GetCurrentWorkForm()->SetZoomMode(m_view.GetZoomMode());
    m_view.GetCurrentWorkForm()->SetZoom(m_view.GetZoom());
  }
  m_view.SetZoom(kWholePageMode, m_view.GetZoom());
  m_view.SetCursor(CCursorId::System(IDC_ARROW));
}

// Leaves both the preview and the printing state before repainting; the reset comes last and also
// drops the settings the preview was run with.
void CPrintCommands::OnEndPrintPreview() {
  m_view.SetPrintPreview(false);
  m_view.SetPrinting(false);
  TakeScreenResolution(m_view);
  if (m_view.IsWindow()) m_view.InvalidateRect(nullptr, true);
  ResetPrintSettings();
}
