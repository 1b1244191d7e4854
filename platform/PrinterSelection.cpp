/*
 * Keeps one printer selection for the whole process and looks up the sizes of standard papers.
 * SetPrinterPage writes through the reference that PrinterSelection returns, so later jobs see the
 * change. The dimensions are stored unswapped, and SheetTenthMm applies the orientation when it is
 * called.
 */
#include "platform/PrinterSelection.h"

namespace {
struct SStandardPaper {
  int code;
  int widthTenthMm;
  int lengthTenthMm;
};
constexpr SStandardPaper kStandardPapers[] = {
    {kPaperA3, 2970, 4200},
    {kPaperA4, 2100, 2970},
    {kPaperA5, 1480, 2100},
    {kPaperB5, 1820, 2570},
};
}  // namespace

CSize SPrinterSelection::SheetTenthMm() const {
  if (orientation == PrintOrientation::kLandscape) return CSize(paperLengthTenthMm, paperWidthTenthMm);
  return CSize(paperWidthTenthMm, paperLengthTenthMm);
}

SPrinterSelection& PrinterSelection() {
  static SPrinterSelection selection;
  return selection;
}

CSize PaperSizeOfCode(int paperCode) {
  for (const SStandardPaper& paper : kStandardPapers)
    if (paper.code == paperCode) return CSize(paper.widthTenthMm, paper.lengthTenthMm);
  return CSize(0, 0);
}

void SetPrinterPage(int paperCode, int widthTenthMm, int lengthTenthMm, int orientation) {
  SPrinterSelection& selection = PrinterSelection();
  const CSize standard = PaperSizeOfCode(paperCode);
  // A width of 0 means the code is not in the table.
  if (standard.cx > 0) {
    selection.paperCode = paperCode;
    selection.paperWidthTenthMm = standard.cx;
    selection.paperLengthTenthMm = standard.cy;
  } else if (widthTenthMm > 0 && lengthTenthMm > 0) {
    // A free size is stored under the user-defined code, whatever code came in; without two
    // positive dimensions the paper stays as it was.
    selection.paperCode = kPaperUserDefined;
    selection.paperWidthTenthMm = widthTenthMm;
    selection.paperLengthTenthMm = lengthTenthMm;
  }
  if (orientation == int(PrintOrientation::kPortrait) || orientation == int(PrintOrientation::kLandscape))
    selection.orientation = PrintOrientation(orientation);
}
