#pragma once
// What the measuring and drawing of a run read of it: its rectangle, its
// clip rectangle, its text and format, its text class, and where it stands
// in its row. Borrowed from the run for one call; the text and the format
// must outlive it.

#include <algorithm>
#include <string>

#include "platform/Types.h"

class SenAttrib;

// Where a run stands in its row, as justification asks (the row decides
// whether it is justified at all).
struct CRunRowPlace {
  bool rowJustified = false;
  bool onlyRun = false;  // the row holds only this run
  bool lastRun = false;  // the run is the row's last
};

struct CRunData {
  CRect rect;  // 0.1 mm, row coordinates
  CRect clip;  // 0.1 mm, run coordinates; all zero: the run's own area
  const std::string* text = nullptr;
  const SenAttrib* format = nullptr;
  int singleByte = 1;  // the run's single-byte flag
  CRunRowPlace place;

  const std::string& Text() const { return *text; }
  const SenAttrib& Format() const { return *format; }
  int Width() const { return rect.right - rect.left; }
  int Height() const { return rect.bottom - rect.top; }
  bool HasMark() const { return !text->empty() && (*text)[0] == '\r'; }
  // The text is exactly the paragraph-mark cell.
  bool IsOnlyMark() const { return text->size() == 2 && HasMark(); }
  // The text without a leading paragraph mark; a damaged text may hold the
  // mark's first byte alone.
  std::string TextWithoutMark() const {
    return HasMark() ? text->substr(std::min<size_t>(2, text->size())) : *text;
  }
};
