#pragma once
// The cells a table owns, and those an edit took out of it that no undo
// record has taken over yet. The grid index (CTableGrid) only points at the
// owned cells; every cell that enters or leaves the table passes here, so
// that the index, the selection and the recalculation forget it together.

#include <cstddef>
#include <memory>
#include <vector>

class CTableCell;
class CTableFrame;

class CTableCells {
 public:
  explicit CTableCells(CTableFrame& table);
  ~CTableCells();
  CTableCells(const CTableCells&) = delete;
  CTableCells& operator=(const CTableCells&) = delete;

  // In the order they came, not row by row (GetAllCells).
  const std::vector<std::unique_ptr<CTableCell>>& Owned() const { return m_cells; }
  int GetOwnedCellCount() const { return int(m_cells.size()); }
  bool OwnsCell(const CTableCell* cell) const;
  void Reserve(size_t count);

  // Takes the cell and puts it into the index.
  CTableCell* AdoptCell(std::unique_ptr<CTableCell> cell);
  // Takes the cell without indexing it: the caller's rebuild does.
  CTableCell* OwnCell(std::unique_ptr<CTableCell> cell);
  // Takes a cell out of the index and the table; handed back unless destroyed.
  std::unique_ptr<CTableCell> RemoveCell(CTableCell* cell, bool destroy);
  // Every cell, row by row.
  std::vector<CTableCell*> GetAllCells() const;

  // Destroys the rows, the columns and every cell.
  void DeleteRowsCols();
  // Empties the index and hands the cells back (for undo, which keeps
  // them) unless they are destroyed.
  std::vector<std::unique_ptr<CTableCell>> RemoveRowsCols(bool destroy);
  // Empties every row and column; with the flag the cells are destroyed too.
  void ClearRowsCols(bool destroy);

  // Cells out of the table for an undo record: taken out of the index and
  // the table, and kept aside until a record takes them over or the edit
  // destroys what no record took.
  void DetachCells(const std::vector<CTableCell*>& cells);
  std::unique_ptr<CTableCell> TakeDetachedCell(const CTableCell* cell);
  void DestroyDetachedCells();

  // Many cells out of the table at once (handed back) or into it; the index
  // is empty afterwards (out) or misses them (in) until the caller rebuilds.
  std::vector<std::unique_ptr<CTableCell>> ReleaseCells(const std::vector<CTableCell*>& cells);
  void TakeCells(std::vector<std::unique_ptr<CTableCell>> cells);

 private:
  // Every owned cell out of the recalculation's reach, before the cells
  // leave the table together.
  void DetachCellsFromIndex();
  void DropLines();

  CTableFrame& m_table;
  std::vector<std::unique_ptr<CTableCell>> m_cells;
  std::vector<std::unique_ptr<CTableCell>> m_detachedCells;
};
