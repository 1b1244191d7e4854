// The grid's text exchange: the clipboard and pasted text, sorting rows by a
// column, and the comma-separated text file.

#include <algorithm>
#include <numeric>

#include "exchange/grid/GridCtrl.h"
#include "exchange/grid/GridText.h"
#include "platform/Clipboard.h"
#include "platform/DataObject.h"
#include "platform/DrawText.h"
#include "platform/File.h"
#include "platform/MessageBox.h"

// Builds tab-separated lines over the rectangle around the selection. Unselected cells inside it
// give nothing but keep their tab, while selected empty cells give a space. With only A at the top
// left and D at the bottom right of a two by two range, the result is A, tab, newline, tab, D and
// a closing zero. That zero is part of the string's size, so an empty result means there was no
// valid range.
std::string CVexelGridCtrl::CopyTextFromGrid() const {
  const CCellRange range = GetSelectedCellRange();
  if (!IsValid(range)) return std::string();
  std::string text;
  for (int r = range.minRow; r <= range.maxRow; ++r) {
    for (int c = range.minCol; c <= range.maxCol; ++c) {
      if (GetItemState(r, c) & GVIS_SELECTED) {
        const std::string value = GetItemText(r, c);
        text += value.empty() ? std::string(" ") : value;
      }
      if (c != range.maxCol) text += '\t';
    }
    if (r != range.maxRow) text += '\n';
  }
  text += '\0';
  return text;
}

void CVexelGridCtrl::OnEditCopy() {
  std::string text = CopyTextFromGrid();
  if (text.empty()) return;
  // The clipboard's text carries no terminating zero.
  text.pop_back();
  if (!OpenClipboard()) return;
  EmptyClipboard();
  SetClipboardData(CF_TEXT, text);
  CloseClipboard();
}

void CVexelGridCtrl::CutSelectedText() {
  if (!m_bEditable) return;
  // The loop walks a copy, so a change to m_selected during the calls cannot invalidate the
  // iteration.
  for (const CCellID& cell : std::vector<CCellID>(m_selected.begin(), m_selected.end())) {
    if (!IsCellEditable(cell)) continue;
    SetItemText(cell.row, cell.col, std::string());
    InvalidateCellRect(cell);
  }
  SetModified(true);
}

void CVexelGridCtrl::OnEditCut() {
  if (!m_bEditable) return;
  OnEditCopy();
  CutSelectedText();
}

void CVexelGridCtrl::OnEditPaste() {
  if (!m_bEditable) return;
  // Without a current cell the paste starts at the first cell that is not fixed; the second check
  // covers a grid that has none.
  const CCellID cell = IsValid(m_idCurrentCell) ? m_idCurrentCell : GetTopLeftNonFixedCell();
  if (!IsValid(cell)) return;
  PasteTextToGrid(cell, CClipboardData());
}

void CVexelGridCtrl::OnEditSelectAll() { SelectAllCells(); }

bool CVexelGridCtrl::PasteTextToGrid(const CCellID& cell, const CDataObject& data) {
  if (!IsCellEditable(cell) || !data.IsDataAvailable(CF_TEXT)) return false;
  const std::optional<std::string> text = data.GetData(CF_TEXT);
  if (!text) return false;
  const std::vector<std::vector<std::string>> lines = SplitPastedText(*text);
  for (size_t line = 0; line < lines.size(); ++line) {
    for (size_t value = 0; value < lines[line].size(); ++value) {
      const int row = cell.row + int(line);
      const int col = cell.col + int(value);
      // The grid does not grow to fit the text. Three lines pasted at row 4 of a five-row grid
      // fill row 4, and those for rows 5 and 6 are dropped.
      if (!IsValid(row, col)) continue;
      SetItemText(row, col, lines[line][value]);
      SetItemState(row, col, GetItemState(row, col) & ~GVIS_SELECTED);
      SetModified(true);
    }
  }
  if (IsWindow() && m_bAllowDraw) Invalidate();
  return true;
}

// ---- sorting ----

namespace {

// Rows reordered by `order` (old indices in their new places), whole with their heights.
template <typename Rows, typename Heights>
void Reorder(Rows& rows, Heights& heights, int first, const std::vector<int>& order) {
  // Rows pass through scratch containers because writing in place would overwrite rows not yet
  // read. The order must name each index from first onward exactly once. With first 1 and order 3,
  // 1, 2, old row 3 lands in row 1, old row 1 in row 2 and old row 2 in row 3.
  Rows movedRows;
  Heights movedHeights;
  for (int index : order) {
    movedRows.push_back(std::move(rows[size_t(index)]));
    movedHeights.push_back(heights[size_t(index)]);
  }
  for (size_t i = 0; i < order.size(); ++i) {
    rows[size_t(first) + i] = std::move(movedRows[i]);
    heights[size_t(first) + i] = movedHeights[i];
  }
}

}  // namespace

