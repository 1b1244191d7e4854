/*
 * Breaks text into lines, turns control characters in each into spaces, and measures it with the
 * font selected in the DC. DrawText then either resizes the rectangle to the result or draws the
 * lines one below the other. Measuring and drawing use the same cleaned text, so a calculated
 * width matches what is drawn later. The lines are views into the caller's text and own nothing.
 */
#include "platform/DrawText.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/DC.h"
#include "platform/Gdi.h"

namespace {

std::vector<std::string_view> SplitLines(std::string_view text, bool singleLine) {
  std::vector<std::string_view> lines;
  if (singleLine) {
    lines.push_back(text);
    return lines;
  }
  size_t start = 0;
  while (true) {
    // A line feed at the end opens one more, empty line: "a\r\nb\n" gives "a", "b" and "", and the
    // height counts three. Empty text still gives one line.
    const size_t lf = text.find('\n', start);
    std::string_view line = text.substr(start, lf == std::string_view::npos ? std::string_view::npos : lf - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    if (lf == std::string_view::npos) break;
    start = lf + 1;
  }
  return lines;
}

// Line breaks and tabs are no glyphs on a single line.
std::string Printable(std::string_view line) {
  std::string out(line);
  std::replace_if(out.begin(), out.end(), [](char c) { return c == '\r' || c == '\n' || c == '\t'; }, ' ');
  return out;
}

}  // namespace

int DrawText(CDC& dc, std::string_view text, CRect& rect, UINT format) {
  TEXTMETRIC tm;
  dc.GetTextMetrics(&tm);
  const bool singleLine = (format & DT_SINGLELINE) != 0;
  const std::vector<std::string_view> lines = SplitLines(text, singleLine);
  const int lineHeight = tm.tmHeight;
  const int totalHeight = lineHeight * int(lines.size());

  if (format & DT_CALCRECT) {
    int widest = 0;
    for (std::string_view line : lines) widest = std::max(widest, dc.GetTextExtent(Printable(line)).cx);
    rect.right = rect.left + widest;
    rect.bottom = rect.top + totalHeight;
    return totalHeight;
  }

  int y = rect.top;
  if (singleLine) {
    // DT_VCENTER wins when DT_BOTTOM is set too. A 12 pixel line in a 20 pixel rectangle starts 4
    // pixels down.
    if (format & DT_VCENTER) y = rect.top + (rect.Height() - lineHeight) / 2;
    else if (format & DT_BOTTOM) y = rect.bottom - lineHeight;
  }
  const UINT options = (format & DT_NOCLIP) ? 0 : ETO_CLIPPED;
  // x and y below are worked out as the top-left corner of each line, so any other alignment in
  // the DC would shift the text a second time.
  const UINT oldAlign = dc.SetTextAlign(TA_LEFT | TA_TOP);
  for (std::string_view line : lines) {
    const std::string shown = Printable(line);
    const int width = dc.GetTextExtent(shown).cx;
    int x = rect.left;
    if (format & DT_CENTER) x = rect.left + (rect.Width() - width) / 2;
    else if (format & DT_RIGHT) x = rect.right - width;
    dc.ExtTextOut(x, y, options, &rect, shown);
    y += lineHeight;
  }
  dc.SetTextAlign(oldAlign);
  return totalHeight;
}
