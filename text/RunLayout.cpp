/*
 * Measures a run and converts between x positions and text offsets. Runs for which UsesJustify
 * holds go through the buffers that PrepareJustify fills; the others add up character widths from
 * CTextMetrics. Text is held in cells of two bytes, so a character boundary is an even offset, and
 * a leading paragraph mark takes the first two bytes. Widths are summed in 0.01 mm and rounded to
 * 0.1 mm only at the end, so rounding errors do not pile up along the run.
 */
#include "text/RunLayout.h"

#include <algorithm>
#include <new>

#include "model/BasicObj.h"
#include "model/ViewServices.h"
#include "base/CellText.h"
#include "base/FontSize.h"
#include "text/JustifyBuffers.h"
#include "text/MeasureRun.h"
#include "text/SenAttrib.h"
#include "text/TextMetrics.h"

namespace {

bool IsScript(const SenAttrib& format) { return format.m_nScript == kScriptSuper || format.m_nScript == kScriptSub; }

// Some cell is a printable character: a double-byte one or a single byte from 32 on.
bool HasPrintable(const std::string& cells) {
  for (size_t i = 0; i < cells.size(); i += 2)
    if (uint8_t(cells[i]) >= 32) return true;
  return false;
}

CMeasureRun MeasureRunOf(const CRunData& run) {
  return MakeMeasureRun(run.Format(), run.Text(), run.singleByte);
}

}  // namespace

int CRunLayout::GetLineHeight(const SenAttrib& format) { return RunLineHeight(format); }

int CRunLayout::GetFontHeight(const SenAttrib& format) {
  const int height = FontSizeToHeight(format.m_nFontSize);
  return IsScript(format) ? height * 75 / 100 : height;
}

int CRunLayout::GetCellWidth(const SenAttrib& format) {
  // A strongly negative spacing could take the width to zero or below: height 370 gives 37, and
  // with spacing -40 the result is 1 instead of -3.
  return std::max(1, (FontSizeToHeight(format.m_nFontSize) + 5) / 10 + format.m_nCharSpacing);
}

int CRunLayout::FontPixelHeight(const CViewServices* view, const SenAttrib& format, int lineHeight) {
  // Rounded to 0.1 mm before the script factor and the zoom: 423 gives 42, and 31 for a subscript.
  int h = (lineHeight + 5) / 10;
  if (IsScript(format)) h = h * 75 / 100;
  if (view != nullptr) h = view->ScaleToPixels(h);
  return std::max(3, h);
}

int CRunLayout::MeasureTextWidth(CViewServices* view, const CRunData& run) {
  // Half the line height, turned into 0.1 mm in one division: 420 gives 21.
  if (run.IsOnlyMark()) return (GetLineHeight(run.Format()) + 5) / 20;
  CTextMetrics metrics(view, MeasureRunOf(run));
  return metrics.TextWidth(run.Text());
}

CRect CRunLayout::FitToText(CViewServices* view, const CRunData& run, CBasicObj* inlineObj) {
  CRect rect = run.rect;
  if (inlineObj != nullptr) {
    const CRect bound = inlineObj->GetBoundRect();
    inlineObj->OffsetRect(-bound.left, -bound.top);
    rect.right = rect.left + (bound.right - bound.left);
    rect.bottom = rect.top + (bound.bottom - bound.top);
    return rect;
  }
  rect.bottom = rect.top + (GetLineHeight(run.Format()) + 5) / 10;
  if (run.IsOnlyMark()) {
    // The mark's box is 1.5 mm wide at any font size.
    rect.right = rect.left + 15;
  } else {
    CTextMetrics metrics(view, MeasureRunOf(run));
    const int width = metrics.TextWidth(run.Text());
    // Characters squeezed below 0.05 mm each round to nothing; a run that
    // shows any must still have a box to click and to draw.
    rect.right = rect.left + (HasPrintable(run.TextWithoutMark()) ? std::max(1, width) : width);
  }
  return rect;
}

int CRunLayout::OffsetAtX(CViewServices* view, const CRunData& run, int x) {
  const std::string& text = run.Text();
  int i = run.HasMark() ? 2 : 0;
  if (text.empty()) return i;
  // The justified path takes 0.01 mm, hence the factor 10.
  if (UsesJustify(run)) return JustifiedOffsetAtX(view, run, x * 10);
  // The widths below are read through static members that take no run, so metrics must be built
  // first although nothing names it again.
  CTextMetrics metrics(view, MeasureRunOf(run));
  const bool singleByte = IsSingleByteChar(text);
  const int X = x * 10;
  long long s = 0;
  for (; i + 1 < int(text.size()); i += 2) {
    const int w = singleByte ? CTextMetrics::SingleByteWidth(uint8_t(text[size_t(i)])) : CTextMetrics::GetCellWidth();
    // Stops at the first character whose middle is at or beyond X. With widths of 300 and no mark,
    // x = 45 gives offset 2 and x = 46 gives 4.
    if (s + w / 2 >= X) break;
    s += w;
  }
  // A damaged text with only the first byte of the mark starts at 2, past its end.
  return std::min(i, int(text.size()));
}

