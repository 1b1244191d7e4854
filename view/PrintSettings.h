#pragma once
// The print settings a view keeps between its jobs, and the switches the
// whole library shares: the orientation the host asked for the next job and
// the request to stop printing.

#include "platform/Types.h"

struct SPrintSettings {
  static constexpr int kDefaultScale = 100;
  enum BigPageMode { kBigAcross = 0, kBigDown = 1, kBigScale = 2 };
  enum BigPageBase { kBaseScreenPage = 0, kBasePrinterPaper = 1 };

  int scale = kDefaultScale;
  bool mirror = false;
  bool selectedOnly = false;
  bool monochrome = false;
  bool background = false;
  bool tiled = false;
  int gapXMm = 0;
  int gapYMm = 0;
  bool gapMarks = true;
  bool bigPage = false;
  int bigMode = kBigScale;
  int bigBase = kBasePrinterPaper;
  int bigRows = 1;
  int bigColumns = 1;
  // The printer's printable area in pixels, kept for big pages.
  CSize printablePx;
};

// The orientation the host asked for the next job: -1 none, 1 portrait, 2
// landscape. Taking it clears it, so that it affects exactly one job.
void SetPendingPrintOrientation(int orientation);
int TakePendingPrintOrientation();

// Cleared when a job is prepared; set to stop the job at its next page.
void SetAbortPrinting(bool on);
bool IsAbortPrinting();
