#pragma once
// What a print job tells the view it prints, as the class library's print
// information does: the page range, the page being printed, whether the job
// is a preview or goes straight to the printer, and what the print dialog
// chose.

#include <string>

#include "platform/Types.h"

struct CPrintInfo {
  static constexpr int kMaxPageUnknown = 0xFFFF;

  bool m_bDirect = false;
  bool m_bPreview = false;
  // Cleared by the view to end the job early.
  bool m_bContinuePrinting = true;
  // 1-based.
  int m_nCurPage = 1;
  int m_nMinPage = 1;
  int m_nMaxPage = kMaxPageUnknown;
  int m_nFromPage = 1;
  int m_nToPage = kMaxPageUnknown;
  // The dialog's range was the selection (the current page).
  bool m_bSelection = false;
  int m_nCopies = 1;
  bool m_bCollate = false;
  // The print dialog's "use the device's copies and collation" flag.
  bool m_bUseDevModeCopies = true;
  bool m_bPrintToFile = false;
  // GB2312.
  std::string m_strOutputPath;
  std::string m_strPrinter;
  // The printable area of the page being printed, in device pixels.
  CRect m_rectDraw;
};
