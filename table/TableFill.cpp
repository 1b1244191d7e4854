/*
 * Continues a series from the first cell or cells of a one-row or one-column selection into the
 * rest of it. The constructor reduces the selection to row and column bounds, and each fill walks
 * those bounds through CellAtStep and CellsFrom. A fill first reads its starting values, then
 * builds one text per target cell, and hands both lists to Write, the single place where cells
 * change. The fills that answer false do so before writing, which lets AutoFill try them one after
 * another on the same selection.
 */
#include "table/TableFill.h"

#include <algorithm>
#include <climits>
#include <string_view>

#include "base/DateText.h"
#include "base/NumberText.h"
#include "base/CellText.h"
#include "platform/StringTable.h"
#include "table/CellTextsSnapshot.h"
#include "table/TableCell.h"
#include "table/TableFrame.h"

namespace {
constexpr char kListSeparator = '|';
constexpr char kBlanks[] = " \t\r\n";
// Numbers are written with six decimals, less their trailing zeros.
constexpr int kFillDecimals = 6;
constexpr int kMinYear = 1000;
constexpr int kMaxYear = 9999;
constexpr int kMonthsInYear = 12;
constexpr int kMaxDay = 31;

std::string Trimmed(std::string_view text) {
  const size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  const size_t last = text.find_last_not_of(kBlanks);
  return std::string(text.substr(first, last - first + 1));
}

std::string TrimmedEnd(std::string_view text) {
  const size_t last = text.find_last_not_of(kBlanks);
  return last == std::string_view::npos ? std::string() : std::string(text.substr(0, last + 1));
}

bool ReadNumber(const std::string& text, double& value) { return TextToDouble(text, value) != 0; }

std::string NumberText(double value) {
  std::string text = FormatDecimal(value, kFillDecimals);
  TrimFractionZeros(text);
  return text;
}

// The items between the separators, in order.
std::vector<std::string> ListItems(std::string_view list) {
  // Only text enclosed by two separators counts: "|a|b|" gives a and b, while "a|b" gives nothing.
  // Two adjacent separators give an empty item.
  std::vector<std::string> items;
  const size_t first = list.find(kListSeparator);
  if (first == std::string_view::npos) return items;
  size_t from = first + 1;
  for (size_t at = list.find(kListSeparator, from); at != std::string_view::npos;
       from = at + 1, at = list.find(kListSeparator, from))
    items.emplace_back(list.substr(from, at - from));
  return items;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The text cut into alternate runs of digits and of other bytes, the first
// run a digit run (empty when the text does not begin with a digit).
std::vector<std::string> DigitRuns(const std::string& text) {
  // Starting with one empty digit run keeps digit runs at even indices and the others at odd ones,
  // whatever the text begins with: "2024/3/5" becomes 2024, /, 3, /, 5, and "x7" becomes an empty
  // run, x, 7.
  std::vector<std::string> runs(1);
  bool digits = true;
  for (char c : text) {
    if (IsDigit(c) != digits) {
      runs.emplace_back();
      digits = !digits;
    }
    runs.back() += c;
  }
  return runs;
}

struct SFillDate {
  int year = 0;
  int month = 0;
  int day = 0;
  // Steps over month and year ends: 2023-12-31 reaches day 32, then month 13, and becomes
  // 2024-1-1. A day already past its month's end, such as February 30, also goes to the first of
  // the next month.
  void NextDay() {
    if (++day <= DaysInMonth(year, month)) return;
    day = 1;
    if (++month > kMonthsInYear) {
      month = 1;
      ++year;
    }
  }
};
}  // namespace

std::string TrimmedCellText(const CTableCell& cell) { return Trimmed(cell.GetTextString()); }

CTableFill::CTableFill(CTableFrame& table) : m_table(table) {
  const std::vector<CTableCell*>& selection = table.CellSelection().Cells();
  // An empty selection leaves all four bounds at 0, so CellsFrom(1) finds no cell to write.
  if (selection.empty()) return;
  m_nTop = m_nLeft = INT_MAX;
  m_nBottom = m_nRight = INT_MIN;
  for (const CTableCell* cell : selection) {
    // Each cell's top opens its row and its left its column: found by halving.
    int row = table.RowFromY(cell->CellRect().top), col = table.ColFromX(cell->CellRect().left);
    if (row < 0 || col < 0) table.GetCellRowCol(cell, true, row, col);
    m_nTop = std::min(m_nTop, row);
    m_nLeft = std::min(m_nLeft, col);
    m_nBottom = std::max(m_nBottom, row);
    m_nRight = std::max(m_nRight, col);
  }
}

// A selection that satisfies both tests counts as a row. The arithmetic and geometric fills use
// only the returned value; CellAtStep and CellsFrom choose the line from the bounds.
bool CTableFill::Direction(bool& alongRow) const {
  if (m_table.IsSelInOneRow()) alongRow = true;
  else if (m_table.IsSelInOneCol()) alongRow = false;
  else return false;
  return true;
}

CTableCell* CTableFill::CellAtStep(int step) const {
  const int top = m_nTop, left = m_nLeft, bottom = m_nBottom, right = m_nRight;
  // A step past the selection's last column or row gives null even where the table goes on.
  if (top == bottom) return left + step <= right ? m_table.GetCell(top, left + step) : nullptr;
  return top + step <= bottom ? m_table.GetCell(top + step, left) : nullptr;
}

std::vector<CTableCell*> CTableFill::CellsFrom(int step) const {
  const int top = m_nTop, left = m_nLeft, bottom = m_nBottom, right = m_nRight;
  // Skipped positions use up no value: the series goes on in the next cell found, without a gap.
  std::vector<CTableCell*> cells;
  if (top == bottom) {
    for (int c = left + step; c <= right; ++c)
      if (CTableCell* cell = m_table.GetCell(top, c)) cells.push_back(cell);
  } else {
    for (int r = top + step; r <= bottom; ++r)
      if (CTableCell* cell = m_table.GetCell(r, left)) cells.push_back(cell);
  }
  return cells;
}

void CTableFill::Write(CViewServices* view, const std::vector<CTableCell*>& cells,
                       const std::vector<std::string>& texts) {
  m_table.Recalculation().BeginUserAction(view);
  CCellTextsSnapshot snapshot;
  for (size_t i = 0; i < cells.size() && i < texts.size(); ++i) {
    CTableCell& cell = *cells[i];
    // A copy, because TextToCells changes the string in place.
    std::string content = texts[i];
    TextToCells(content);
    // Every written cell starts its dependents' chain afresh.
    m_table.Recalculation().ResetEvaluationCount(view);
    // A refused replacement ends the fill, but the cells written before it are still recorded
    // below.
    if (!snapshot.Replace(view, cell, content)) break;
    if (view != nullptr) view->InvalidateObject(&cell, 0);
  }
  snapshot.Record(view);
}

void CTableFill::AutoFill(CViewServices* view, Mode mode) {
  if (!m_table.IsSelInOneRow() && !m_table.IsSelInOneCol()) return;
  const CTableCell* first = CellAtStep(0);
  if (first == nullptr) return;
  const std::string text = TrimmedCellText(*first);
  if (text.empty()) return;
  // The order decides when a text suits several fills, and the first one that answers true ends
  // the search. Repetition takes whatever is left.
  if (mode == Mode::kAutomatic &&
      (FillFromLists(view, text) || FillDates(view) || FillArithmetic(view)))
    return;
  FillRepeat(view, text);
}

bool CTableFill::FillFromLists(CViewServices* view, const std::string& text) {
  for (int id = kFirstFillListId; id <= kLastFillListId; ++id)
    if (FillFromList(view, text, LoadStringRes(id))) return true;
  return false;
}

bool CTableFill::FillFromList(CViewServices* view, const std::string& text, const std::string& list) {
  const std::vector<std::string> items = ListItems(list);
  size_t found = 0;
  while (found < items.size() && items[found] != text) ++found;
  // This also covers a list without items, so the remainder below never divides by zero.
  if (found == items.size()) return false;
  const std::vector<CTableCell*> cells = CellsFrom(1);
  std::vector<std::string> texts;
  texts.reserve(cells.size());
  // Wraps around at the end of the list: with 7 items and a match at index 5, the next cells get
  // items 6, 0, 1.
  for (size_t i = 1; i <= cells.size(); ++i) texts.push_back(items[(found + i) % items.size()]);
  Write(view, cells, texts);
  return true;
}

void CTableFill::FillRepeat(CViewServices* view, const std::string& text) {
  const std::vector<CTableCell*> cells = CellsFrom(1);
  Write(view, cells, std::vector<std::string>(cells.size(), text));
}

bool CTableFill::FillArithmetic(CViewServices* view) {
  bool alongRow = true;
  if (!Direction(alongRow)) return false;
  const CTableCell* first = CellAtStep(0);
  const CTableCell* second = CellAtStep(1);
  double x1 = 0;
  if (first == nullptr || second == nullptr || !ReadNumber(TrimmedCellText(*first), x1)) return false;
  const std::string secondText = TrimmedCellText(*second);
  double x2 = 0;
  // Two numbers are kept and filling starts in the third cell: 5 and 8 give 11, 14. With 5 and an
  // empty cell it starts in the second: 6, 7. With 5 and a word the word stays, stands for 6, and
  // the third cell gets 7.
  int startStep = 2;
  if (secondText.empty()) {
    // An empty second cell: counting up by one starts in it.
    x2 = x1;
    startStep = 1;
  } else if (!ReadNumber(secondText, x2)) {
    // Text in the second cell counts as the next number.
    x2 = x1 + 1;
  }
  const double step = secondText.empty() ? 1 : x2 - x1;
  const std::vector<CTableCell*> cells = CellsFrom(startStep);
  std::vector<std::string> texts;
  texts.reserve(cells.size());
  // Each value is computed from x2 rather than from the previous cell, so rounding errors do not
  // add up along the line.
  for (size_t i = 1; i <= cells.size(); ++i) texts.push_back(NumberText(x2 + double(i) * step));
  Write(view, cells, texts);
  return true;
}

void CTableFill::FillGeometric(CViewServices* view) {
  bool alongRow = true;
  if (!Direction(alongRow)) return;
  const CTableCell* first = CellAtStep(0);
  const CTableCell* second = CellAtStep(1);
  double x1 = 0, x2 = 0;
  if (first == nullptr || second == nullptr || !ReadNumber(TrimmedCellText(*first), x1) ||
      !ReadNumber(TrimmedCellText(*second), x2))
    return;
  // A ratio from a first value of 0 would write infinities.
  if (x1 == 0) return;
  const double ratio = x2 / x1;
  const std::vector<CTableCell*> cells = CellsFrom(2);
  std::vector<std::string> texts;
  texts.reserve(cells.size());
  // Carried on at full precision, not read back from the written text, so the cut to six decimals
  // does not spread. Starting from 2 and 6, the ratio 3 gives 18, 54.
  double value = x2;
  for (size_t i = 0; i < cells.size(); ++i) {
    value *= ratio;
    texts.push_back(NumberText(value));
  }
  Write(view, cells, texts);
}

bool CTableFill::FillDates(CViewServices* view) {
  const CTableCell* first = CellAtStep(0);
  if (first == nullptr) return false;
  const std::vector<std::string> runs = DigitRuns(first->GetTextString() + " ");
  enum Run { kYear, kSeparator1, kMonth, kSeparator2, kDay, kTail };
  // Five runs are needed, up to the day; the tail may hold anything, including more digits.
  if (runs.size() <= kDay) return false;
  double year = 0, month = 0, day = 0;
  if (!ReadNumber(runs[kYear], year) || !ReadNumber(runs[kMonth], month) || !ReadNumber(runs[kDay], day)) return false;
  // The range check comes before the conversion to int, which is undefined for a double too large
  // for it. The day is checked only against 31, not against its month.
  if (year < kMinYear || year > kMaxYear || month < 1 || month > kMonthsInYear || day < 1 || day > kMaxDay)
    return false;
  std::string tail;
  for (size_t i = kTail; i < runs.size(); ++i) tail += runs[i];
  tail = TrimmedEnd(tail);

  SFillDate date{int(year), int(month), int(day)};
  const std::vector<CTableCell*> cells = CellsFrom(1);
  std::vector<std::string> texts;
  texts.reserve(cells.size());
  for (size_t i = 0; i < cells.size(); ++i) {
    date.NextDay();
    // Month and day are written without leading zeros, so 2024-01-05 is followed by 2024-1-6. The
    // separators and tail are repeated as found.
    texts.push_back(std::to_string(date.year) + runs[kSeparator1] + std::to_string(date.month) + runs[kSeparator2] +
                    std::to_string(date.day) + tail);
  }
  Write(view, cells, texts);
  return true;
}
