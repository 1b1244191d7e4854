// SUM, AVERAGE, MAX, MIN and PRODUCT over ranges, argument lists and single
// values. A range position without a cell counts as 1 for PRODUCT and 0 for
// the others; positions beyond the table's grid are counted, not visited, so
// a range as wide as the names allow costs no more than the table's cells.

#include <algorithm>
#include <vector>

#include "model/TableObject.h"
#include "table/Expression.h"
#include "table/FormulaFunctions.h"
#include "table/TableCell.h"
#include "table/TableFrame.h"
#include "table/TableRC.h"

namespace {
long long Span(long long first, long long last) { return last >= first ? last - first + 1 : 0; }

class CAggregate {
 public:
  explicit CAggregate(uint16_t function)
      : m_function(function), m_bTotal(function == kFnSum || function == kFnAverage) {}

  // One contribution, as AddRepeated(value, 1) makes it: a total over many
  // cells comes here for each.
  void Add(double value) {
    if (!m_bTotal) {
      AddRepeated(value, 1);
      return;
    }
    m_total += value;
    ++m_count;
    m_started = true;
  }
  // `count` contributions of one value. Only what the function's result
  // reads is kept: a total over many cells adds and nothing more.
  void AddRepeated(double value, long long count) {
    if (count <= 0) return;
    switch (m_function) {
      case kFnSum:
      case kFnAverage:
        m_total += value * double(count);
        m_count += count;
        break;
      case kFnProduct:
        if (value != 1) {
          for (long long i = 0; i < count && m_product != 0; ++i) m_product *= value;
        }
        break;
      default:
        // A later contribution equal to the extreme replaces it; with equal
        // numbers that changes nothing.
        if (!m_started || (m_function == kFnMin ? value <= m_extreme : value >= m_extreme)) m_extreme = value;
        break;
    }
    m_started = true;
  }
  bool Started() const { return m_started; }
  // SUM and AVERAGE add each contribution and count it: a total over many
  // cells adds them to Total() in their order outside, as Add would, and
  // hands back what it came to with how many it added.
  bool IsTotal() const { return m_bTotal; }
  double Total() const { return m_total; }
  void TakeTotal(double total, long long contributions) {
    if (contributions <= 0) return;
    m_total = total;
    m_count += contributions;
    m_started = true;
  }

  double Result() const {
    switch (m_function) {
      case kFnSum:
        return m_total;
      case kFnProduct:
        return m_product;
      case kFnAverage:
        return m_count > 0 ? m_total / double(m_count) : 0;
      default:
        return m_started ? m_extreme : 0;
    }
  }
  double MissingValue() const { return m_function == kFnProduct ? 1 : 0; }

