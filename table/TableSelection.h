#pragma once
// A table's cell selection and its current cell: the selected cells in the
// order they were selected, the current cell among them while the table is
// edited, and what selecting, moving and highlighting do to both. The table
// forwards the operations callers know it by.

#include <unordered_set>
#include <vector>

class CDC;
class CTableCell;
class CTableFrame;
class CViewServices;

class CTableSelection {
 public:
  explicit CTableSelection(CTableFrame& table) : m_table(table) {}
  CTableSelection(const CTableSelection&) = delete;
  CTableSelection& operator=(const CTableSelection&) = delete;

  // ---- the state, without repainting ----
  const std::vector<CTableCell*>& Cells() const { return m_cells; }
  // Null when nothing is selected.
  CTableCell* GetFirstSelection() const { return m_cells.empty() ? nullptr : m_cells.front(); }
  CTableCell* GetSelCell(int index) const;
  CTableCell* GetCurrentCell() const { return m_pCurrentCell; }
  // The current cell while the table is being edited, else null.
  CTableCell* GetEditedCurrentCell() const;
  void SetCurrentCell(CTableCell* cell) { m_pCurrentCell = cell; }
  // Appends the cell unless it is selected already.
  void SelectCell(CTableCell* cell);
  void ClearSelection() { m_cells.clear(); }
  // Neither selected nor current any more: the cells leave the table.
  void Forget(const CTableCell* cell);
  void Forget(const std::unordered_set<const CTableCell*>& cells);
  void Reset();
  // The current cell's (row, column) by searching the lines; false without one.
  bool CurrentRowCol(int& row, int& col) const;

  // ---- selecting, with repainting ----
  void SelectCell(CViewServices* view, CTableCell* cell, bool clear);
  // Appends a cell known not to be selected, and repaints it.
  void AppendToSelection(CViewServices* view, CTableCell* cell);
  bool IsCellSelected(const CTableCell* cell) const;
  // Ends the editing of every selected cell.
  void ClearSelection(CViewServices* view);
  int DeselectCell(CViewServices* view, CTableCell* cell);
  // Makes the cell the only selected one and current, activating the table.
  void SetCurrentCell(CViewServices* view, CTableCell* cell);
  // Makes a neighbour current as every move does; nothing for null.
  void MoveCurrentTo(CViewServices* view, CTableCell* cell);
  int SelectAllCells(CViewServices* view);
  void SelectRow(CViewServices* view, int row, bool clear);
  void SelectCol(CViewServices* view, int col, bool clear);
  // The edited cell's text when it is being typed in, else every cell.
  void SelectAll(CViewServices* view);
  void MoveToBegin(CViewServices* view);
  void MoveToEnd(CViewServices* view);

  // ---- the selection's extent ----
  // (row, column) minima and maxima over the selection, each taken apart.
  void GetSelTopLeft(int& row, int& col) const;
  void GetSelBottomRight(int& row, int& col) const;
  bool IsSelInOneRow() const;
  bool IsSelInOneCol() const;
  // Text selected in the edited cell, or more than one cell.
  bool HasSelection() const;

  // ---- highlighting ----
  void DrawSelection(CViewServices* view, int flag);
  void PaintSelection(CViewServices* view, CDC& dc);

 private:
  // Selects and highlights every cell of the list not yet selected.
  void SelectAndInvert(CViewServices* view, const std::vector<CTableCell*>& cells);
  void MakeOnlyCurrent(CViewServices* view, CTableCell* cell);

  CTableFrame& m_table;
  // The drag selection changes the list as the band moves.
  friend class CTableMouse;
  std::vector<CTableCell*> m_cells;
  CTableCell* m_pCurrentCell = nullptr;
};