CPoint CRunLayout::OffsetToPoint(CViewServices* view, const CRunData& run, int offset) {
  const std::string& text = run.Text();
  const int top = run.rect.top;
  // An embedded object has two positions only, before it and after it.
  if (run.Format().m_pFollowObj != nullptr) return CPoint(offset != 0 ? run.Width() : 0, top);
  if (UsesJustify(run)) return CPoint(JustifiedXAtOffset(view, run, offset), top);
  if (offset > int(text.size()) || text.empty()) return CPoint(0, top);
  const std::string cells = run.TextWithoutMark();
  // The cells no longer hold the mark, so the offset must drop it too. Offset 0 becomes -2, the
  // loop does not run and x is 0.
  if (run.HasMark()) offset -= 2;
  CTextMetrics metrics(view, MeasureRunOf(run));
  const bool singleByte = IsSingleByteChar(cells);
  long long sum = 0;
  for (int i = 0; i + 1 < int(cells.size()) && i < offset; i += 2)
    sum += singleByte ? CTextMetrics::SingleByteWidth(uint8_t(cells[size_t(i)])) : CTextMetrics::GetCellWidth();
  return CPoint(int((sum + 5) / 10), top);
}

bool CRunLayout::HasSpace(const std::string& cells) {
  for (size_t i = 0; i < cells.size(); i += 2)
    if (cells[i] == ' ') return true;
  return false;
}

// Refuses runs with too little to spread: a mark with at most one character alone in its row, a
// single cell that is alone or last, and a last single-byte run without a space.
bool CRunLayout::IsJustifiable(const CRunData& run) {
  const std::string& text = run.Text();
  if (text.empty()) return false;
  const size_t cells = text.size() / 2;
  if (cells <= 2 && run.HasMark() && run.place.onlyRun) return false;
  if (cells == 1 && (run.place.onlyRun || run.place.lastRun)) return false;
  if (IsSingleByteChar(text) && run.place.lastRun) return HasSpace(text);
  return true;
}

// The steps build on each other: codes, natural widths, the slack up to the run's width, then
// positions. The metrics must exist before the natural widths are computed.
bool CRunLayout::PrepareJustify(CViewServices* view, const CRunData& run, CJustifyBuffers& buffers) {
  try {
    const std::string cells = run.TextWithoutMark();
    buffers.BuildCodeArray(cells, IsSingleByteChar(cells));
    CTextMetrics metrics(view, MeasureRunOf(run));
    const int natural = buffers.ComputeNaturalWidths();
    buffers.DistributeSlack(natural, run.Width());
    buffers.WidthsToPositions();
    return true;
  } catch (const std::bad_alloc&) {
    // Drops whatever was built before the allocation failed.
    buffers.Release();
    return false;
  }
}

int CRunLayout::JustifiedOffsetAtX(CViewServices* view, const CRunData& run, int X) {
  const int x = X / 10;
  if (run.IsOnlyMark()) return 2;
  const int base = run.HasMark() ? 2 : 0;
  const int length = int(run.Text().size());
  const int bytes = length - base;
  // A single character needs no buffers; the middle of the run decides.
  if (bytes / 2 == 1) return base + (x >= run.Width() / 2 ? 2 : 0);
  CJustifyBuffers buffers;
  if (!PrepareJustify(view, run, buffers)) return base;
  const int cells = buffers.CellCount();
  const int step = buffers.IsSingleByte() ? 1 : 2;  // entries per character
  // Stays at the end of the text when x lies beyond the middle of the last character.
  int offset = 2 * cells;
  for (int k = 0; k < cells; ++k) {
    const int left = buffers.Position(k * step);
    const int right = buffers.Position((k + 1) * step);
    if (left + (right - left) / 2 >= x) {
      offset = 2 * k;
      break;
    }
  }
  return std::clamp(offset + base, 0, length);
}

int CRunLayout::JustifiedXAtOffset(CViewServices* view, const CRunData& run, int offset) {
  CJustifyBuffers buffers;
  if (!PrepareJustify(view, run, buffers)) return 0;
  if (run.HasMark() && offset > 1) offset -= 2;
  if (offset < 1) return 0;
  const int bytes = int(run.TextWithoutMark().size());
  offset = std::min(offset, bytes);
  // Single-byte text has one entry per cell, double-byte text two: offset 6 is entry 3 or entry 6.
  const int entry = buffers.IsSingleByte() ? offset / 2 : offset;
  return buffers.Position(std::min(entry, buffers.EntryCount()));
}
