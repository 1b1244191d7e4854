/*
 * Finds patterns in text made of two-byte cells by searching bytes and accepting only hits at even
 * offsets. FindAtCellBoundary searches one piece of text; FindAcrossSeams applies it to three
 * parts and to small copies around their seams. Text and pattern must be in the same form, both
 * through CellSearchForm with the same matchCase or neither.
 */
#include "text/CellSearch.h"

#include <algorithm>
#include <cstring>

namespace {
constexpr size_t kCellBytes = 2;
}  // namespace

std::string CellSearchForm(std::string cells, bool matchCase) {
  for (size_t i = 0; i + 1 < cells.size(); i += kCellBytes) {
    // A nonzero second byte marks a two-byte character, which stays as it is; the cell ('a', 0)
    // becomes ('A', 1) without match case.
    if (cells[i + 1] != '\0') continue;
    cells[i + 1] = '\1';
    if (!matchCase && cells[i] >= 'a' && cells[i] <= 'z') cells[i] = char(cells[i] - 'a' + 'A');
  }
  return cells;
}

bool CellsHoldLetters(const std::string& cells) {
  for (size_t i = 0; i + 1 < cells.size(); i += kCellBytes) {
    const char c = cells[i];
    // Expects pad bytes of 0, so text already in search form gives false.
    if (cells[i + 1] == '\0' && ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return true;
  }
  return false;
}

size_t FindAtCellBoundary(std::string_view text, std::string_view pattern, size_t from) {
  if (pattern.empty() || from > text.size()) return std::string::npos;
  const char* base = text.data();
  const char* at = base + from;
  const char* const end = base + text.size();
  // memmem is the fastest search the C library has; a hit inside a cell
  // only moves the search one byte on.
  while (size_t(end - at) >= pattern.size()) {
    const void* hit = memmem(at, size_t(end - at), pattern.data(), pattern.size());
    if (hit == nullptr) return std::string::npos;
    const size_t offset = size_t(static_cast<const char*>(hit) - base);
    if (offset % kCellBytes == 0) return offset;
    at = static_cast<const char*>(hit) + 1;
  }
  return std::string::npos;
}

size_t FindAcrossSeams(std::string_view head, std::string_view body, std::string_view tail, std::string_view pattern,
                       size_t from) {
  constexpr size_t npos = std::string::npos;
  if (pattern.empty()) return npos;
  const size_t joined = head.size() + body.size() + tail.size();
  if (from > joined) return npos;
  // An occurrence that crosses a seam starts within the pattern's length
  // before it; only those few cells are copied, the parts are searched in place.
  const size_t reach = pattern.size() - std::min(pattern.size(), kCellBytes);
  // A 6-byte pattern has a reach of 4: at seam 10 the window holds bytes 6 to 13, enough for
  // starts at 6 and 8. A one-cell pattern has reach 0 and cannot cross.
  auto acrossSeam = [&](size_t seam, size_t searchFrom) -> size_t {
    if (reach == 0 || seam == 0 || seam >= joined) return npos;
    // Rounding down to a cell keeps even offsets even inside the window; the search start is
    // applied again below.
    const size_t begin = std::max(searchFrom, seam - std::min(seam, reach)) & ~(kCellBytes - 1);
    if (begin >= seam) return npos;
    std::string window;
    window.reserve(seam - begin + reach);
    for (size_t i = begin; i < std::min(joined, seam + reach); ++i) {
      window += i < head.size() ? head[i] : i < head.size() + body.size() ? body[i - head.size()]
                                                                         : tail[i - head.size() - body.size()];
    }
    const size_t at = FindAtCellBoundary(window, pattern, std::max(searchFrom, begin) - begin);
    return at != npos && begin + at < seam ? begin + at : npos;
  };
  // Each part in order, then the seam after it.
  const std::string_view parts[] = {head, body, tail};
  size_t partStart = 0;
  // Head and body must hold whole cells, since evenness is tested within each part. A hit inside a
  // part starts before one crossing its end, so the first found is the earliest.
  for (const std::string_view part : parts) {
    const size_t partEnd = partStart + part.size();
    if (from <= partEnd) {
      const size_t inPart = from > partStart ? from - partStart : 0;
      const size_t at = FindAtCellBoundary(part, pattern, inPart);
      if (at != npos) return partStart + at;
      const size_t crossing = acrossSeam(partEnd, from);
      if (crossing != npos) return crossing;
    }
    partStart = partEnd;
  }
  return npos;
}
