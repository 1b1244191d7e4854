/*
 * Undoes and redoes edits to whole tables: a join, a division, a format preset and a sort. Execute
 * brings back the selection or page context, moves the document to its other state, and files a
 * new record for the way back under OppositeMode, so undo and redo alternate through the same
 * code. Cells are remembered by plain pointer while they sit in a table; ownership passes to the
 * record when a table, cell or added line leaves the document, and is handed on to the opposite
 * record. Rectangles pair with cells by index, so both lists must keep one order.
 */
#include "table/TableUndoTableActions.h"

#include <algorithm>
#include <unordered_set>

#include "model/TablePage.h"
#include "model/UndoManager.h"
#include "model/ViewServices.h"
#include "table/TableCell.h"
#include "table/TableEditSupport.h"
#include "table/TableFrame.h"
#include "table/TableRC.h"
#include "table/TableUndoBuilder.h"

namespace {
// Null and non-cell entries are dropped without leaving a gap, so the cells after them move down a
// place. A rectangle list kept beside the objects stays in step only when each of them is a cell.
std::vector<CTableCell*> AsCells(const std::vector<CBasicObj*>& objects) {
  std::vector<CTableCell*> cells;
  cells.reserve(objects.size());
  // The virtual test, not a cast through the type information: records of a
  // large table's layout hold every cell.
  for (CBasicObj* obj : objects)
    if (obj != nullptr && obj->IsTableCell()) cells.push_back(static_cast<CTableCell*>(obj));
  return cells;
}

// An empty list answers false, so a join without widening can ask about its widened cells without
// a check first.
bool AnyIn(const std::vector<CTableCell*>& cells, const UndoObjectSet& objects) {
  return std::any_of(cells.begin(), cells.end(), [&](const CTableCell* c) { return objects.count(c) != 0; });
}

// Pairs cells and rectangles by index and stops at the shorter list: with five cells and three
// rectangles the last two cells stay as they are.
void ApplyRects(CViewServices* view, const std::vector<CTableCell*>& cells, const std::vector<CRect>& rects) {
  const size_t count = std::min(cells.size(), rects.size());
  for (size_t i = 0; i < count; ++i) ResizeCellTo(view, *cells[i], rects[i]);
}

// Works on cells that have been released from one table and not yet taken by the other, so no
// table's rows or columns see a half-moved set.
void Shift(std::vector<std::unique_ptr<CTableCell>>& cells, bool vertically, int by) {
  for (auto& cell : cells) cell->OffsetRect(vertically ? 0 : by, vertically ? by : 0);
}
}  // namespace

// ---- two tables joined ----

bool CUndoMergeLineAction::Init(int horizontal, int offset, CTableFrame* first, CTableFrame* second) {
  // InitForTable comes last in the chain, so a missing second table or a table joined to itself is
  // refused before the record takes on any state.
  if (second == nullptr || first == second || !InitForTable(first)) return false;
  m_bHorizontal = horizontal;
  m_nOffset = offset;
  m_pSecond = second;
  m_secondCells = second->GetAllCells();
  return true;
}

// Call this when the widening is done but the cells have not yet changed tables: the present
// rectangles become the "after" state. The cells listed here must come in the same order as
// cellsBefore, because both rectangle lists are applied to them by index.
void CUndoMergeLineAction::SetWidening(CTableFrame* widened, const CRect& before, std::vector<CRect> cellsBefore) {
  m_pWidened = widened;
  m_widenedBefore = before;
  m_widenedAfter = widened->GetRect();
  m_widenedCells = widened->GetAllCells();
  m_widenedCellsBefore = std::move(cellsBefore);
  m_widenedCellsAfter = CellRects(m_widenedCells);
}

// Undoes the join by pulling the remembered cells out of the first table, moving them back by the
// offset and giving them to the second table, which then returns to the page.
void CUndoMergeLineAction::Separate() {
  m_pTable->Invalidate(m_pView, 0);
  std::vector<std::unique_ptr<CTableCell>> cells = m_pTable->Cells().ReleaseCells(m_secondCells);
  // A nonzero m_bHorizontal moves the cells along y, zero along x. With an offset of 120, a cell
  // whose top is 150 in the joined table returns to 30 in its own.
  Shift(cells, m_bHorizontal != 0, -m_nOffset);
  m_pSecond->Cells().TakeCells(std::move(cells));
  // The narrower rectangles go in before the two rebuilds, so rows and columns are made from the
  // final geometry.
  if (m_pWidened != nullptr) ApplyRects(m_pView, m_widenedCells, m_widenedCellsBefore);
  m_pSecond->RebuildRowsCols();
  m_pTable->RebuildRowsCols();
  // The page becomes the owner here. The object itself does not move, so m_pSecond can still be
  // used for the redraw and the selection below.
  if (CTablePage* page = m_pView->GetCurrentPage()) page->AddObject(m_pView, std::move(m_ownedSecond), true);
  m_pSecond->Invalidate(m_pView, 0);
  m_pView->Select(m_pSecond, true);
}

