#pragma once
// A device context on a printer or a PDF file. Figures and text are drawn as
// vectors at the device's resolution; raster operations that need the pixels
// already on the page (inverting, XOR) draw nothing here, as on most printers.

#include <memory>
#include <string>

#include "platform/DC.h"

class CPrinterDC : public CDC {
 public:
  // A PDF file (GB2312 path) with the paper size in 0.1 mm at the resolution.
  static std::unique_ptr<CPrinterDC> CreatePdf(const std::string& pathGb, int paperWidthTenthMm,
                                               int paperHeightTenthMm, int dpi = 600);
  // A printer by name (GB2312; empty for the default printer) at 600 dpi;
  // null when there is none, or when its queue is stopped or rejects jobs. A
  // sheet wider than long prints in landscape.
  static std::unique_ptr<CPrinterDC> CreateForPrinter(const std::string& printerNameGb, int paperWidthTenthMm,
                                                      int paperHeightTenthMm);
  ~CPrinterDC() override;

  // GDI's print job calls; each answers a positive value, or <= 0 on failure.
  // The document's name names the job at the spooler. A printer's EndDoc
  // fails when the job wrote nothing or the spooler did not take it.
  int StartDoc(const std::string& docNameGb);
  int StartPage();
  int EndPage();
  int EndDoc();
  int AbortDoc();

  // A DC on a surface the back end made, such as a preview's printer.
  static std::unique_ptr<CPrinterDC> FromSurface(std::unique_ptr<CDCSurface> surface);

 private:
  struct SSpool;
  explicit CPrinterDC(std::unique_ptr<CDCSurface> surface, std::unique_ptr<SSpool> spool = nullptr);

  // A printer's pages go to a file of our own, handed to the spooler whole.
  std::unique_ptr<SSpool> m_spool;
};
