#pragma once
// Which cells read a table's position through a range: the answer to "who
// reads this cell" that a total over many rows gives without a pointer from
// every cell of its range. Ranges are kept by bands of rows, so that a look-up
// reads only the ranges that reach the band of the position; ranges taller
// than a few bands lie in one list that every look-up reads. Each list knows
// the columns its ranges span, so that a cell beside every range of its band
// (a formula column next to the one totalled) reads none of them.

#include <climits>
#include <vector>

#include "table/ReferenceScan.h"

class CTableCell;

class CRangeReaders {
 public:
  void Add(const SCellRange& range, CTableCell* reader);
  // The entry Add made for the same range and reader.
  void Remove(const SCellRange& range, CTableCell* reader);
  // Appends every reader whose range holds the position, once for each
  // range of it that does.
  void AppendReadersAt(int row, int column, std::vector<CTableCell*>& readers) const;
  // Each reader once, in no order.
  std::vector<CTableCell*> AllReaders() const;
  bool IsEmpty() const { return m_nEntries == 0; }
  void Clear();

 private:
  struct SEntry {
    int top;
    int left;
    int bottom;
    int right;
    CTableCell* reader;
    bool Holds(int row, int column) const { return row >= top && row <= bottom && column >= left && column <= right; }
    bool Is(const SCellRange& range, const CTableCell* cell) const {
      return reader == cell && top == range.top && left == range.left && bottom == range.bottom && right == range.right;
    }
  };
  // Ranges and the columns they cover together: a removal leaves the
  // columns as wide as they were until the list is empty.
  struct SList {
    std::vector<SEntry> entries;
    int left = INT_MAX;
    int right = INT_MIN;
    void Add(const SEntry& entry);
    void Remove(const SCellRange& range, const CTableCell* reader);
    void AppendReadersAt(int row, int column, std::vector<CTableCell*>& readers) const;
  };
  static constexpr int kBandRows = 64;
  static constexpr int kMaxBands = 16;
  // The bands a range lies in, or false for one kept in the tall list.
  static bool Bands(const SCellRange& range, int& first, int& last);

  std::vector<SList> m_bands;
  SList m_tall;
  size_t m_nEntries = 0;
};
