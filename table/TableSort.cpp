// The lines are stacked again in their new order keeping their heights
// (widths).

#include "table/TableSort.h"

#include <algorithm>
#include <functional>
#include <numeric>
#include <optional>

#include "base/NumberText.h"
#include "platform/Gb2312.h"
#include "platform/MessageBox.h"
#include "table/TableCell.h"
#include "table/TableEditSupport.h"
#include "table/TableFetchAhead.h"
#include "table/TableFrame.h"
#include "table/TableGridSnapshot.h"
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

// The lines' new order and how far each moves, lines counted from the
// range's first.
struct SLineMoves {
  int first = 0;
  std::vector<size_t> order;
  std::vector<int> shifts;
};

// The keys of lines first.. in one flat array, line by line: a large
// table's keys cost no allocation each. `asGrid` where the keys count only
// once the table proves a full grid (MoveGridLines): a key's cells are then
// those of its crossing line at each line's place, a list read in order
// instead of a cell looked up behind each line.
std::vector<SKeyValue> ReadKeys(const CTableFrame& table, const CTableSort::SRequest& request, int first,
                                size_t lines, bool asGrid) {
  const size_t keyCount = request.keys.size();
  const int lineCount = request.byRows ? table.GetRowCount() : table.GetColCount();
  std::vector<const std::vector<CTableCell*>*> crossing(keyCount, nullptr);
  for (size_t k = 0; k < keyCount && asGrid; ++k) {
    const int index = request.keys[k].index;
    const CTableRC* line = request.byRows ? table.GetCol(index) : table.GetRow(index);
    if (line != nullptr && line->GetCellCount() == lineCount) crossing[k] = &line->Cells();
  }
  const auto cellOf = [&](size_t i, size_t k) -> const CTableCell* {
    const int line = first + int(i), index = request.keys[k].index;
    if (crossing[k] != nullptr) return (*crossing[k])[size_t(line)];
    return request.byRows ? table.GetCell(line, index) : table.GetCell(index, line);
  };
  // The first key's cells are fetched ahead, text and all.
  const auto wantsText = [&](const CTableCell& cell) { return !request.numeric || !cell.KnowsNumber(); };
  const auto keyCellAhead = [&](size_t i) { return cellOf(i, 0); };
  const auto lineAt = [&](size_t i) {
    return request.byRows ? table.GetRow(first + int(i)) : table.GetCol(first + int(i));
  };
  const bool lookedUp = std::find(crossing.begin(), crossing.end(), nullptr) != crossing.end();
  CCellTextFetchAhead texts(lines, keyCellAhead, wantsText);
  std::vector<SKeyValue> keys(lines * keyCount);
  for (size_t i = 0; i < lines; ++i) {
    if (lookedUp) FetchAhead(i, lines, lineAt);
    texts.At(i);
    for (size_t k = 0; k < keyCount; ++k) {
      const CTableCell* cell = cellOf(i, k);
      if (cell == nullptr) continue;
      if (request.numeric)
        keys[i * keyCount + k].number = cell->GetNumber();
      else
        keys[i * keyCount + k].text = cell->GetTextString();
    }
  }
  return keys;
}