// Repeats the join in the opposite order of Separate: the widening first, then the cells' move
// with the positive offset, and last the second table's removal from its page.
void CUndoMergeLineAction::Join() {
  if (m_pWidened != nullptr) {
    ApplyRects(m_pView, m_widenedCells, m_widenedCellsAfter);
    m_pWidened->RebuildRowsCols();
  }
  m_pSecond->Invalidate(m_pView, 0);
  // The cells must leave the second table before it is taken off the page; otherwise they would go
  // with it into the record instead of staying in the joined table.
  std::vector<std::unique_ptr<CTableCell>> cells = m_pSecond->Cells().ReleaseCells(m_secondCells);
  Shift(cells, m_bHorizontal != 0, m_nOffset);
  m_pTable->Cells().TakeCells(std::move(cells));
  m_pSecond->RebuildRowsCols();
  m_pTable->RebuildRowsCols();
  // The page hands the emptied second table back, and the record keeps it alive so that a later
  // Separate can refill the same object.
  if (CTablePage* page = m_pView->GetCurrentPage()) m_ownedSecond = page->RemoveObject(m_pView, m_pSecond, false);
}

// Must run after Separate or Join, since those decide whether the record or the page owns the
// second table. Plain values are copied because Execute still reads m_bJoined and m_pSecond
// afterwards; ownership of the second table is moved, so one record holds it at a time.
std::unique_ptr<CUndoMergeLineAction> CUndoMergeLineAction::Opposite(CUndoManager& manager) {
  auto opposite = std::make_unique<CUndoMergeLineAction>(manager);
  opposite->InitForTable(m_pTable);
  opposite->m_bHorizontal = m_bHorizontal;
  // Turns 1 into 0 and 0 into 1, so the filed record runs the other branch of Execute.
  opposite->m_bJoined = 1 - m_bJoined;
  opposite->m_nOffset = m_nOffset;
  opposite->m_pSecond = m_pSecond;
  opposite->m_secondCells = m_secondCells;
  opposite->m_ownedSecond = std::move(m_ownedSecond);
  opposite->m_pWidened = m_pWidened;
  opposite->m_widenedBefore = m_widenedBefore;
  opposite->m_widenedAfter = m_widenedAfter;
  opposite->m_widenedCells = m_widenedCells;
  opposite->m_widenedCellsBefore = m_widenedCellsBefore;
  opposite->m_widenedCellsAfter = m_widenedCellsAfter;
  return opposite;
}

// Lets go of the selection, goes to the table's page, then separates or joins. A failure to reach
// the page returns before any cell has moved, though the selection is already gone by then.
bool CUndoMergeLineAction::Execute(CUndoManager& manager) {
  if (m_pView == nullptr || m_pTable == nullptr || m_pSecond == nullptr) return false;
  m_pView->Select(nullptr, false);
  if (!MakePageCurrent(m_nPageIndex)) return false;
  m_pView->Select(m_pTable, false);
  m_pTable->ClearSelection(m_pView);
  if (m_bJoined != 0)
    Separate();
  else
    Join();
  manager.File(OppositeMode(), Opposite(manager));
  m_pTable->Recalculation().RefreshReferences(m_pView);
  // m_bJoined still holds the state from before this step, so nonzero means the tables were just
  // separated and the second one is back with cells of its own to refresh. After a join it is
  // empty and off the page.
  if (m_bJoined != 0) m_pSecond->Recalculation().RefreshReferences(m_pView);
  m_pTable->Invalidate(m_pView, 0);
  m_pView->EnsureVisible(nullptr);
  // The opposite record has taken over, so this spent one lets go of its object list.
  m_objects.clear();
  return true;
}

