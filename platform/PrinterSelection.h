#pragma once
// The printer selection the whole library shares, as the class library's
// application keeps its device mode: which printer, and the paper,
// orientation and copies every job asks of it. Set up by the print-setup
// dialog and by each job's preparation.

#include <string>
#include <vector>

#include "platform/Types.h"

// Paper size codes of the device mode.
constexpr int kPaperA3 = 8;
constexpr int kPaperA4 = 9;
constexpr int kPaperA5 = 11;
// The Japanese B5, 182 x 257 mm, whose size the page tables give B5.
constexpr int kPaperB5 = 13;
constexpr int kPaperUserDefined = 256;

enum class PrintOrientation { kPortrait = 1, kLandscape = 2 };

struct SPrinterSelection {
  // GB2312; empty for the system's default printer.
  std::string printerGb;
  int paperCode = kPaperA4;
  // Portrait dimensions in 0.1 mm.
  int paperWidthTenthMm = 2100;
  int paperLengthTenthMm = 2970;
  PrintOrientation orientation = PrintOrientation::kPortrait;
  int copies = 1;
  bool collate = false;

  // The sheet as it lies in the printer: landscape swaps the dimensions.
  CSize SheetTenthMm() const;
};

SPrinterSelection& PrinterSelection();

// Writes the paper into the selection: a standard code takes its own size,
// the user-defined code the width and length given (portrait, 0.1 mm).
// Orientations other than 1 and 2 keep the current one.
void SetPrinterPage(int paperCode, int widthTenthMm, int lengthTenthMm, int orientation);

// Portrait size in 0.1 mm of a standard paper code; (0, 0) for others.
CSize PaperSizeOfCode(int paperCode);

// The printer queues the system offers (GB2312), and its default one
// (empty when there is none).
std::vector<std::string> ListPrinterQueues();
std::string DefaultPrinterQueue();
