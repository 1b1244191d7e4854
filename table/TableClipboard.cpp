#include "table/TableClipboard.h"

#include <string_view>

#include "base/CellText.h"
#include "base/ClipboardText.h"
#include "model/VexelData.h"
#include "model/ViewServices.h"
#include "platform/Clipboard.h"
#include "table/CellContentsSnapshot.h"
#include "table/TableCell.h"
#include "table/TableEditSupport.h"
#include "table/TableFrame.h"
#include "table/TableRC.h"

namespace {
constexpr int kCellBytes = 2;
constexpr std::string_view kTabCell{"\t\0", 2};
constexpr std::string_view kReturnCell{"\r\0", 2};

// The cell's text, formula and raw value go and its dependents compute
// again, each cell with a fresh evaluation count.
void ClearCellContent(CViewServices* view, CTableFrame& table, CTableCell& cell) {
  table.Recalculation().ResetEvaluationCount(view);
  cell.ClearContent(view);
  if (view != nullptr) view->InvalidateObject(&cell, 0);
}

// A cell's text in cell form as a block copy holds it: leading paragraph
// marks and one trailing mark left out.
std::string BlockCellText(const CTableCell* cell) {
  if (cell == nullptr) return {};
  std::string cells = cell->GetCellText(true);
  if (cells.size() >= kReturnCell.size() && std::string_view(cells).substr(cells.size() - kCellBytes) == kReturnCell)
    cells.resize(cells.size() - kCellBytes);
  return cells;
}
}  // namespace

void CTableClipboard::ClearSelectedCells(CViewServices* view) {
  m_table.Recalculation().BeginUserAction(view);
  CCellContentsSnapshot changed;
  const std::vector<CTableCell*> selected = m_table.CellSelection().Cells();
  for (CTableCell* cell : selected) {
    if (m_table.IsCellProtected(view, *cell)) continue;
    if (!changed.Keep(*cell)) break;
    ClearCellContent(view, m_table, *cell);
  }
  changed.Record(view);
}

void CTableClipboard::Copy(CViewServices* view) {
  CTableCell* current = m_table.GetCurrentCell();
  if (current == nullptr) return;
  if (current->IsActive()) {
    current->Copy(view);
    return;
  }
  if (m_table.CellSelection().Cells().size() == 1) {
    current->CopyAll(view);
    return;
  }
  int top = 0, left = 0, bottom = 0, right = 0;
  m_table.GetSelTopLeft(top, left);
  m_table.GetSelBottomRight(bottom, right);
  std::string block;
  for (int r = top; r <= bottom; ++r) {
    for (int c = left; c <= right; ++c) {
      block += BlockCellText(m_table.GetCell(r, c));
      block += kTabCell;
    }
    block += kReturnCell;
  }
  CellsToText(block);
  if (OpenClipboard()) {
    EmptyClipboard();
    CloseClipboard();
  }
  SetClipboardText(block);
}

void CTableClipboard::Cut(CViewServices* view) {
  CTableCell* current = m_table.GetCurrentCell();
  if (current == nullptr) return;
  if (current->IsActive()) {
    current->Cut(view);
    return;
  }
  Copy(view);
  ClearSelectedCells(view);
}

void CTableClipboard::Paste(CViewServices* view, int flag) {
  CTableCell* current = m_table.GetCurrentCell();
  if (current == nullptr) return;
  if (current->IsActive()) {
    current->Paste(view, flag);
    return;
  }
  std::string text;
  if (GetClipboardTextCells(text, ClipboardTabs::kKeep) == 0) return;
  int startRow = 0, startCol = 0;
  if (m_table.CellSelection().Cells().size() == 1) {
    m_table.GetCellRowCol(current, false, startRow, startCol);
  } else {
    m_table.GetSelTopLeft(startRow, startCol);
  }
  if (startRow < 0 || startCol < 0) return;

  m_table.Recalculation().BeginUserAction(view);
  CCellContentsSnapshot changed;
  int row = startRow, col = startCol;
  // False when a receiving cell cannot be copied for undo: the walk stops.
  const auto deliver = [&](const std::string& value) {
    CTableCell* cell = m_table.GetCell(row, col);
    if (cell == nullptr) return true;
    if (!changed.Keep(*cell)) return false;
    if (!m_table.IsCellProtected(view, *cell)) {
      ClearCellContent(view, m_table, *cell);
      cell->ResetText(view, value);
    }
    m_table.SelectCell(view, cell, false);
    return true;
  };
  std::string value;
  bool rowReceived = false;
  bool walking = true;
  for (size_t i = 0; walking && i + 1 < text.size(); i += kCellBytes) {
    const std::string_view cellChar(text.data() + i, kCellBytes);
    if (cellChar == kTabCell) {
      walking = deliver(value);
      ++col;
      value.clear();
      rowReceived = true;
    } else if (cellChar == kReturnCell && rowReceived) {
      // Rows of other programs end their last cell without a tab.
      if (!value.empty()) walking = deliver(value);
      ++row;
      col = startCol;
      value.clear();
      rowReceived = false;
    } else {
      value += cellChar;
    }
  }
  // A block's own last row ends with a carriage return and leaves nothing.
  if (walking && !value.empty()) deliver(value);
  changed.Record(view);
}

// Clearing a filled-in form: what the user typed goes, what the form holds
// (locked cells and, under form-fill protection, formulas) stays.
void CTableClipboard::ClearFilledCells(CViewServices* view) {
  if (CTableCell* current = m_table.GetCurrentCell(); current != nullptr && current->IsActive()) current->EndEdit(view);
  m_table.Recalculation().BeginUserAction(view);
  CCellContentsSnapshot snapshot;
  for (int r = 0; r < m_table.GetRowCount(); ++r) {
    for (CTableCell* cell : m_table.GetRow(r)->Cells()) {
      if (m_table.IsCellProtected(view, *cell)) continue;
      // A cell without its copy cannot come back: the rest of its row stays.
      if (!snapshot.Keep(*cell)) break;
      m_table.Recalculation().ResetEvaluationCount(view);
      cell->ClearContent(view);
      if (view != nullptr) view->InvalidateObject(cell, 0);
    }
  }
  snapshot.Record(view);
}