// InitForTable was given the first table alone, so the second table, its cells and the widened
// cells are checked here by hand.
bool CUndoMergeLineAction::RefersToAny(const UndoObjectSet& objects) const {
  return CTableUndoAction::RefersToAny(objects) || objects.count(m_pSecond) != 0 || AnyIn(m_secondCells, objects) ||
         AnyIn(m_widenedCells, objects);
}

// ---- a table divided ----

bool CUndoSplitLineAction::Init(CBasicObj* table, CBasicObj* newTable, CBasicObj* currentCell,
                                const std::vector<CBasicObj*>& cellsBefore, std::vector<CRect> rectsBefore,
                                const std::vector<CBasicObj*>& cellsAfter, std::vector<CRect> rectsAfter,
                                const std::vector<CBasicObj*>& newCells, std::vector<CRect> newRects) {
  // Both objects must be tables or the record is refused. The current cell may be missing or of
  // another kind; the cast then stores null and the record is still accepted.
  m_pNew = dynamic_cast<CTableFrame*>(newTable);
  if (m_pNew == nullptr || !InitForTable(dynamic_cast<CTableFrame*>(table))) return false;
  m_pCurrent = dynamic_cast<CTableCell*>(currentCell);
  m_cellsBefore = AsCells(cellsBefore);
  m_rectsBefore = std::move(rectsBefore);
  m_cellsAfter = AsCells(cellsAfter);
  m_rectsAfter = std::move(rectsAfter);
  m_newCells = AsCells(newCells);
  m_newRects = std::move(newRects);
  return true;
}

// Takes the new table's cells back. Those that belonged to the old table before the division
// return to it, and those made for the new table stay in this record. With A, B, C, D before and
// C, D, E in the new table, C and D go back while E is kept in m_ownedCells.
void CUndoSplitLineAction::JoinBack() {
  m_pNew->Invalidate(m_pView, 0);
  const std::unordered_set<const CTableCell*> before(m_cellsBefore.begin(), m_cellsBefore.end());
  std::vector<std::unique_ptr<CTableCell>> returning;
  for (auto& cell : m_pNew->Cells().ReleaseCells(m_newCells)) {
    if (before.count(cell.get()) != 0)
      returning.push_back(std::move(cell));
    else
      m_ownedCells.push_back(std::move(cell));
  }
  // The old rows and columns are cleared before the set of cells changes, and built again once the
  // rectangles are back.
  m_pTable->ClearRowsCols(false);
  m_pTable->Cells().TakeCells(std::move(returning));
  // This covers the cells that never left the old table as well as the returning ones, since the
  // division may have resized either.
  ApplyRects(m_pView, m_cellsBefore, m_rectsBefore);
  m_pTable->RebuildRowsCols();
  m_pNew->RebuildRowsCols();
  if (CTablePage* page = m_pView->GetCurrentPage()) m_ownedNew = page->RemoveObject(m_pView, m_pNew, false);
  // Comes after the rebuild, when the cell is back in the old table and its rows are in order.
  m_pTable->SetCurrentCell(m_pView, m_pCurrent);
}

// Repeats the division with the same cell objects, so pointers kept by other records to these
// cells stay good. The cells to move are the new table's cells less those this record owns, which
// were made for it.
void CUndoSplitLineAction::DivideAgain() {
  m_pTable->Invalidate(m_pView, 0);
  std::unordered_set<const CTableCell*> made;
  // Must be read before m_ownedCells is given away below, as it tells which cells the old table
  // does not have.
  for (const auto& cell : m_ownedCells) made.insert(cell.get());
  std::vector<CTableCell*> leaving;
  for (CTableCell* cell : m_newCells)
    if (made.count(cell) == 0) leaving.push_back(cell);
  std::vector<std::unique_ptr<CTableCell>> moved = m_pTable->Cells().ReleaseCells(leaving);
  ApplyRects(m_pView, m_cellsAfter, m_rectsAfter);
  m_pNew->Cells().TakeCells(std::move(moved));
  m_pNew->Cells().TakeCells(std::move(m_ownedCells));
  // A moved-from vector has no promised content, so it is emptied before Execute passes it to the
  // opposite record.
  m_ownedCells.clear();
  // Done after both groups have arrived, so the rectangles reach moved and made cells alike.
  ApplyRects(m_pView, m_newCells, m_newRects);
  m_pTable->RebuildRowsCols();
  m_pNew->RebuildRowsCols();
  if (CTablePage* page = m_pView->GetCurrentPage()) page->AddObject(m_pView, std::move(m_ownedNew), true);
  m_pNew->Invalidate(m_pView, 0);
  m_pView->Select(m_pNew, true);
}

