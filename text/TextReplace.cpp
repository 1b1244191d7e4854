// Replacing every occurrence of a text inside one text object. Matches count
// only at cell boundaries, so that a two-byte character never matches
// across two characters.
#include "base/CellText.h"
#include "text/TextObj.h"

namespace {

constexpr size_t kCellBytes = 2;

// The pad byte of single-byte cells becomes 1, so that the text holds no
// zero byte; without match case letters fold to upper case.
std::string SearchForm(std::string cells, bool matchCase) {
  for (size_t i = 0; i + 1 < cells.size(); i += kCellBytes) {
    if (cells[i + 1] != '\0') continue;
    cells[i + 1] = '\1';
    if (!matchCase && cells[i] >= 'a' && cells[i] <= 'z') cells[i] = char(cells[i] - 'a' + 'A');
  }
  return cells;
}

size_t FindAtCellBoundary(const std::string& text, const std::string& find, size_t from) {
  for (size_t at = text.find(find, from); at != std::string::npos; at = text.find(find, at + 1)) {
    if (at % kCellBytes == 0) return at;
  }
  return std::string::npos;
}

}  // namespace

CTextObj::SReplaceResult CTextObj::ReplaceAllInObject(CViewServices* view, const std::string& find,
                                                      const std::string& replace, bool matchCase) {
  SReplaceResult result;
  std::string findCells = find;
  TextToCells(findCells);
  std::string replaceCells = replace;
  TextToCells(replaceCells);
  if (findCells.empty()) return result;
  const std::string pattern = SearchForm(findCells, matchCase);
  size_t at = FindAtCellBoundary(SearchForm(GetCellText(), matchCase), pattern, 0);
  if (at == std::string::npos) return result;
  RecordUndoSnapshot(view);
  while (at != std::string::npos) {
    if (result.replaced == kMaxReplacements) {
      result.stoppedEarly = true;
      break;
    }
    const int index = int(at);
    DeleteIndexRange(view, index, index + int(findCells.size()));
    const TextPos pos = IndexToPos(index);
    const int inserted = InsertString(view, pos, replaceCells, nullptr, nullptr);
    ++result.replaced;
    at = FindAtCellBoundary(SearchForm(GetCellText(), matchCase), pattern, size_t(index + inserted));
  }
  Reflow(view, 0, false);
  return result;
}
