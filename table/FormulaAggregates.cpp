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
  explicit CAggregate(uint16_t function) : m_function(function) {}

  void Add(double value) { AddRepeated(value, 1); }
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
  double m_total = 0;
  double m_product = 1;
  double m_extreme = 0;
  bool m_started = false;
  long long m_count = 0;
};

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
  // A table's own grid is read by its lines, each looked up once: a total
  // over many rows reads a cell for each.
  const auto* frame = dynamic_cast<const CTableFrame*>(&table);
  std::vector<const CTableRC*> columnLines;
  if (frame != nullptr) {
    for (long long column = firstColumn; column <= lastColumn; ++column) columnLines.push_back(frame->GetCol(int(column)));
  }
  // The cell at a position of the frame's row, devirtualised: cells are final.
  auto frameNumber = [&](const CTableRC* rowLine, long long column, double& value) {
    const CTableRC* columnLine = columnLines[size_t(column - firstColumn)];
    if (rowLine == nullptr || columnLine == nullptr) return false;
    const CTableCell* cell = frame->Grid().GetCellOf(*rowLine, int(column), *columnLine);
    if (cell == nullptr) return false;
    value = cell->GetNumber();
    return true;
  };
  auto tableNumber = [&](long long row, long long column, double& value) {
    const CBasicObj* cell = table.GetCellAt(int(row), int(column));
    if (cell == nullptr) return false;
    value = cell->GetNumber();
    return true;
  };
  for (long long row = firstRow; row <= lastRow; ++row) {
    addMissing(Span(topLeft.column, std::min<long long>(bottomRight.column, -1)));
    const CTableRC* rowLine = frame != nullptr ? frame->GetRow(int(row)) : nullptr;
    for (long long column = firstColumn; column <= lastColumn; ++column) {
      double value = 0;
      if (frame != nullptr ? frameNumber(rowLine, column, value) : tableNumber(row, column, value)) {
        aggregate.Add(value);
      } else {
        addMissing(1);
      }
    }
    addMissing(Span(std::max<long long>(topLeft.column, columns), bottomRight.column));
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
