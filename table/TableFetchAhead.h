#pragma once
// Fetching ahead for a pass over a large table's lines in order. The lines
// and their cell lists lie scattered in memory, one behind the other:
// waiting for each in turn, not the work on it, is what such a pass costs.
// So while one line is worked on, a line far ahead is fetched and the cell
// list of a nearer one.

#include <array>
#include <cstddef>
#include <string>

#include "platform/CacheFetch.h"
#include "table/TableCell.h"
#include "table/TableRC.h"
#include "text/Sentence.h"
#include "text/TextFetchAhead.h"
#include "text/TextRow.h"

constexpr size_t kFetchLineAhead = 48;
constexpr size_t kFetchListAhead = 32;

// `lineAt(i)` answers line i of `count`.
template <class LineAt>
void FetchAhead(size_t at, size_t count, const LineAt& lineAt) {
  if (at + kFetchLineAhead < count) {
    const CTableRC* line = lineAt(at + kFetchLineAhead);
    __builtin_prefetch(&line->LineRect());
    __builtin_prefetch(&line->Cells());
  }
  if (at + kFetchListAhead < count) __builtin_prefetch(lineAt(at + kFetchListAhead)->Cells().data());
}

// How many lines ahead a pass over every cell of a large table fetches what
// it will read of each cell: the misses of a few lines' cells are under way
// together while the pass works on the cells that came in before.
constexpr size_t kReadCellsAhead = 8;

// The cache line of a field's first byte and of its last, counted from the
// start of an object that starts a line.
constexpr size_t FirstLine(size_t offset) { return offset / kCacheLineBytes; }
constexpr size_t LastLine(size_t offset, size_t bytes) { return (offset + bytes - 1) / kCacheLineBytes; }

// What the passes over many cells read of each, fetched ahead of reading
// it. A cell starts a cache line, and each pass counts on what it reads
// lying in as few lines as possible: the order of the fields is checked
// here, so that a field added in the wrong place fails to build instead of
// slowing the passes down.
class CCellFetchAhead {
 public:
  // A pass checking a grid's cells: the rectangle, parent and flags, the
  // rectangle to be written.
  static void GridFields(const CTableCell& cell) { __builtin_prefetch(&cell.m_rect, 1); }
  // A sort's key pass: the text stamp and the number format's link, where
  // reading the value starts (one line), and the number the last sort read
  // with the stamp it read it at (the next).
  static void SortKeyFields(const CTableCell& cell) {
    CTextFetchAhead::TextStamp(cell);
    __builtin_prefetch(&cell.m_pNumberFormat);
    __builtin_prefetch(&cell.m_nNumberStamp);
  }

 private:
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
#define VEXEL_CELL_FIELD(field) offsetof(CTableCell, field), sizeof(CTableCell::field)
  static_assert(LastLine(VEXEL_CELL_FIELD(m_rect)) == 0 && LastLine(VEXEL_CELL_FIELD(m_pParent)) == 0 &&
                    LastLine(VEXEL_CELL_FIELD(m_nKindFlags)) == 0,
                "the grid pass reads the rectangle, parent and flags in a cell's first cache line");
  static constexpr size_t kTextStamp = CTextFetchAhead::TextStampOffset<CTableCell>();
  static_assert(FirstLine(kTextStamp) == FirstLine(offsetof(CTableCell, m_pNumberFormat)) &&
                    LastLine(kTextStamp, CTextFetchAhead::kTextStampBytes) ==
                        LastLine(VEXEL_CELL_FIELD(m_pNumberFormat)),
                "the sort's key pass reads the text stamp and the number format in one cache line");
  static_assert(FirstLine(offsetof(CTableCell, m_nNumberStamp)) == LastLine(VEXEL_CELL_FIELD(m_number)),
                "the sort's key pass reads the number it last read and its stamp in one cache line");
#undef VEXEL_CELL_FIELD
#pragma GCC diagnostic pop
};

// Fetching ahead what reading a cell's text reaches: the cell, its row list,
// the rows, their run lists and the runs, each held by the one before. Each
// stage fetches what the stage before brought in some cells earlier, so that
// no cell waits for its chain one link after the other. `cellAt(i)` answers
// cell i of `count` or null, and `wantsText(cell)` whether its text will be
// read, once the cell itself has come in; each is asked once for each cell.
// The lines holding the cells must already be on their way (FetchAhead).
constexpr size_t kFetchTextCellAhead = 20;
constexpr size_t kFetchTextRowListAhead = 16;
constexpr size_t kFetchTextRowsAhead = 12;
constexpr size_t kFetchTextRunListAhead = 8;
constexpr size_t kFetchTextRunsAhead = 4;

template <class CellAt, class WantsText>
class CCellTextFetchAhead {
 public:
  CCellTextFetchAhead(size_t count, const CellAt& cellAt, const WantsText& wantsText)
      : m_count(count), m_cellAt(cellAt), m_wantsText(wantsText) {}

  // Called for each cell in order, before it is read.
  void At(size_t at) {
    if (at + kFetchTextCellAhead < m_count) {
      const CTableCell* cell = m_cellAt(at + kFetchTextCellAhead);
      Held(at + kFetchTextCellAhead) = cell;
      if (cell != nullptr) {
        __builtin_prefetch(&cell->RowList());
        CCellFetchAhead::SortKeyFields(*cell);
      }
    }
    if (const CTableCell* cell = Ahead(at, kFetchTextRowListAhead)) {
      if (!m_wantsText(*cell)) {
        Held(at + kFetchTextRowListAhead) = nullptr;
      } else {
        if (!cell->RowList().empty()) __builtin_prefetch(cell->RowList().data());
        if (const CCell_Attrib* format = cell->GetNumberFormat()) __builtin_prefetch(format);
      }
    }
    if (const CTableCell* cell = Ahead(at, kFetchTextRowsAhead))
      for (const auto& row : cell->RowList()) __builtin_prefetch(&row->Runs());
    if (const CTableCell* cell = Ahead(at, kFetchTextRunListAhead))
      for (const auto& row : cell->RowList())
        if (!row->Runs().empty()) __builtin_prefetch(row->Runs().data());
    if (const CTableCell* cell = Ahead(at, kFetchTextRunsAhead)) {
      for (const auto& row : cell->RowList()) {
        for (const auto& run : row->Runs()) {
          CTextFetchAhead::RunText(*run);
        }
      }
    }
  }

 private:
  // The cells on their way, each in the slot of its index; a cell whose
  // text is not wanted leaves its slot empty after the second stage.
  static constexpr size_t kHeld = 32;
  static_assert(kHeld > kFetchTextCellAhead);
  const CTableCell*& Held(size_t index) { return m_held[index % kHeld]; }
  const CTableCell* Ahead(size_t at, size_t by) { return at + by < m_count ? Held(at + by) : nullptr; }

  size_t m_count;
  const CellAt& m_cellAt;
  const WantsText& m_wantsText;
  std::array<const CTableCell*, kHeld> m_held{};
};