// The lines in order of one numeric key, ties in their order: each number
// travels with its line's index, so that the merges read along one array.
std::vector<size_t> OrderByNumber(const std::vector<SKeyValue>& keys, bool ascending) {
  std::vector<std::pair<double, size_t>> numbered(keys.size());
  for (size_t i = 0; i < keys.size(); ++i) numbered[i] = {keys[i].number, i};
  std::stable_sort(numbered.begin(), numbered.end(), [ascending](const auto& a, const auto& b) {
    return ascending ? a.first < b.first : a.first > b.first;
  });
  std::vector<size_t> order(keys.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = numbered[i].second;
  return order;
}

std::optional<SLineMoves> PlanLineMoves(const CTableFrame& table, const CTableSort::SRequest& request,
                                        bool asGrid) {
  const int count = request.byRows ? table.GetRowCount() : table.GetColCount();
  const int first = std::min(request.first, request.last), last = std::max(request.first, request.last);
  if (!IsValidRange(first, last, count) || request.keys.empty()) return std::nullopt;
  const size_t lines = size_t(last - first + 1), keyCount = request.keys.size();
  const std::vector<SKeyValue> keys = ReadKeys(table, request, first, lines, asGrid);
  SLineMoves moves;
  moves.first = first;
  moves.order.resize(lines);
  if (keyCount == 1 && request.numeric) {
    moves.order = OrderByNumber(keys, request.keys.front().ascending);
  } else {
    std::iota(moves.order.begin(), moves.order.end(), 0);
    std::stable_sort(moves.order.begin(), moves.order.end(), [&](size_t a, size_t b) {
      for (size_t k = 0; k < keyCount; ++k) {
        const int c = CompareKeys(keys[a * keyCount + k], keys[b * keyCount + k], request.numeric, request.ignoreCase);
        if (c != 0) return request.keys[k].ascending ? c < 0 : c > 0;
      }
      return false;
    });
  }
  // Stacked again from where the range began, each line keeping its extent,
  // which reaches to where the next line starts (the last line's is its
  // own): each line is read once, in order.
  std::vector<int> starts(lines), extents(lines);
  const auto lineRect = [&](int line) -> const CRect& {
    return (request.byRows ? table.GetRow(line) : table.GetCol(line))->LineRect();
  };
  for (size_t i = 0; i < lines; ++i) {
    const CRect& r = lineRect(first + int(i));
    starts[i] = request.byRows ? r.top : r.left;
  }
  for (size_t i = 0; i + 1 < lines; ++i) extents[i] = starts[i + 1] - starts[i];
  if (last + 1 < count) {
    const CRect& next = lineRect(last + 1);
    extents[lines - 1] = (request.byRows ? next.top : next.left) - starts[lines - 1];
  } else {
    const CRect& r = lineRect(last);
    extents[lines - 1] = request.byRows ? r.Height() : r.Width();
  }
  int at = starts.front();
  moves.shifts.resize(lines);
  for (const size_t index : moves.order) {
    moves.shifts[index] = at - starts[index];
    at += extents[index];
  }
  return moves;
}
}  // namespace

bool CTableSort::SortLines(const SRequest& request, std::vector<int>* gridLineShifts) {
  const std::optional<SLineMoves> moves = PlanLineMoves(m_table, request, gridLineShifts != nullptr);
  if (!moves) return false;
  if (gridLineShifts == nullptr) {
    m_table.LineReorder().ReorderLines(request.byRows, moves->first, moves->order, moves->shifts);
    return true;
  }
  for (size_t i = 0; i < moves->shifts.size(); ++i) (*gridLineShifts)[size_t(moves->first) + i] += moves->shifts[i];
  return true;
}

namespace {
// Runs one sort of the table as one undo step of the cells' rectangles and
// of the formulas it cleared. `sort` adds each line's shift to the list it
// is given where the table is to move as a full grid, and sorts at once when
// given null; false when nothing sorted.
template <class Sort>
bool SortRecorded(CViewServices* view, CTableFrame& table, const CTableSort::SRequest& range,
                  FormulaHandling formulas, Sort sort) {
  const bool clear = formulas == FormulaHandling::kClear;
  const int count = range.byRows ? table.GetRowCount() : table.GetColCount();
  const bool sortable = clear || IsValidRange(range.first, range.last, count);
  // A table that is a full grid with its index up to date is regular: the
  // rebuild that would tell is spared, and the one visit to each cell that
  // finds the table a grid also moves the cell.
  bool sorted = false;
  std::vector<int> lineShifts;
  const auto sortAsGrid = [&] {
    lineShifts.assign(size_t(count), 0);
    sorted = sort(&lineShifts);
    return table.LineReorder().MoveGridLines(range.byRows, lineShifts, formulas);
  };
  std::optional<CTableGridSnapshot> grid;
  if (sortable) grid = sortAsGrid();
  if (!grid) {
    if ((sortable || !CTableGridSnapshot::Read(table)) && !table.IsRegular()) {
      AfxMessageBox(IDS_SORT_IRREGULAR, MB_ICONINFORMATION | MB_TASKMODAL);
      return false;
    }
    if (!sortable) return false;
    // The rebuild may have made the index a full grid's.
    grid = sortAsGrid();
  }
  std::vector<std::pair<CTableCell*, std::string>> cleared;
  bool hadFormulas = false;
  CUndoManager* undo = TableUndoOf(view);
  auto action = undo != nullptr ? std::make_unique<CUndoTableSortAction>(*undo) : nullptr;
  bool recorded = false;
  if (grid) {
    hadFormulas = grid->HasFormulas();
    cleared = grid->TakeCleared();
    if (!sorted && cleared.empty()) return false;
    if (action) recorded = action->InitGrid(grid->TakeCells(), grid->TakeLinesMove(range.byRows, std::move(lineShifts)),
                                            std::move(cleared));
  } else {
    const std::vector<CTableCell*> cells = table.GetAllCells();
    std::vector<CRect> before = CellRects(cells);
    hadFormulas = std::any_of(cells.begin(), cells.end(), [](const CTableCell* c) { return !c->GetFormula().empty(); });
    if (clear && hadFormulas) {
      for (CTableCell* cell : cells) {
        if (cell->GetFormula().empty()) continue;
        cleared.emplace_back(cell, cell->GetFormula());
        cell->SetFormula(std::string());
      }
    }
    sorted = sort(nullptr);
    if (!sorted && cleared.empty()) return false;
    if (action) recorded = action->Init(cells, std::move(before), CellRects(cells), std::move(cleared));
  }
  if (recorded) undo->File(UndoMode::NewEdit, std::move(action));
  // Formulas name cells by place: after a sort they name others.
  if (clear || hadFormulas) table.Recalculation().RefreshReferences(view);
  if (view != nullptr) {
    view->EnsureVisible(&table);
    view->SetModified();
  }
  table.Invalidate(view, 0);
  return true;
}

CTableSort::SRequest OneKey(bool byRows, int first, int last, int key, bool ascending, bool numeric,
                              bool ignoreCase) {
  return {byRows, first, last, {{key, ascending}}, numeric, ignoreCase};
}
}  // namespace