// Follows the same course as the join's record, with m_bApart choosing the branch: 1 joins the new
// table back, 0 divides again.
bool CUndoSplitLineAction::Execute(CUndoManager& manager) {
  if (m_pView == nullptr || m_pTable == nullptr || m_pNew == nullptr) return false;
  m_pView->Select(nullptr, false);
  if (!MakePageCurrent(m_nPageIndex)) return false;
  m_pView->Select(m_pTable, false);
  m_pTable->ClearSelection(m_pView);
  if (m_bApart != 0)
    JoinBack();
  else
    DivideAgain();
  // Built after the branch has run, because JoinBack fills m_ownedNew and m_ownedCells and
  // DivideAgain gives them away. Both are moved, the rest is copied.
  auto opposite = std::make_unique<CUndoSplitLineAction>(manager);
  opposite->InitForTable(m_pTable);
  opposite->m_pCurrent = m_pCurrent;
  opposite->m_pNew = m_pNew;
  opposite->m_cellsBefore = m_cellsBefore;
  opposite->m_rectsBefore = m_rectsBefore;
  opposite->m_cellsAfter = m_cellsAfter;
  opposite->m_rectsAfter = m_rectsAfter;
  opposite->m_newCells = m_newCells;
  opposite->m_newRects = m_newRects;
  opposite->m_bApart = 1 - m_bApart;
  opposite->m_ownedNew = std::move(m_ownedNew);
  opposite->m_ownedCells = std::move(m_ownedCells);
  manager.File(OppositeMode(), std::move(opposite));
  m_pTable->Recalculation().RefreshReferences(m_pView);
  // Zero means DivideAgain has just run, so the new table is in the document and its references
  // need refreshing too.
  if (m_bApart == 0) m_pNew->Recalculation().RefreshReferences(m_pView);
  m_pTable->Invalidate(m_pView, 0);
  m_pView->EnsureVisible(nullptr);
  m_objects.clear();
  return true;
}

bool CUndoSplitLineAction::RefersToAny(const UndoObjectSet& objects) const {
  return CTableUndoAction::RefersToAny(objects) || objects.count(m_pNew) != 0 || AnyIn(m_cellsBefore, objects) ||
         AnyIn(m_newCells, objects);
}

// ---- a table's format ----

CUndoTableFormatAction::~CUndoTableFormatAction() = default;

// The picture is cloned, so the record's copy outlives any change to the object's own. An object
// without a picture leaves the field null.
CUndoTableFormatAction::SFill CUndoTableFormatAction::FillOf(const CBasicObj& obj) {
  SFill fill;
  fill.noFill = obj.IsNoFill();
  if (obj.GetFillImage() != nullptr) fill.picture = obj.GetFillImage()->Clone();
  fill.color = obj.GetFillColor();
  fill.hatchStyle = obj.GetHatchStyle();
  fill.hatchColor = obj.GetHatchColor();
  return fill;
}

// The CFilledObj:: prefix calls the base setters directly, passing over any override in the table
// or cell class. The picture is cloned again on the way out, so the stored fill remains whole.
void CUndoTableFormatAction::ApplyFill(CViewServices* view, CFilledObj& obj, const SFill& fill) {
  // The colour first: setting it drops a picture, which comes back after.
  obj.CFilledObj::SetFillColor(view, fill.color);
  obj.CFilledObj::SetHatchStyle(view, fill.hatchStyle);
  obj.CFilledObj::SetHatchColor(view, fill.hatchColor);
  obj.CFilledObj::SetFillImage(view, fill.picture ? fill.picture->Clone() : nullptr);
  obj.CFilledObj::SetNoFill(view, fill.noFill);
}