bool CVexelGridCtrl::SortTextItems(int col, bool ascending) {
  if (col < 0 || col >= m_nCols) return false;
  // The selection is kept as cell positions, so after the move it would point at other rows'
  // contents.
  ResetSelectedRange();
  const int first = m_nFixedRows;
  // Fixed rows stay out of the sort: with two fixed rows out of six, the order starts as 2, 3, 4,
  // 5.
  std::vector<int> order(size_t(std::max(0, GetRowCount() - first)));
  std::iota(order.begin(), order.end(), first);
  // GB2312 bytes compared unsigned: level-1 characters fall in pinyin order.
  auto text = [&](int row) -> const std::string& { return m_rows[size_t(row)][size_t(col)]->text; };
  // Descending order swaps the operands instead of negating the result, so equal texts still
  // compare as not less. The sort needs that, and it keeps ties in their earlier order in both
  // directions.
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    return ascending ? text(a).compare(text(b)) < 0 : text(b).compare(text(a)) < 0;
  });
  Reorder(m_rows, m_rowHeights, first, order);
  SizesChanged();
  if (IsWindow() && m_bAllowDraw) Invalidate();
  return true;
}

// Works as SortTextItems does, but the callback sees the data values of the two cells, not their
// text or row numbers. A negative result puts the first before the second, and userData is handed
// through unchanged.
bool CVexelGridCtrl::SortItems(const CompareFn& compare, int col, bool ascending, LPARAM userData) {
  if (col < 0 || col >= m_nCols || !compare) return false;
  ResetSelectedRange();
  const int first = m_nFixedRows;
  std::vector<int> order(size_t(std::max(0, GetRowCount() - first)));
  std::iota(order.begin(), order.end(), first);
  auto data = [&](int row) { return m_rows[size_t(row)][size_t(col)]->data; };
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    return ascending ? compare(data(a), data(b), userData) < 0 : compare(data(b), data(a), userData) < 0;
  });
  Reorder(m_rows, m_rowHeights, first, order);
  SizesChanged();
  if (IsWindow() && m_bAllowDraw) Invalidate();
  return true;
}

// ---- the text file ----

namespace {

// How many cells a loaded file may make: a few thousand, and more the longer it is.
constexpr size_t kLoadCellsBase = 4096;
constexpr size_t kLoadCellsPerByte = 8;

}  // namespace

// Fixed rows and columns are written too, so the first line holds row 0, which Load takes as the
// column headings. The text is completed in memory before the file is touched.
bool CVexelGridCtrl::Save(const std::string& fileName) {
  std::string text;
  for (int r = 0; r < GetRowCount(); ++r) {
    for (int c = 0; c < m_nCols; ++c) {
      if (c > 0) text += ',';
      text += QuoteCsvField(GetItemText(r, c));
    }
    text += '\n';
  }
  try {
    WriteFileAtomically(fileName, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
  } catch (const CFileException&) {
    AfxMessageBox("Unable to save grid list");
    return false;
  }
  return true;
}

bool CVexelGridCtrl::Load(const std::string& fileName) {
  std::vector<uint8_t> bytes;
  try {
    bytes = ReadFileBytes(fileName);
  } catch (const CFileException&) {
    AfxMessageBox("Unable to load grid data");
    return false;
  }
  const std::vector<std::vector<std::string>> records =
      ParseCsvRecords(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  // Every line makes a whole row: a file of short lines under a wide first
  // line would ask for far more cells than it holds text.
  const size_t columns = records.empty() ? 0 : records.front().size();
  // Dividing the limit avoids overflow in records times columns, and the test for zero columns
  // protects the division. A 100-byte file may make 4096 + 800 = 4896 cells, so with 50 columns up
  // to 97 records pass. The check precedes DeleteAllItems, so a refused file leaves the grid as it
  // was.
  if (columns > 0 && records.size() > (kLoadCellsBase + kLoadCellsPerByte * bytes.size()) / columns) {
    AfxMessageBox("Unable to load grid data");
    return false;
  }
  // Drawing is held off during the rebuild and then put back to its earlier setting, so a caller
  // that had turned it off finds it still off.
  const bool redraw = m_bAllowDraw;
  m_bAllowDraw = false;
  DeleteAllItems();
  if (!records.empty()) {
    for (const std::string& heading : records.front()) InsertColumn(heading, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    for (size_t i = 1; i < records.size(); ++i) {
      const std::vector<std::string>& values = records[i];
      const int row = InsertRow(values.empty() ? std::string() : values.front());
      if (row < 0) break;
      // The first value went in with InsertRow, so this starts at column 1. Values beyond the
      // heading count are ignored, and a short line sets only the cells it has.
      for (size_t c = 1; c < values.size() && int(c) < m_nCols; ++c) SetItemText(row, int(c), values[c]);
    }
  }
  AutoSizeColumns();
  m_bAllowDraw = redraw;
  ResetScrollBars();
  if (IsWindow() && m_bAllowDraw) Invalidate();
  return true;
}
