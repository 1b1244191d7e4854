// SUM, AVERAGE, MAX, MIN and PRODUCT over ranges, argument lists and single
// values. A range position without a cell counts as 1 for PRODUCT and 0 for
// the others; positions beyond the table's grid are counted, not visited, so
// a range as wide as the names allow costs no more than the table's cells.

#include <algorithm>

#include "model/TableObject.h"
#include "table/Expression.h"
#include "table/FormulaFunctions.h"

namespace {
long long Span(long long first, long long last) { return last >= first ? last - first + 1 : 0; }

class CAggregate {
 public:
  explicit CAggregate(uint16_t function) : m_function(function) {}

  void Add(double value) { AddRepeated(value, 1); }
  // `count` contributions of one value.
  void AddRepeated(double value, long long count) {
    if (count <= 0) return;
    m_total += value * double(count);
    if (value != 1) {
      for (long long i = 0; i < count && m_product != 0; ++i) m_product *= value;
    }
    // A later contribution equal to the extreme replaces it; with equal
    // numbers that changes nothing.
    if (!m_started || (m_function == kFnMin ? value <= m_extreme : value >= m_extreme)) m_extreme = value;
    m_started = true;
    m_count += count;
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
  for (long long row = firstRow; row <= lastRow; ++row) {
    addMissing(Span(topLeft.column, std::min<long long>(bottomRight.column, -1)));
    for (long long column = firstColumn; column <= lastColumn; ++column) {
      if (const CBasicObj* cell = table.GetCellAt(int(row), int(column))) {
        aggregate.Add(cell->GetNumber());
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
    const ITableObject* table = ResolveRange(range.text, topLeft, bottomRight);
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
