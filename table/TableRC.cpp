/*
 * Keeps one line of table cells, a row or a column, as an ordered list of borrowed pointers
 * together with the rectangle around them. Insertion gives a cell the line's parent and widens the
 * rectangle; removal leaves the rectangle alone until RecalcRect runs. Cells read from an archive
 * are owned here until TakeLoadedCells hands them over. The geometry half tests whether the cells
 * adjoin evenly, shifts them, or shares a new extent among them.
 */
#include "table/TableRC.h"

#include <algorithm>

#include "platform/Archive.h"
#include "table/TableCell.h"

IMPLEMENT_SERIAL(CTableRC, CBasicObj, CTableRC::kSchema)

CTableRC::CTableRC(CVexelData*, const CRect& rect, CBasicObj* parent) : CBasicObj(rect, parent) {}

// Defined here, where CTableCell is a complete type, because destroying m_loaded deletes the cells
// still in it.
CTableRC::~CTableRC() = default;

void CTableRC::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar.WriteCount(m_cells.size());
    for (const CTableCell* cell : m_cells) ar.WriteObject(cell);
    return;
  }
  // m_loaded owns the cells and m_cells only points at them, without null entries. Parent and
  // rectangle are not set here.
  ReadObjectArray(ar, m_loaded);
  m_cells.clear();
  for (const auto& cell : m_loaded) {
    if (cell) m_cells.push_back(cell.get());
  }
}

// Hands over ownership and empties both lists, so the line has no cells until the caller inserts
// them again. A second call gives an empty vector.
std::vector<std::unique_ptr<CTableCell>> CTableRC::TakeLoadedCells() {
  std::vector<std::unique_ptr<CTableCell>> loaded;
  for (auto& cell : m_loaded) {
    if (cell) loaded.push_back(std::move(cell));
  }
  m_loaded.clear();
  m_cells.clear();
  return loaded;
}

// ---- cells ----

void CTableRC::Grow(const CTableCell& cell) {
  const CRect r = cell.GetRect();
  // Runs after the insertion, so a size of 1 means the line was empty: its old rectangle may be
  // left from removed cells and is replaced, not united.
  if (m_cells.size() == 1) {
    m_rect = r;
    return;
  }
  m_rect.left = std::min(m_rect.left, r.left);
  m_rect.top = std::min(m_rect.top, r.top);
  m_rect.right = std::max(m_rect.right, r.right);
  m_rect.bottom = std::max(m_rect.bottom, r.bottom);
}

CTableCell* CTableRC::AddCell(CTableCell* cell) { return InsertCell(GetCellCount(), cell); }

CTableCell* CTableRC::InsertCell(int index, CTableCell* cell) {
  if (cell == nullptr) return nullptr;
  if (FindCell(cell) >= 0) return cell;
  cell->SetParent(m_pParent);
  m_cells.insert(m_cells.begin() + std::clamp(index, 0, GetCellCount()), cell);
  Grow(*cell);
  return nullptr;
}

// Equal keys keep their order of arrival. With keys 0, 20, 20, 50 a new 20 goes before the 50, and
// only the two 20s are compared with it to find a duplicate.
bool CTableRC::InsertSorted(CTableCell* cell, CellKey key) {
  const int value = key(*cell);
  const auto less = [key](int v, const CTableCell* c) { return v < key(*c); };
  // Cells mostly come in order: then the place is the end, found at once.
  const auto after = m_cells.empty() || key(*m_cells.back()) < value
                         ? m_cells.end()
                         : std::upper_bound(m_cells.begin(), m_cells.end(), value, less);
  // A cell already here has the same key, so it lies just before `after`.
  for (auto it = after; it != m_cells.begin() && key(**(it - 1)) == value; --it) {
    if (*(it - 1) == cell) return false;
  }
  cell->SetParent(m_pParent);
  m_cells.insert(after, cell);
  Grow(*cell);
  return true;
}

// Takes order, bounds and parents as given: nothing is sorted, checked for duplicates or
// reparented. An empty list keeps the old rectangle.
void CTableRC::SetOrderedCells(std::vector<CTableCell*> cells, const CRect& bounds) {
  m_cells = std::move(cells);
  if (!m_cells.empty()) m_rect = bounds;
}

void CTableRC::RemoveCell(const CTableCell* cell) {
  const int index = FindCell(cell);
  if (index >= 0) m_cells.erase(m_cells.begin() + index);
}

