// Sorting a table's rows by key columns, or its columns by key rows. Lines
// whose keys compare equal keep their order; the lines are stacked again in
// their new order keeping their heights (widths).

#include <algorithm>
#include <functional>
#include <numeric>

#include "platform/Gb2312.h"
#include "platform/MessageBox.h"
#include "table/TableCell.h"
#include "table/TableEditSupport.h"
#include "table/TableFrame.h"
#include "table/TableRC.h"
#include "table/TableUndoTableActions.h"

namespace {
constexpr int IDS_SORT_IRREGULAR = 41514;  // 不能对不规则表格进行排序!

// What a key cell compares by, read once per line rather than per comparison.
struct SKeyValue {
  double number = 0;
  std::string text;
};

int CompareKeys(const SKeyValue& a, const SKeyValue& b, bool numeric, bool ignoreCase) {
  if (numeric) return a.number > b.number ? 1 : (a.number < b.number ? -1 : 0);
  return ignoreCase ? CompareNoCase(a.text, b.text) : a.text.compare(b.text);
}

bool IsValidRange(int first, int last, int count) {
  return first >= 0 && last >= 0 && first < count && last < count && first != last;
}
}  // namespace

bool CTableFrame::SortLines(const SSortRequest& request) {
  const int count = request.byRows ? GetRowCount() : GetColCount();
  const int first = std::min(request.first, request.last), last = std::max(request.first, request.last);
  if (!IsValidRange(first, last, count) || request.keys.empty()) return false;
  const size_t lines = size_t(last - first + 1);
  std::vector<std::vector<SKeyValue>> keys(lines);
  for (size_t i = 0; i < lines; ++i) {
    const int line = first + int(i);
    for (const SSortKey& key : request.keys) {
      const CTableCell* cell = request.byRows ? GetCell(line, key.index) : GetCell(key.index, line);
      SKeyValue value;
      if (cell != nullptr) {
        if (request.numeric)
          value.number = cell->GetNumber();
        else
          value.text = cell->GetTextString();
      }
      keys[i].push_back(std::move(value));
    }
  }
  std::vector<size_t> order(lines);
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    for (size_t k = 0; k < request.keys.size(); ++k) {
      const int c = CompareKeys(keys[a][k], keys[b][k], request.numeric, request.ignoreCase);
      if (c != 0) return request.keys[k].ascending ? c < 0 : c > 0;
    }
    return false;
  });
  // Stacked again from where the range began, each line keeping its extent.
  const CTableRC* start = request.byRows ? GetRow(first) : GetCol(first);
  int at = request.byRows ? start->LineRect().top : start->LineRect().left;
  std::vector<int> shifts(lines);
  for (const size_t index : order) {
    const int line = first + int(index);
    const CTableRC* from = request.byRows ? GetRow(line) : GetCol(line);
    shifts[index] = at - (request.byRows ? from->LineRect().top : from->LineRect().left);
    at += request.byRows ? GetRowHeight(line) : GetColWidth(line);
  }
  ReorderLines(request.byRows, first, order, shifts);
  return true;
}

namespace {
// Runs one sort of the table as one undo step of the cells' rectangles.
template <class Sort>
void SortRecorded(CViewServices* view, CTableFrame& table, const CTableFrame::SSortRequest& range, Sort sort) {
  if (!table.IsRegular()) {
    AfxMessageBox(IDS_SORT_IRREGULAR, MB_ICONINFORMATION | MB_TASKMODAL);
    return;
  }
  const int count = range.byRows ? table.GetRowCount() : table.GetColCount();
  if (!IsValidRange(range.first, range.last, count)) return;
  const std::vector<CTableCell*> cells = table.GetAllCells();
  std::vector<CRect> before = CellRects(cells);
  if (!sort()) return;
  std::vector<CRect> after = CellRects(cells);
  if (CUndoManager* undo = TableUndoOf(view))
    undo->RecordTableLayout(UndoMode::NewEdit, 1, AsObjects(cells), before, after);
  // Formulas name cells by place: after a sort they name others.
  const std::vector<CTableCell*> moved = table.GetAllCells();
  if (std::any_of(moved.begin(), moved.end(), [](const CTableCell* c) { return !c->GetFormula().empty(); }))
    table.RefreshReferences(view);
  if (view != nullptr) {
    view->EnsureVisible(&table);
    view->SetModified();
  }
  table.Invalidate(view, 0);
}

CTableFrame::SSortRequest OneKey(bool byRows, int first, int last, int key, bool ascending, bool numeric,
                              bool ignoreCase) {
  return {byRows, first, last, {{key, ascending}}, numeric, ignoreCase};
}
}  // namespace

