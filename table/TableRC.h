#pragma once
// One row or one column of a table's index: the cells whose top (a row) or
// left (a column) it stands for, in order along it. Its rectangle is the
// union of its cells' rectangles, relative to the table. It never owns the
// cells: the table does; a row holds the cells it reads from an archive only
// until the table takes them.

#include <memory>
#include <vector>

#include "model/BasicObj.h"

class CTableCell;
class CTableFrame;
class CVexelData;
class CXmlDocument;

class CTableRC : public CBasicObj {
  DECLARE_SERIAL(CTableRC)
 public:
  static constexpr int kSchema = 2000;
  // The smallest height SetHeight takes and the XML import gives.
  static constexpr int kMinRowHeight = 12;

  CTableRC() = default;
  CTableRC(CVexelData* document, const CRect& rect, CBasicObj* parent);
  ~CTableRC() override;

  // The cells as an object array. Loaded cells wait in TakeLoadedCells.
  void Serialize(CArchive& ar) override;
  std::vector<std::unique_ptr<CTableCell>> TakeLoadedCells();

  // ---- cells ----
  int GetCellCount() const { return int(m_cells.size()); }
  const std::vector<CTableCell*>& Cells() const { return m_cells; }
  // Answers the cell when it is already here and changes nothing; otherwise
  // gives it the row's parent, appends it, grows the rectangle, answers null.
  CTableCell* AddCell(CTableCell* cell);
  CTableCell* InsertCell(int index, CTableCell* cell);
  // Keeps the rectangle.
  void RemoveCell(const CTableCell* cell);
  void RemoveCellAt(int index, int count = 1);
  // Empties the array; the table destroys the cells it owns.
  void RemoveAllCells() { m_cells.clear(); }
  int FindCell(const CTableCell* cell) const;
  virtual bool ContainsCell(const CTableCell* cell) const { return FindCell(cell) >= 0; }
  CTableCell* GetCell(int index) const;
  CTableCell* GetFirstCell() const { return m_cells.empty() ? nullptr : m_cells.front(); }
  CTableCell* GetLastCell() const { return m_cells.empty() ? nullptr : m_cells.back(); }
  bool IsFirstCell(const CTableCell* cell) const { return cell != nullptr && cell == GetFirstCell(); }
  bool IsLastCell(const CTableCell* cell) const { return cell != nullptr && cell == GetLastCell(); }
  CTableCell* GetPrevCell(const CTableCell* cell) const;
  CTableCell* GetNextCell(const CTableCell* cell) const;

  // The table's sorted insertion, on a line whose cells are sorted by `key`
  // (top or left): before the first cell whose key is greater. A cell
  // already here changes nothing; answers whether it was inserted.
  using CellKey = int (*)(const CTableCell&);
  bool InsertSorted(CTableCell* cell, CellKey key);

  // ---- geometry ----
  // The rectangle without a virtual call, for the table's searches.
  const CRect& LineRect() const { return m_rect; }
  // The union of the cells' rectangles; unchanged when there are none.
  void RecalcRect();
  // Plain rectangle offsets, no notification.
  void OffsetCellsX(int dx);
  void OffsetCellsY(int dy);
  // Same height throughout, each cell starting at the previous one's right.
  bool IsRegularRow() const;
  bool IsRegularCol() const;
  // Spreads the width (height) over the cells in equal parts, the remainder
  // to the last; changed cells lay their text out again.
  void SpreadWidths(CViewServices* view, int width) { Spread(view, width, true); }
  void SpreadHeights(CViewServices* view, int height) { Spread(view, height, false); }
  // Every cell and the row this high; ignored below kMinRowHeight.
  void SetHeight(int height);
  // 13 for an empty line, else one more than the largest cell minimum.
  int GetMinHeight() const;

  // The row element the cursor stands on (as the current child): its cells
  // side by side from x 0, created for and owned by the table.
  void ImportXml(CViewServices* view, CXmlDocument& xml, CTableFrame& table);

 private:
  void Grow(const CTableCell& cell);
  void Spread(CViewServices* view, int extent, bool widths);

  std::vector<CTableCell*> m_cells;
  std::vector<std::unique_ptr<CTableCell>> m_loaded;
 public:
  // The table's bulk building: cells already in order along the line and
  // their union, so that no cell is visited again to place it.
  void SetOrderedCells(std::vector<CTableCell*> cells, const CRect& bounds);
};
