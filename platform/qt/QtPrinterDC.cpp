// Printer device contexts on Qt's printer; PDF files through the platform's own PDF writer.

#include "platform/PrinterDC.h"

#include <cups/cups.h>

#include <cstring>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryFile>

#include "platform/FileName.h"
#include "platform/PrinterSelection.h"
#include "platform/qt/PdfSurface_p.h"
#include "platform/qt/PainterSurface_p.h"
#include "platform/qt/QtText_p.h"

namespace {

QPageSize PaperSize(int widthTenthMm, int heightTenthMm) {
  return QPageSize(QSizeF(std::max(1, widthTenthMm) / 10.0, std::max(1, heightTenthMm) / 10.0), QPageSize::Millimeter);
}

// Figures stay small enough for the bitmaps that mirror printing needs.
constexpr int kPrinterDpi = 600;

CPagedSurface* PS(CDC& dc) { return static_cast<CPagedSurface*>(dc.Surface()); }

}  // namespace

// Qt hands a printer's pages to the spooler itself but neither names the job
// as asked nor says whether the spooler took it; we spool the file ourselves.
struct CPrinterDC::SSpool {
  QByteArray queue;  // the spooler's name, without an instance
  QString file;
  QByteArray title;
  QByteArray media;
  bool landscape = false;

  SSpool() = default;
  SSpool(const SSpool&) = delete;
  SSpool& operator=(const SSpool&) = delete;
  ~SSpool() { QFile::remove(file); }

  // The job's id at the spooler, 0 when it refused the job.
  int Submit() const {
    cups_option_t* options = nullptr;
    int count = cupsAddOption("media", media.constData(), 0, &options);
    if (landscape) count = cupsAddOption("landscape", "", count, &options);
    const int job = cupsPrintFile(queue.constData(), QFile::encodeName(file).constData(), title.constData(), count,
                                  options);
    cupsFreeOptions(count, options);
    return job;
  }
};

namespace {

// A stopped queue holds what it is given and one that rejects jobs refuses
// it: either way nothing would print now, so the job does not start.
bool QueueTakesJobsNow(const QByteArray& queue) {
  cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, queue.constData(), nullptr);
  if (dest == nullptr) return false;
  constexpr char kStopped[] = "5";
  const char* state = cupsGetOption("printer-state", dest->num_options, dest->options);
  const char* accepting = cupsGetOption("printer-is-accepting-jobs", dest->num_options, dest->options);
  const bool takes = (state == nullptr || std::strcmp(state, kStopped) != 0) &&
                     (accepting == nullptr || std::strcmp(accepting, "false") != 0);
  cupsFreeDests(1, dest);
  return takes;
}

}  // namespace

CPrinterDC::CPrinterDC(std::unique_ptr<CDCSurface> surface, std::unique_ptr<SSpool> spool)
    : CDC(std::move(surface)), m_spool(std::move(spool)) {}
CPrinterDC::~CPrinterDC() { PS(*this)->End(); }

std::unique_ptr<CPrinterDC> CPrinterDC::CreatePdf(const std::string& pathGb, int w, int h, int dpi) {
  auto surface = std::make_unique<CPdfSurface>(NativeFileName(pathGb), w, h, dpi);
  return std::unique_ptr<CPrinterDC>(new CPrinterDC(std::move(surface)));
}

std::unique_ptr<CPrinterDC> CPrinterDC::CreateForPrinter(const std::string& nameGb, int w, int h) {
  QPrinterInfo info = nameGb.empty() ? QPrinterInfo::defaultPrinter()
                                     : QPrinterInfo::printerInfo(QStringFromGb2312(nameGb));
  if (info.isNull()) return nullptr;
  const QByteArray queue = info.printerName().section(QLatin1Char('/'), 0, 0).toLocal8Bit();
  if (!QueueTakesJobsNow(queue)) return nullptr;
  auto printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
  printer->setResolution(kPrinterDpi);
  // Printers know their papers upright; the orientation turns them.
  const bool landscape = w > h;
  printer->setPageSize(landscape ? PaperSize(h, w) : PaperSize(w, h));
  printer->setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
  auto spool = std::make_unique<SSpool>();
  {
    QTemporaryFile file(QDir::tempPath() + QStringLiteral("/vexel-print-XXXXXX"));
    file.setAutoRemove(false);
    if (!file.open()) return nullptr;
    spool->file = file.fileName();
  }
  // A name without ".pdf" keeps the printer's own engine, with its margins.
  printer->setOutputFileName(spool->file);
  spool->queue = queue;
  spool->media = printer->pageLayout().pageSize().key().toUtf8();
  spool->landscape = landscape;
  const int dpi = printer->resolution();
  QRect paper = printer->paperRect(QPrinter::DevicePixel).toRect();
  QRect page = printer->pageRect(QPrinter::DevicePixel).toRect();
  auto surface = std::make_unique<CPainterSurface>(std::move(printer), dpi, paper.size(), page);
  return std::unique_ptr<CPrinterDC>(new CPrinterDC(std::move(surface), std::move(spool)));
}

std::unique_ptr<CPrinterDC> CPrinterDC::FromSurface(std::unique_ptr<CDCSurface> surface) {
  return std::unique_ptr<CPrinterDC>(new CPrinterDC(std::move(surface)));
}

std::vector<std::string> ListPrinterQueues() {
  std::vector<std::string> names;
  for (const QString& name : QPrinterInfo::availablePrinterNames()) names.push_back(Gb2312FromQString(name));
  return names;
}

std::string DefaultPrinterQueue() { return Gb2312FromQString(QPrinterInfo::defaultPrinterName()); }

int CPrinterDC::StartDoc(const std::string& docNameGb) {
  if (m_spool) m_spool->title = QStringFromGb2312(docNameGb).toUtf8();
  PS(*this)->SetTitle(QStringFromGb2312(docNameGb));
  return PS(*this)->Begin() ? 1 : -1;
}
int CPrinterDC::StartPage() { return PS(*this)->NewPage() ? 1 : -1; }
int CPrinterDC::EndPage() { return PS(*this)->Active() ? 1 : -1; }
int CPrinterDC::EndDoc() {
  const bool ended = PS(*this)->End();
  if (!m_spool) return ended ? 1 : -1;
  const std::unique_ptr<SSpool> spool = std::move(m_spool);
  if (!ended || QFileInfo(spool->file).size() == 0) return -1;
  return spool->Submit() > 0 ? 1 : -1;
}
int CPrinterDC::AbortDoc() {
  PS(*this)->Abort();
  m_spool.reset();
  return 1;
}
