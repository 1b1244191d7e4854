/*
 * Builds a table as a grid of equal cells and passes cell removal and recalculation on to the
 * collaborators that do them. The grid constructor makes the empty rows and columns first, then
 * hands each new cell to the cell store and links it to its row and column. The lines get their
 * finished cell lists and rectangles last.
 */
#include "table/TableFrame.h"

#include "table/TableCell.h"
#include "table/TableRC.h"

IMPLEMENT_SERIAL(CTableFrame, CFilledObj, CTableFrame::kSchema)

namespace {

constexpr int kGridBorderWidth = 2;

}  // namespace

CTableFrame::CTableFrame() = default;

CTableFrame::CTableFrame(CVexelData*, const CRect& rect) : CFilledObj(rect), m_nBorderWidth(kGridBorderWidth) {}

CTableFrame::CTableFrame(CVexelData* document, const CRect& rect, int rows, int cols) : CTableFrame(document, rect) {
  // Whole-number division: a width of 100 over 3 columns gives 33 each, with right edges at 33, 66
  // and 99.
  const int width = (rect.right - rect.left) / cols;
  const int height = (rect.bottom - rect.top) / rows;
  // Each cell joins its row and column as it is made, while it is still in
  // the cache: a large grid's cells would otherwise each be visited again.
  for (int r = 0; r < rows; ++r) m_grid.Rows().push_back(std::make_unique<CTableRC>(nullptr, CRect(), this));
  for (int c = 0; c < cols; ++c) m_grid.Cols().push_back(std::make_unique<CTableRC>(nullptr, CRect(), this));
  std::vector<std::vector<CTableCell*>> rowCells(static_cast<size_t>(rows)), colCells(static_cast<size_t>(cols));
  for (auto& line : rowCells) line.reserve(size_t(cols));
  m_cells.Reserve(size_t(rows) * size_t(cols));
  // Going down each column in turn still fills every row's list from left to right and every
  // column's from top to bottom, the order the lines are given below.
  for (int c = 0; c < cols; ++c) {
    colCells[size_t(c)].reserve(size_t(rows));
    for (int r = 0; r < rows; ++r) {
      const CRect cellRect(c * width, r * height, (c + 1) * width, (r + 1) * height);
      CTableCell* cell = m_cells.OwnCell(std::make_unique<CTableCell>(document, cellRect, this));
      cell->SetRowLink(m_grid.Rows()[size_t(r)].get());
      cell->SetColLink(m_grid.Cols()[size_t(c)].get());
      rowCells[size_t(r)].push_back(cell);
      colCells[size_t(c)].push_back(cell);
    }
  }
  for (int r = 0; r < rows; ++r)
    m_grid.Rows()[size_t(r)]->SetOrderedCells(std::move(rowCells[size_t(r)]), CRect(0, r * height, cols * width, (r + 1) * height));
  for (int c = 0; c < cols; ++c)
    m_grid.Cols()[size_t(c)]->SetOrderedCells(std::move(colCells[size_t(c)]), CRect(c * width, 0, (c + 1) * width, rows * height));
}

// Done in the body because the grid and the selection, like all members, still exist while it
// runs.
CTableFrame::~CTableFrame() { DeleteRowsCols(); }

std::unique_ptr<CTableCell> CTableFrame::RemoveCell(CTableCell* cell, bool destroy) {
  return m_cells.RemoveCell(cell, destroy);
}

std::vector<std::unique_ptr<CTableCell>> CTableFrame::RemoveRowsCols(bool destroy) {
  return m_cells.RemoveRowsCols(destroy);
}

void CTableFrame::Recalc(CViewServices* view, CBasicObj* changedCell) {
  // A changed object that is not a cell starts no recalculation here.
  if (auto* cell = DynamicDowncast<CTableCell>(changedCell)) m_recalc.RecalcDependents(view, cell);
}
