// Replacing every occurrence of a text inside one text object. Matches count
// only at cell boundaries, so that a two-byte character never matches
// across two characters.
#include "base/CellText.h"
#include "text/CellSearch.h"
#include "text/TextObj.h"

CTextObj::SReplaceResult CTextObj::ReplaceAllInObject(CViewServices* view, const std::string& find,
                                                      const std::string& replace, bool matchCase) {
  SReplaceResult result;
  std::string findCells = find;
  TextToCells(findCells);
  std::string replaceCells = replace;
  TextToCells(replaceCells);
  if (findCells.empty()) return result;
  const std::string pattern = CellSearchForm(findCells, matchCase);
  size_t at = FindAtCellBoundary(CellSearchForm(GetCellText(), matchCase), pattern, 0);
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
    at = FindAtCellBoundary(CellSearchForm(GetCellText(), matchCase), pattern, size_t(index + inserted));
  }
  Reflow(view, 0, false);
  return result;
}
