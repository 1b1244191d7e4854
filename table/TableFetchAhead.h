#pragma once
// Fetching ahead for a pass over a large table's lines in order. The lines,
// their cell lists and their cells lie scattered in memory, one behind the
// other: waiting for each in turn, not the work on it, is what such a pass
// costs. So while line i is worked on, line i + 16 is fetched, the cell
// list of line i + 8 and what the pass reads of line i + 4.

#include <cstddef>

#include "table/TableRC.h"

constexpr size_t kFetchLineAhead = 48;
constexpr size_t kFetchListAhead = 32;
constexpr size_t kFetchCellsAhead = 16;

// `lineAt(i)` answers line i of `count`; `fetchCells(line, i)` fetches what
// the pass reads of line i's cells.
template <class LineAt, class FetchCells>
void FetchAhead(size_t at, size_t count, const LineAt& lineAt, const FetchCells& fetchCells) {
  if (at + kFetchLineAhead < count) {
    const CTableRC* line = lineAt(at + kFetchLineAhead);
    __builtin_prefetch(&line->LineRect());
    __builtin_prefetch(&line->Cells());
  }
  if (at + kFetchListAhead < count) __builtin_prefetch(lineAt(at + kFetchListAhead)->Cells().data());
  if (at + kFetchCellsAhead < count) fetchCells(*lineAt(at + kFetchCellsAhead), at + kFetchCellsAhead);
}
