#include "text/CellSearch.h"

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

size_t FindAtCellBoundary(const std::string& text, const std::string& pattern, size_t from) {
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