void CTableSort::SortRows(CViewServices* view, int first, int last, int keyCol, bool ascending, bool numeric,
                          bool ignoreCase) {
  const SRequest request = OneKey(true, first, last, keyCol, ascending, numeric, ignoreCase);
  SortRecorded(view, m_table, request, FormulaHandling::kKeep,
               [&](std::vector<int>* shifts) { return SortLines(request, shifts); });
}

void CTableSort::SortCols(CViewServices* view, int first, int last, int keyRow, bool ascending, bool numeric,
                          bool ignoreCase) {
  const SRequest request = OneKey(false, first, last, keyRow, ascending, numeric, ignoreCase);
  SortRecorded(view, m_table, request, FormulaHandling::kKeep,
               [&](std::vector<int>* shifts) { return SortLines(request, shifts); });
}

namespace {
// Within each run of lines equal by the previous key, the further keys.
bool SortRunsByNextKeys(CTableFrame& table, bool byRows, int first, int last, const CTableSort::SKey& previous,
                        int levels, const CTableSort::SKey& next, const CTableSort::SKey& third,
                        bool numeric, bool ignoreCase,
                        const std::function<bool(const CTableSort::SRequest&)>& sortLines) {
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
      CTableSort::SRequest run{byRows, a, end, {next}, numeric, ignoreCase};
      if (levels == 2) run.keys.push_back(third);
      sorted = sortLines(run) || sorted;
    }
    a = end + 1;
  }
  return sorted;
}
}  // namespace

void CTableSort::SortRowsByNextKey(CViewServices* view, int first, int last, const SKey& previous, int levels,
                                   const SKey& next, const SKey& third, bool numeric, bool ignoreCase) {
  const SRequest range{true, first, last, {}, numeric, ignoreCase};
  SortRecorded(view, m_table, range, FormulaHandling::kKeep, [&](std::vector<int>* shifts) {
    return SortRunsByNextKeys(m_table, true, first, last, previous, levels, next, third, numeric, ignoreCase,
                              [&](const SRequest& run) { return SortLines(run, shifts); });
  });
}

void CTableSort::SortColsByNextKey(CViewServices* view, int first, int last, const SKey& previous, int levels,
                                   const SKey& next, const SKey& third, bool numeric, bool ignoreCase) {
  const SRequest range{false, first, last, {}, numeric, ignoreCase};
  SortRecorded(view, m_table, range, FormulaHandling::kKeep, [&](std::vector<int>* shifts) {
    return SortRunsByNextKeys(m_table, false, first, last, previous, levels, next, third, numeric, ignoreCase,
                              [&](const SRequest& run) { return SortLines(run, shifts); });
  });
}

bool CTableSort::SortWithoutFormulas(CViewServices* view, const SRequest& request) {
  return SortRecorded(view, m_table, request, FormulaHandling::kClear,
                      [&](std::vector<int>* shifts) { return SortLines(request, shifts); });
}

bool CTableSort::HasTitleRow() const {
  const CTableRC* row = m_table.GetRow(0);
  if (row == nullptr) return false;
  double value = 0;
  return std::any_of(row->Cells().begin(), row->Cells().end(),
                     [&](const CTableCell* cell) { return TextToDouble(cell->GetTextString(), value) == 0; });
}
