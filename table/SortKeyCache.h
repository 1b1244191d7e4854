#pragma once
// The numbers of a table's cells as its sorts last read them, each with the
// cell's text stamp at the time. A cell's text lies in rows and runs
// scattered over memory, one behind the other; sorting a large table again
// then reads each key cell's stamp, in the cell, instead of its whole text.
// A cell whose stamp moved on, or that has a number format (whose stored
// text may give the value), is read anew.

#include <cstddef>
#include <cstdint>
#include <vector>

class CTableCell;

class CSortKeyCache {
 public:
  // As cell.GetNumber().
  double Number(const CTableCell& cell);
  // Whether Number would answer without reading the cell's text.
  bool Knows(const CTableCell& cell) const;
  // Fetches ahead where Number looks the cell up.
  void FetchAhead(const CTableCell* cell) const;
  // Forgets every cell once more are kept than `cellCount` (the table's
  // cells): those of removed cells would otherwise pile up.
  void Bound(size_t cellCount);

 private:
  struct SEntry {
    const CTableCell* cell = nullptr;
    uint64_t stamp = 0;
    double number = 0;
  };
  size_t SlotOf(const CTableCell* cell) const;
  // The cell's slot, or the free one where it would go.
  size_t FindSlot(const CTableCell* cell) const;
  void Grow();

  // Open addressing, a power of two in size, never more than half full.
  std::vector<SEntry> m_slots;
  size_t m_used = 0;
};
