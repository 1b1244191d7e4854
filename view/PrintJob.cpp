// The print command's loop: preparation, the file a job prints to, the
// printer's DC, the status with its Cancel, the pages with their copies, and
// the end of the job whatever happened on the way.

#include <algorithm>

#include "dialogs/PrintDialogs.h"
#include "model/VexelData.h"
#include "platform/FileDialog.h"
#include "platform/Gb2312.h"
#include "platform/MessageBox.h"
#include "platform/PrintInfo.h"
#include "platform/PrinterDC.h"
#include "platform/PrinterSelection.h"
#include "platform/StringTable.h"
#include "platform/UiRunner.h"
#include "view/PrintCommands.h"
#include "view/TableView.h"

namespace {
constexpr int IDS_FAILED_TO_START_PRINT = 42095;  // 无法开始打印。
constexpr int IDS_UNTITLED = 42175;               // 无标题
// A job printed to a file is a PDF document.
constexpr int IDS_PDF_FILTER = 42023;  // PDF文件(*.pdf)|*.pdf||
constexpr char kPdfExtension[] = "pdf";
// Spoolers show at most this much of a job's name.
constexpr size_t kMaxDocNameBytes = 31;

// The frame's title, or the document's where the frame has none, cut
// without splitting a two-byte character. A document never saved has the
// name its window shows for it: a spooler files a job without a name under
// the user's alone.
std::string DocumentName(const CTableView& view) {
  const CWnd* frame = view.GetParent();
  std::string title = frame != nullptr ? frame->GetWindowText() : std::string();
  if (title.empty() && view.GetDocData() != nullptr) title = view.GetDocData()->GetFileTitle();
  if (title.empty()) title = LoadStringRes(IDS_UNTITLED);
  size_t keep = 0;
  while (keep < title.size()) {
    const size_t step = IsLeadByte(uint8_t(title[keep])) && keep + 1 < title.size() ? 2 : 1;
    if (keep + step > kMaxDocNameBytes) break;
    keep += step;
  }
  title.resize(keep);
  return title;
}

// Hides the status however the job ends.
class CStatusShown {
 public:
  explicit CStatusShown(CPrintingDlg& status) : m_status(status) { GetUiRunner().ShowStatus(status); }
  ~CStatusShown() { GetUiRunner().HideStatus(m_status); }
  CStatusShown(const CStatusShown&) = delete;
  CStatusShown& operator=(const CStatusShown&) = delete;

 private:
  CPrintingDlg& m_status;
};
}  // namespace


bool CPrintCommands::RunPrintJob(bool direct) {
  CPrintInfo info;
  info.m_bDirect = direct;
  if (!OnPreparePrinting(&info)) return false;
  if (info.m_bPrintToFile) {
    CFileDialog file(false, kPdfExtension, std::string(), OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                     LoadStringRes(IDS_PDF_FILTER), &m_view);
    if (file.DoModal() != IDOK) return false;
    info.m_strOutputPath = file.GetPathName();
  }
  const std::string docName = DocumentName(m_view);
  const CSize sheet = PrinterSelection().SheetTenthMm();
  std::unique_ptr<CPrinterDC> dc = info.m_bPrintToFile
                                       ? CPrinterDC::CreatePdf(info.m_strOutputPath, sheet.cx, sheet.cy)
                                       : CPrinterDC::CreateForPrinter(info.m_strPrinter, sheet.cx, sheet.cy);
  if (!dc) {
    AfxMessageBox(LoadStringRes(IDS_FAILED_TO_START_PRINT), MB_ICONEXCLAMATION);
    return false;
  }
  OnBeginPrinting(dc.get(), &info);
  bool started = false;
  bool printed = false;
  bool refused = false;
  {
    CPrintingDlg status(docName, info.m_bPrintToFile ? info.m_strOutputPath : info.m_strPrinter);
    CStatusShown shown(status);
    started = dc->StartDoc(docName) > 0;
    // A page that fails, or the user's Cancel, abandons the document.
    if (started && PrintPages(*dc, info, &status)) {
      printed = dc->EndDoc() > 0;
      refused = !printed;
    } else {
      dc->AbortDoc();
    }
  }
  OnEndPrinting(dc.get(), &info);
  dc.reset();
  // A job the spooler would not take never reached the printer: as good as
  // one that never started, for the user and for the host's result.
  if (!started || refused) AfxMessageBox(LoadStringRes(IDS_FAILED_TO_START_PRINT), MB_ICONEXCLAMATION);
  return printed;
}

bool CPrintCommands::PrintPages(CPrinterDC& dc, CPrintInfo& info, CPrintingDlg* status) {
  const int from = std::max(info.m_nFromPage, info.m_nMinPage);
  const int to = std::min(info.m_nToPage, info.m_nMaxPage);
  const int copies = std::max(info.m_nCopies, 1);
  // Collated copies repeat the whole range; others repeat each page.
  const int rounds = info.m_bCollate ? copies : 1;
  const int repeats = info.m_bCollate ? 1 : copies;
  const CRect printable(0, 0, dc.GetDeviceCaps(HORZRES), dc.GetDeviceCaps(VERTRES));
  for (int round = 0; round < rounds; ++round) {
    for (int page = from; page <= to; ++page) {
      for (int repeat = 0; repeat < repeats; ++repeat) {
        info.m_nCurPage = page;
        info.m_rectDraw = printable;
        if (status != nullptr) status->ShowPage(page);
        const int saved = dc.SaveDC();
        OnPreparePrinterDC(&dc, &info);
        if (!info.m_bContinuePrinting) {
          dc.RestoreDC(saved);
          return true;
        }
        if (dc.StartPage() <= 0) return false;
        m_view.OnPrint(&dc, &info);
        dc.RestoreDC(saved);
        if (dc.EndPage() <= 0) return false;
        if (status != nullptr) {
          GetUiRunner().PumpStatus(*status);
          if (status->IsCancelled()) return false;
        }
      }
    }
  }
  return true;
}