bool CUndoTableFormatAction::Init(CBasicObj* table) {
  m_pTable = dynamic_cast<CTableFrame*>(table);
  if (m_pTable == nullptr) return false;
  // A table may sit inside another object, so the page index is asked of its outermost ancestor.
  m_nPageIndex = TopMostAncestor(m_pTable)->GetPageIndex();
  AddObject(m_pTable);
  for (int side = 0; side < 4; ++side) m_border[side] = m_pTable->IsBorderVisible(side) ? 1 : 0;
  m_nBorderStyle = m_pTable->GetLineStyle(0);
  m_crBorder = m_pTable->GetLineColor(0);
  m_nAutoFormat = m_pTable->GetAutoFormat();
  m_tableFill = FillOf(*m_pTable);
  // Formats are stored by position, without the cell's pointer. Restore walks GetAllCells in the
  // same way, so the record relies on the table keeping its cells and their order.
  for (const CTableCell* cell : m_pTable->GetAllCells()) {
    SCellFormat format;
    for (int which = 0; which < 2; ++which) {
      format.lineStyle[which] = cell->GetLineStyle(which);
      format.lineColor[which] = cell->GetLineColor(which);
    }
    format.fill = FillOf(*cell);
    m_cells.push_back(std::move(format));
  }
  // A table without rows has no first row, and both first-row lists then stay empty.
  if (const CTableRC* row = m_pTable->GetRow(0)) {
    for (CTableCell* cell : row->Cells()) {
      m_firstRow.push_back(cell);
      // Clone hands over a base pointer; release and the cast pass that same ownership to a cell
      // pointer.
      m_firstRowCopies.push_back(std::unique_ptr<CTableCell>(static_cast<CTableCell*>(cell->Clone().release())));
    }
  }
  return true;
}

// The first row's whole-cell copies go in first, then the recorded lines and fills are set over
// all cells, first row included, so these have the last word.
void CUndoTableFormatAction::Restore() {
  for (size_t i = 0; i < m_firstRow.size(); ++i) m_firstRow[i]->CopyCellFormat(m_pView, *m_firstRowCopies[i]);
  m_pTable->SetBorderVisible(m_pView, m_border[0], m_border[1], m_border[2], m_border[3]);
  m_pTable->SetLineStyle(m_pView, m_nBorderStyle, 0);
  m_pTable->SetLineColor(m_pView, m_crBorder, 0);
  m_pTable->SetAutoFormat(m_nAutoFormat);
  ApplyFill(m_pView, *m_pTable, m_tableFill);
  size_t index = 0;
  for (CTableCell* cell : m_pTable->GetAllCells()) {
    // Cells beyond the recorded number keep their present look.
    if (index == m_cells.size()) break;
    const SCellFormat& format = m_cells[index++];
    for (int which = 0; which < 2; ++which) {
      cell->SetLineStyle(m_pView, format.lineStyle[which], which);
      cell->SetLineColor(m_pView, format.lineColor[which], which);
    }
    ApplyFill(m_pView, *cell, format.fill);
  }
}

bool CUndoTableFormatAction::Execute(CUndoManager& manager) {
  if (m_pTable == nullptr || !RestoreContext()) return false;
  // The opposite reads the table's present look in Init, so it must be made before Restore changes
  // it.
  auto opposite = std::make_unique<CUndoTableFormatAction>(manager);
  if (!opposite->Init(m_pTable)) return false;
  opposite->m_lines = m_lines;
  Restore();
  // An empty m_removedLines means the preset's lines are in their cells, so they are taken out and
  // given to the opposite record. Otherwise this record holds them and puts them back. For a
  // preset that added three lines, undo moves three into the redo record, and redo returns them
  // and files a record holding none.
  if (m_removedLines.empty()) {
    for (CBasicObj* line : m_lines) {
      auto* cell = dynamic_cast<CTableCell*>(line->GetParent());
      if (cell == nullptr) continue;
      // A line whose removal yields nothing is left out, so the opposite record has no null line
      // to put back.
      if (auto removed = cell->RemoveChild(m_pView, line, 0)) opposite->m_removedLines.emplace_back(cell, std::move(removed));
    }
  } else {
    for (auto& [cell, line] : m_removedLines) {
      // The rectangle is read before AddChild and written again after it, so the line ends where
      // it stood. The plain pointer is needed because `line` is empty once moved.
      const CRect rect = line->GetRect();
      CBasicObj* back = line.get();
      cell->AddChild(std::move(line));
      back->SetRectDirect(rect.left, rect.top, rect.right, rect.bottom);
    }
    m_removedLines.clear();
  }
  manager.File(OppositeMode(), std::move(opposite));
  m_pTable->Invalidate(m_pView, 0);
  return true;
}

// Compares addresses without touching the lines, so a line counts whether it is in its cell or
// held by a record.
bool CUndoTableFormatAction::RefersToAny(const UndoObjectSet& objects) const {
  return objects.count(m_pTable) != 0 || AnyIn(m_firstRow, objects) ||
         std::any_of(m_lines.begin(), m_lines.end(), [&](const CBasicObj* l) { return objects.count(l) != 0; }) ||
         CUndoAction::RefersToAny(objects);
}

