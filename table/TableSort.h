#pragma once
// Sorting a table's rows by key columns, or its columns by key rows. Each
// sort is one undo record; an irregular table is refused with a message.

#include <vector>

class CTableFrame;
class CViewServices;

class CTableSort {
 public:
  struct SKey {
    int index = 0;  // the key column when sorting rows, the key row otherwise
    bool ascending = true;
  };
  struct SRequest {
    bool byRows = true;
    int first = 0;
    int last = 0;
    std::vector<SKey> keys;  // the first decides; the next ones break ties
    bool numeric = true;
    bool ignoreCase = false;
  };

  explicit CTableSort(CTableFrame& table) : m_table(table) {}
  CTableSort(const CTableSort&) = delete;
  CTableSort& operator=(const CTableSort&) = delete;

  // True when a cell of row 0 holds text that is no number.
  bool HasTitleRow() const;
  // Stable: lines whose keys compare equal keep their order.
  void SortRows(CViewServices* view, int first, int last, int keyCol, bool ascending, bool numeric, bool ignoreCase);
  void SortCols(CViewServices* view, int first, int last, int keyRow, bool ascending, bool numeric, bool ignoreCase);
  // Within every run of lines equal by the previous key: the next key, and
  // with a level count of 2 the key after it as well.
  void SortRowsByNextKey(CViewServices* view, int first, int last, const SKey& previous, int levels, const SKey& next,
                         const SKey& third, bool numeric, bool ignoreCase);
  void SortColsByNextKey(CViewServices* view, int first, int last, const SKey& previous, int levels, const SKey& next,
                         const SKey& third, bool numeric, bool ignoreCase);
  // The sort dialog's: every formula of the table is cleared, then the lines
  // sort by all keys; one undo record brings back positions and formulas.
  bool SortWithoutFormulas(CViewServices* view, const SRequest& request);

 private:
  // Sorts lines first..last (rows or columns) by the keys and stacks them
  // again; false when the range holds nothing to sort. With
  // `gridLineShifts`, for a table to be moved as a full grid
  // (CTableLineReorder::MoveGridLines): nothing moves yet, each line's shift is
  // added there at the index it has.
  bool SortLines(const SRequest& request, std::vector<int>* gridLineShifts);

  CTableFrame& m_table;
};