void CTableFrame::SortRows(CViewServices* view, int first, int last, int keyCol, bool ascending, bool numeric,
                           bool ignoreCase) {
  const SSortRequest request = OneKey(true, first, last, keyCol, ascending, numeric, ignoreCase);
  SortRecorded(view, *this, request, [&] { return SortLines(request); });
}

void CTableFrame::SortCols(CViewServices* view, int first, int last, int keyRow, bool ascending, bool numeric,
                           bool ignoreCase) {
  const SSortRequest request = OneKey(false, first, last, keyRow, ascending, numeric, ignoreCase);
  SortRecorded(view, *this, request, [&] { return SortLines(request); });
}

namespace {
// Within each run of lines equal by the previous key, the further keys.
bool SortRunsByNextKeys(CTableFrame& table, bool byRows, int first, int last, const CTableFrame::SSortKey& previous,
                        int levels, const CTableFrame::SSortKey& next, const CTableFrame::SSortKey& third,
                        bool numeric, bool ignoreCase,
                        const std::function<bool(const CTableFrame::SSortRequest&)>& sortLines) {
  if (levels != 1 && levels != 2) return false;
  auto keyCell = [&](int line) {
    return byRows ? table.GetCell(line, previous.index) : table.GetCell(previous.index, line);
  };
  bool sorted = false;
  for (int a = std::min(first, last); a <= std::max(first, last);) {
    int end = a;
    const CTableCell* head = keyCell(a);
    while (end + 1 <= std::max(first, last) && head != nullptr &&
           head->CompareCells(keyCell(end + 1), numeric, ignoreCase) == 0)
      ++end;
    if (end > a) {
      CTableFrame::SSortRequest run{byRows, a, end, {next}, numeric, ignoreCase};
      if (levels == 2) run.keys.push_back(third);
      sorted = sortLines(run) || sorted;
    }
    a = end + 1;
  }
  return sorted;
}
}  // namespace

void CTableFrame::SortRowsByNextKey(CViewServices* view, int first, int last, const SSortKey& previous, int levels,
                                    const SSortKey& next, const SSortKey& third, bool numeric, bool ignoreCase) {
  const SSortRequest range{true, first, last, {}, numeric, ignoreCase};
  SortRecorded(view, *this, range, [&] {
    return SortRunsByNextKeys(*this, true, first, last, previous, levels, next, third, numeric, ignoreCase,
                              [this](const SSortRequest& run) { return SortLines(run); });
  });
}

void CTableFrame::SortColsByNextKey(CViewServices* view, int first, int last, const SSortKey& previous, int levels,
                                    const SSortKey& next, const SSortKey& third, bool numeric, bool ignoreCase) {
  const SSortRequest range{false, first, last, {}, numeric, ignoreCase};
  SortRecorded(view, *this, range, [&] {
    return SortRunsByNextKeys(*this, false, first, last, previous, levels, next, third, numeric, ignoreCase,
                              [this](const SSortRequest& run) { return SortLines(run); });
  });
}

bool CTableFrame::SortWithoutFormulas(CViewServices* view, const SSortRequest& request) {
  if (!IsRegular()) {
    AfxMessageBox(IDS_SORT_IRREGULAR, MB_ICONINFORMATION | MB_TASKMODAL);
    return false;
  }
  const std::vector<CTableCell*> cells = GetAllCells();
  std::vector<CRect> before = CellRects(cells);
  std::vector<std::pair<CTableCell*, std::string>> formulas;
  for (CTableCell* cell : cells) {
    if (cell->GetFormula().empty()) continue;
    formulas.emplace_back(cell, cell->GetFormula());
    cell->SetFormula(std::string());
  }
  const bool sorted = SortLines(request);
  if (!sorted && formulas.empty()) return false;
  std::vector<CRect> after = CellRects(cells);
  if (CUndoManager* undo = TableUndoOf(view)) {
    auto action = std::make_unique<CUndoTableSortAction>(*undo);
    if (action->Init(AsObjects(cells), std::move(before), std::move(after), std::move(formulas)))
      undo->File(UndoMode::NewEdit, std::move(action));
  }
  RefreshReferences(view);
  if (view != nullptr) {
    view->EnsureVisible(this);
    view->SetModified();
  }
  Invalidate(view, 0);
  return true;
}