// ---- the builder's share ----

std::unique_ptr<CUndoAction> CTableUndoBuilder::BuildSplitLine(
    CUndoManager& manager, CBasicObj* table, CBasicObj* newTable, CBasicObj* currentCell,
    const std::vector<CBasicObj*>& cellsBefore, std::vector<CRect> rectsBefore, const std::vector<CBasicObj*>& cellsAfter,
    std::vector<CRect> rectsAfter, const std::vector<CBasicObj*>& newCells, std::vector<CRect> newRects) {
  // Null tells the caller that no record was made because one of the two objects is not a table.
  auto action = std::make_unique<CUndoSplitLineAction>(manager);
  if (!action->Init(table, newTable, currentCell, cellsBefore, std::move(rectsBefore), cellsAfter,
                    std::move(rectsAfter), newCells, std::move(newRects)))
    return nullptr;
  return action;
}

std::unique_ptr<CUndoAction> CTableUndoBuilder::BuildTableFormat(CUndoManager& manager, CBasicObj* table) {
  auto action = std::make_unique<CUndoTableFormatAction>(manager);
  if (!action->Init(table)) return nullptr;
  return action;
}

// ---- a sort ----

bool CUndoTableSortAction::Init(std::vector<CTableCell*> cells, std::vector<CRect> before, std::vector<CRect> after,
                                std::vector<std::pair<CTableCell*, std::string>> formulas) {
  // Each cell needs both rectangles, so lists of unequal length are refused. State 1 stands for a
  // table that is sorted now.
  if (!InitFromSelection() || cells.size() != before.size() || cells.size() != after.size()) return false;
  m_nState = 1;
  m_cells = std::move(cells);
  m_before = std::move(before);
  m_after = std::move(after);
  m_formulas = std::move(formulas);
  return true;
}

bool CUndoTableSortAction::InitGrid(std::vector<CTableCell*> cells, SGridLinesMove lines,
                                    std::vector<std::pair<CTableCell*, std::string>> formulas) {
  // Without this check an empty list would make the subtraction below wrap round to a huge
  // unsigned count.
  if (lines.lefts.empty() || lines.tops.empty()) return false;
  // Lines bound the columns and rows, so there is one more line than spaces: 5 lefts and 4 tops
  // give 4 columns, 3 rows and 12 cells. The shifts must then number 3 when rows were sorted and 4
  // when columns were.
  const size_t width = lines.lefts.size() - 1, rows = lines.tops.size() - 1;
  if (cells.size() != rows * width || lines.shifts.size() != (lines.byRows ? rows : width) || !InitFromSelection())
    return false;
  m_nState = 1;
  m_cells = std::move(cells);
  m_gridLines = std::move(lines);
  m_formulas = std::move(formulas);
  return true;
}

bool CUndoTableSortAction::Execute(CUndoManager& manager) {
  if (!RestoreTableContext(true)) return false;
  // Turns the compact grid into two rectangles a cell, by the cell's row-by-row index, then drops
  // it. The opposite record is given the finished lists, so redo does not pass through here.
  if (m_gridLines) {
    m_before.resize(m_cells.size());
    m_after.resize(m_cells.size());
    for (size_t i = 0; i < m_cells.size(); ++i) {
      m_before[i] = m_gridLines->Before(i);
      m_after[i] = m_gridLines->After(i);
    }
    m_gridLines.reset();
  }
  const bool sorted = m_nState == 1;
  CTableGeometryAction::ApplyRects(sorted);
  // Going back from the sorted state writes the saved formulas again; going forward clears them as
  // the sort did.
  for (auto& [cell, formula] : m_formulas) cell->SetFormula(sorted ? formula : std::string());
  auto opposite = std::make_unique<CUndoTableSortAction>(manager);
  if (opposite->Init(m_cells, m_before, m_after, m_formulas)) {
    // Init sets the state to 1, so the flipped value has to be written after it.
    opposite->m_nState = 1 - m_nState;
    manager.File(OppositeMode(), std::move(opposite));
  }
  CloseStructure();
  return true;
}

// Cells whose formulas were cleared are checked as well, since Execute writes to them.
bool CUndoTableSortAction::RefersToAny(const UndoObjectSet& objects) const {
  return CTableGeometryAction::RefersToAny(objects) ||
         std::any_of(m_formulas.begin(), m_formulas.end(), [&](const auto& f) { return objects.count(f.first) != 0; });
}
