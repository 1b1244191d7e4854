#pragma once
// The settings a work sheet's pages share, as values that are read and
// written whole: a change of paper, margins or columns is checked as one
// before the sheet takes it. Lengths in 0.1 mm.

#include <cstdint>
#include <string>

#include "model/ModelTexts.h"
#include "platform/PrinterSelection.h"
#include "platform/Types.h"

// Text columns per page.
constexpr int kMaxColumnCount = 5;

// What must stay between the margins, across and down.
constexpr int kMinPrintableExtent = 10;

struct SPageMargins {
  int left = 200;
  int top = 200;
  int right = 200;
  int bottom = 200;
  bool operator==(const SPageMargins&) const = default;
};

// The paper, its margins and where the header and footer bands sit.
struct SPageSetup {
  int width = 2100;
  int height = 2970;
  // The printer's code (PrintOrientation), kept as stored.
  int orientation = int(PrintOrientation::kPortrait);
  SPageMargins margins;
  int headerDistance = 150;
  int footerDistance = 170;

  // Whether a page can have it (what the file reader accepts): a paper of
  // positive size and margins of 0 or more that leave at least
  // kMinPrintableExtent across and down.
  bool IsPossible() const;
  // The paper less its margins.
  CRect PrintRect() const;
  bool operator==(const SPageSetup&) const = default;
};

// The text columns of a page and the line between them.
struct SColumnSetup {
  int count = 1;
  int spacing = 65;
  int lineType = 0;
  int lineWidth = 1;
  COLORREF lineColor = 0xC0C0C0;
  int orientation = 1;

  bool IsPossible() const { return count >= 1 && count <= kMaxColumnCount; }
  bool operator==(const SColumnSetup&) const = default;
};

// No watermark while the text is empty.
struct SWatermark {
  std::string text;
  std::string font = kSongTypeface;
  // Character height in 0.01 mm.
  int16_t size = 5000;
  COLORREF color = 0xE1E1E1;
  // 0 rises at 45 degrees, any other value runs horizontally.
  int direction = 0;
  bool operator==(const SWatermark&) const = default;
};

// The flags are stored as 32-bit numbers and kept as read.
struct SPageNumbering {
  // 0 none, else one of the number texts of the page.
  int style = 0;
  // Position code 0 to 8.
  int position = 5;
  int firstNumber = 1;
  // The first page shows no number and numbering starts on the second.
  int firstPageUnnumbered = 0;
  // The total page count follows each number.
  int showTotal = 0;
  // Numbers at the bottom positions move below the footer.
  int belowFooter = 0;
  bool operator==(const SPageNumbering&) const = default;
};
