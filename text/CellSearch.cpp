#include "text/CellSearch.h"

#include <algorithm>
#include <cstring>

namespace {
constexpr size_t kCellBytes = 2;
}  // namespace

std::string CellSearchForm(std::string cells, bool matchCase) {
  for (size_t i = 0; i + 1 < cells.size(); i += kCellBytes) {
    if (cells[i + 1] != '\0') continue;
    cells[i + 1] = '\1';
    if (!matchCase && cells[i] >= 'a' && cells[i] <= 'z') cells[i] = char(cells[i] - 'a' + 'A');
  }
  return cells;
}

bool CellsHoldLetters(const std::string& cells) {
  for (size_t i = 0; i + 1 < cells.size(); i += kCellBytes) {
    const char c = cells[i];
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
  // An occurrence that starts in the head ends within the pattern's length of it.
  if (from < head.size()) {
    std::string seam(head);
    seam.append(body.substr(0, pattern.size()));
    if (body.size() < pattern.size()) seam.append(tail.substr(0, pattern.size() - body.size()));
    const size_t at = FindAtCellBoundary(seam, pattern, from);
    if (at != npos && at < head.size()) return at;
  }
  const size_t start = from > head.size() ? from - head.size() : 0;
  if (start <= body.size()) {
    const size_t at = FindAtCellBoundary(body, pattern, start);
    if (at != npos) return head.size() + at;
  }
  // Occurrences running from the body into the tail, and those in the tail.
  const size_t kept = std::min(body.size(), pattern.size() - std::min(pattern.size(), kCellBytes));
  const size_t seamStart = body.size() - kept;
  std::string seam(body.substr(seamStart));
  seam.append(tail);
  const size_t at = FindAtCellBoundary(seam, pattern, std::max(start, seamStart) - seamStart);
  return at == npos ? npos : head.size() + seamStart + at;
}