 private:
  uint16_t m_function;
  // SUM or AVERAGE.
  bool m_bTotal;
  double m_total = 0;
  double m_product = 1;
  double m_extreme = 0;
  bool m_started = false;
  long long m_count = 0;
};

struct SColumnLine {
  const CTableRC* line;
  int left;
};

// The cell at a column of a frame's row: in a row without merged cells it
// stands at the column's index, which is looked at first; the grid's search
// finds the others. Inlined: a total over many rows comes here for each.
inline __attribute__((always_inline)) const CTableCell* FrameCellAt(const CTableFrame& frame, const CTableRC* row,
                                                                    int index, const SColumnLine& column) {
  if (row == nullptr || column.line == nullptr) return nullptr;
  const std::vector<CTableCell*>& cells = row->Cells();
  if (size_t(index) < cells.size()) {
    const CTableCell* cell = cells[size_t(index)];
    if (cell->GetColLink() == column.line && cell->CellRect().left == column.left) return cell;
  }
  return frame.Grid().GetCellOf(*row, index, *column.line);
}

// Adds the numbers of the column's cells from `row` on while each stands at
// the column's index and knows its number; answers the row it stopped at.
// Nothing here calls out, and apart from the caller's many paths the sum
// stays in a register.
__attribute__((noinline)) long long AddKnownNumbers(const CTableGrid::Lines& rowLines, size_t index, SColumnLine column,
                                                   long long row, long long lastRow, double& total) {
  double sum = total;
  for (; row <= lastRow; ++row) {
    const CTableRC* line = rowLines[size_t(row)].get();
    if (line == nullptr || index >= line->Cells().size()) break;
    const CTableCell* cell = line->Cells()[index];
    if (cell->GetColLink() != column.line || cell->CellRect().left != column.left || !cell->KnowsNumber()) break;
    sum += cell->KnownNumber();
  }
  total = sum;
  return row;
}

// A table cell's number is read without a virtual call: cells are final.
template <class Cell, class AddMissing>
inline __attribute__((always_inline)) void AddCell(CAggregate& aggregate, const Cell* cell,
                                                   const AddMissing& addMissing) {
  if (cell != nullptr) {
    aggregate.Add(cell->GetNumber());
  } else {
    addMissing(1);
  }
}

// Visits the rectangle row by row, within a row column by column. With
// skipLeadingMissing, positions without a cell before the first that has
// one are left out (MIN and MAX of a range alone).
void AddRange(CAggregate& aggregate, const ITableObject& table, SCellPos topLeft, SCellPos bottomRight,
              bool skipLeadingMissing) {
  const double missing = aggregate.MissingValue();
  auto addMissing = [&](long long count) {
    if (!(skipLeadingMissing && !aggregate.Started())) aggregate.AddRepeated(missing, count);
  };
  const long long width = Span(topLeft.column, bottomRight.column);
  const long long rows = table.GetRowCount();
  const long long columns = table.GetColCount();
  addMissing(Span(topLeft.row, std::min<long long>(bottomRight.row, -1)) * width);
  const long long firstRow = std::max<long long>(topLeft.row, 0);
  const long long lastRow = std::min<long long>(bottomRight.row, rows - 1);
  const long long firstColumn = std::max<long long>(topLeft.column, 0);
  const long long lastColumn = std::min<long long>(bottomRight.column, columns - 1);
  // Positions left and right of the grid, the same in every row.
  const long long missingLeft = Span(topLeft.column, std::min<long long>(bottomRight.column, -1));
  const long long missingRight = Span(std::max<long long>(topLeft.column, columns), bottomRight.column);
  // A table's own grid is read by its lines, each column's looked up once:
  // a total over many rows reads a cell for each.
  const auto* frame = dynamic_cast<const CTableFrame*>(&table);
  std::vector<SColumnLine> columnLines;
  if (frame != nullptr) {
    for (long long column = firstColumn; column <= lastColumn; ++column) {
      const CTableRC* line = frame->GetCol(int(column));
      columnLines.push_back({line, line != nullptr ? line->LineRect().left : 0});
    }
  }
  if (frame != nullptr && columnLines.size() == 1 && missingLeft == 0 && missingRight == 0) {
    // One column of the grid, as a running total reads it.
    const CTableGrid::Lines& rowLines = frame->Grid().Rows();
    const SColumnLine column = columnLines.front();
    if (aggregate.IsTotal() && column.line != nullptr) {
      double total = aggregate.Total();
      for (long long row = firstRow; row <= lastRow; ++row) {
        row = AddKnownNumbers(rowLines, size_t(firstColumn), column, row, lastRow, total);
        if (row > lastRow) break;
        // A cell elsewhere in its row or one whose text is read; a position
        // without a cell adds its missing value, 0.
        const CTableCell* cell = FrameCellAt(*frame, rowLines[size_t(row)].get(), int(firstColumn), column);
        total += cell != nullptr ? cell->GetNumber() : 0.0;
      }
      aggregate.TakeTotal(total, Span(firstRow, lastRow));
    } else {
      for (long long row = firstRow; row <= lastRow; ++row)
        AddCell(aggregate, FrameCellAt(*frame, rowLines[size_t(row)].get(), int(firstColumn), column), addMissing);
    }
  } else {
    for (long long row = firstRow; row <= lastRow; ++row) {
      if (missingLeft > 0) addMissing(missingLeft);
      for (long long column = firstColumn; column <= lastColumn; ++column) {
        if (frame != nullptr) {
          AddCell(aggregate,
                  FrameCellAt(*frame, frame->Grid().Rows()[size_t(row)].get(), int(column),
                              columnLines[size_t(column - firstColumn)]),
                  addMissing);
        } else {
          AddCell(aggregate, table.GetCellAt(int(row), int(column)), addMissing);
        }
      }
      if (missingRight > 0) addMissing(missingRight);
    }
  }
  addMissing(Span(std::max<long long>(topLeft.row, rows), bottomRight.row) * width);
}
}  // namespace

FormulaValue CExpression::Aggregate(uint16_t id, const FormulaNode* argument) {
  CAggregate aggregate(id);
  // False when the range names no table: the whole function is then 0.
  auto addRange = [&](const FormulaNode& range, bool alone) {
    SCellPos topLeft;
    SCellPos bottomRight;
    const ITableObject* table = ResolveRange(range, topLeft, bottomRight);
    if (table == nullptr) return false;
    AddRange(aggregate, *table, topLeft, bottomRight, alone && (id == kFnMin || id == kFnMax));
    return true;
  };
  if (argument == nullptr) return FormulaValue::Number(0);
  if (argument->kind == kNodeRange) {
    if (!addRange(*argument, true)) return FormulaValue::Number(0);
  } else if (argument->kind == kNodeArgList) {
    for (const auto& element : argument->arguments) {
      if (element->kind == kNodeRange) {
        if (!addRange(*element, false)) return FormulaValue::Number(0);
      } else {
        aggregate.Add(NumberOf(*element));
      }
    }
  } else {
    return FormulaValue::Number(NumberOf(*argument));
  }
  return FormulaValue::Number(aggregate.Result());
}