void CTableRC::RemoveCellAt(int index, int count) {
  if (index < 0 || count <= 0 || index >= GetCellCount()) return;
  // A count past the end is cut: with 5 cells, index 3 and count 4 remove the last two.
  const int end = std::min(GetCellCount(), index + count);
  m_cells.erase(m_cells.begin() + index, m_cells.begin() + end);
}

int CTableRC::FindCell(const CTableCell* cell) const {
  if (cell == nullptr) return -1;
  const auto it = std::find(m_cells.begin(), m_cells.end(), cell);
  return it == m_cells.end() ? -1 : int(it - m_cells.begin());
}

CTableCell* CTableRC::GetCell(int index) const {
  return index >= 0 && index < GetCellCount() ? m_cells[size_t(index)] : nullptr;
}

CTableCell* CTableRC::GetPrevCell(const CTableCell* cell) const {
  const int index = FindCell(cell);
  return index > 0 ? m_cells[size_t(index - 1)] : nullptr;
}

CTableCell* CTableRC::GetNextCell(const CTableCell* cell) const {
  const int index = FindCell(cell);
  // Without the test, the -1 for a cell not found would become index 0 and answer the first cell.
  return index >= 0 ? GetCell(index + 1) : nullptr;
}

// ---- geometry ----

void CTableRC::RecalcRect() {
  if (m_cells.empty()) return;
  // Starts from a cell, not from m_rect, so the rectangle can also shrink.
  CRect r = m_cells.front()->GetRect();
  for (const CTableCell* cell : m_cells) {
    const CRect c = cell->GetRect();
    r.left = std::min(r.left, c.left);
    r.top = std::min(r.top, c.top);
    r.right = std::max(r.right, c.right);
    r.bottom = std::max(r.bottom, c.bottom);
  }
  m_rect = r;
}

void CTableRC::OffsetCellsX(int dx) {
  for (CTableCell* cell : m_cells) cell->OffsetRect(dx, 0);
  RecalcRect();
}

void CTableRC::OffsetCellsY(int dy) {
  for (CTableCell* cell : m_cells) cell->OffsetRect(0, dy);
  RecalcRect();
}

bool CTableRC::IsRegularRow() const {
  if (m_cells.empty()) return false;
  const int height = m_cells.front()->GetRect().Height();
  for (size_t i = 0; i < m_cells.size(); ++i) {
    const CRect r = m_cells[i]->GetRect();
    if (r.Height() != height) return false;
    if (i > 0 && r.left != m_cells[i - 1]->GetRect().right) return false;
  }
  return true;
}

bool CTableRC::IsRegularCol() const {
  if (m_cells.empty()) return false;
  const int width = m_cells.front()->GetRect().Width();
  for (size_t i = 0; i < m_cells.size(); ++i) {
    const CRect r = m_cells[i]->GetRect();
    if (r.Width() != width) return false;
    if (i > 0 && r.top != m_cells[i - 1]->GetRect().bottom) return false;
  }
  return true;
}

namespace {
// Lays a cell's text out again after its extent changed.
void Relayout(CViewServices* view, CTableCell& cell) {
  cell.Reflow(view, 0, false);
  cell.ArrangeRows(view, true, 0);
}
}  // namespace

void CTableRC::Spread(CViewServices* view, int extent, bool widths) {
  if (widths) {
    m_rect.right = m_rect.left + extent;
  } else {
    m_rect.bottom = m_rect.top + extent;
  }
  const int count = GetCellCount();
  if (count == 0) return;
  const int each = extent / count;
  for (int i = 0; i < count; ++i) {
    CTableCell& cell = *m_cells[size_t(i)];
    const CRect before = cell.GetRect();
    const int start = i * each;
    // The last cell takes the remainder of the division: 100 over 3 cells gives 0-33, 33-66 and
    // 66-100.
    const int end = i == count - 1 ? extent : (i + 1) * each;
    if (widths) {
      cell.SetRectDirect(start, before.top, end, before.bottom);
    } else {
      cell.SetRectDirect(before.left, start, before.right, end);
    }
    // A cell that only moved keeps its text layout.
    if (cell.GetRect().Size() != before.Size()) Relayout(view, cell);
  }
}

void CTableRC::SetHeight(int height) {
  if (height < kMinRowHeight) return;
  // Tops stay where they are; only the bottoms move.
  for (CTableCell* cell : m_cells) cell->SetBottom(cell->GetTop() + height);
  m_rect.bottom = m_rect.top + height;
}

int CTableRC::GetMinHeight() const { return m_cells.empty() ? CTableCell::kMinSize : CTableCell::kMinSize + 1; }
