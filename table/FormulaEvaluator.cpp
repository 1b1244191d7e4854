// Evaluation of the parse tree: operators, literals, names, bracket
// references and the ranges of the aggregate functions. Reads tables and
// cells, never changes them.

#include <cmath>

#include "model/EvaluationSession.h"
#include "model/TableObject.h"
#include "model/VexelData.h"
#include "model/WorkForm.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"
#include "table/Expression.h"
#include "table/FormulaMessages.h"
#include "table/FormulaNamedValues.h"

namespace {
const std::string* FindNamedValue(const std::string& name) {
  const auto& values = FormulaNamedValues();
  const auto found = values.find(name);
  return found != values.end() ? &found->second : nullptr;
}

// The sheet that holds a table's outermost parent; null when it is on no page.
CWorkForm* SheetOf(ITableObject* table) {
  const CBasicObj* obj = table != nullptr ? TableAsObject(table) : nullptr;
  const CTablePage* page = obj != nullptr ? obj->GetOwnerPage() : nullptr;
  return page != nullptr ? page->GetWorkForm() : nullptr;
}
}  // namespace

// Every node's result passes through Finite, so an overflow is caught where it arises: a product
// of 1e300 and 1e300 becomes 0 with the failure recorded, and the operator above goes on with that
// 0. A failure does not unwind the recursion.
FormulaValue CExpression::EvaluateNode(const FormulaNode& node) {
  return Finite(node.IsFunctionCall() ? CallFunction(node.kind, node.left.get()) : EvaluateOperator(node));
}

FormulaValue CExpression::Finite(FormulaValue value) {
  // No infinity or NaN reaches a report as a number.
  if (!std::isfinite(value.number)) {
    Fail(kEvalOutOfDomain, LoadStringRes(IDS_FORMULA_OUT_OF_DOMAIN));
    value.number = 0;
  }
  // Only the number was replaced above; the text and the kind of the value stay as they came.
  return value;
}

// Asks the table for a number it already knows before the cell's text is read. Whatever does not
// fit this short way goes to EvaluateNode: other kinds of node, a missing table or cell, a number
// not yet known.
FormulaValue CExpression::OperandOf(const FormulaNode& node) {
  // A named value may carry a cell's name, and goes first.
  if (node.kind != kNodeName || m_pTable == nullptr || !FormulaNamedValues().empty()) return EvaluateNode(node);
  const SCellPos pos = NamePosition(node);
  const CBasicObj* cell = m_pTable->GetCellAt(pos.row, pos.column);
  double number = 0;
  if (cell == nullptr || !m_pTable->KnowsCellNumber(*cell, number)) return EvaluateNode(node);
  return Finite(FormulaValue::Number(number));
}

FormulaValue CExpression::EvaluateOperator(const FormulaNode& node) {
  switch (node.kind) {
    case kNodeNumber:
      return FormulaValue::Number(node.number);
    case kNodeString:
      return FormulaValue::Text(node.text);
    case kNodeAdd: {
      FormulaValue l = OperandOf(*node.left);
      FormulaValue r = OperandOf(*node.right);
      // Joins only when both sides are text. With a number on either side the number fields of
      // both are added.
      if (!l.isNumber && !r.isNumber) return FormulaValue::Text(l.text + r.text);
      return FormulaValue::Number(l.number + r.number);
    }
    case kNodeSubtract: {
      // The left side is read in a statement of its own because C++ leaves the order of the
      // operands of "-" open. The message of the first failure is the one kept, so a fixed order
      // keeps the message fixed when both sides fail.
      const double l = NumberOf(*node.left);
      return FormulaValue::Number(l - NumberOf(*node.right));
    }
    case kNodeMultiply: {
      const double l = NumberOf(*node.left);
      return FormulaValue::Number(l * NumberOf(*node.right));
    }
    case kNodeDivide: {
      // The divisor is evaluated first here, unlike the left operand elsewhere, so its failure
      // comes before one in the dividend. The test for 0 stands before the division, as Finite
      // would report the infinity as a domain error instead.
      const double divisor = NumberOf(*node.right);
      const double dividend = NumberOf(*node.left);
      if (divisor == 0) {
        Fail(kEvalDivideByZero, LoadStringRes(IDS_FORMULA_DIVIDE_BY_ZERO));
        return FormulaValue::Number(0);
      }
      return FormulaValue::Number(dividend / divisor);
    }
    case kNodePower: {
      const double base = NumberOf(*node.left);
      // A negative base with a fractional exponent gives NaN, which Finite turns into a failure.
      // Zero to the power zero is 1 here, while the function kFnPower answers 0 for a base of 0.
      return FormulaValue::Number(std::pow(base, NumberOf(*node.right)));
    }
    case kNodeLess:
    case kNodeGreater:
    case kNodeGreaterEqual:
    case kNodeLessEqual: {
      // Order is by number alone; two texts are compared by their number fields, not by their
      // letters.
      const double l = NumberOf(*node.left);
      const double r = NumberOf(*node.right);
      const bool holds = node.kind == kNodeLess ? l < r : node.kind == kNodeGreater ? l > r
                         : node.kind == kNodeGreaterEqual ? l >= r : l <= r;
      return FormulaValue::Number(holds ? 1 : 0);
    }
    case kNodeEqual: {
      const FormulaValue l = OperandOf(*node.left);
      const FormulaValue r = OperandOf(*node.right);
      // Text is compared only with text; a text beside a number is compared by its number field.
      const bool equal = !l.isNumber && !r.isNumber ? l.text == r.text : l.number == r.number;
      return FormulaValue::Number(equal ? 1 : 0);
    }
    case kNodeNot:
      // The operand hangs on the right of the node; kNodeAbsolute below keeps its own on the left.
      return FormulaValue::Number(NumberOf(*node.right) == 0 ? 1 : 0);
    case kNodeAbsolute:
      return FormulaValue::Number(std::fabs(NumberOf(*node.left)));
    case kNodeName:
      return EvaluateName(node);
    case kNodeBracketRef:
      return EvaluateBracketRef(node.text);
    case kNodeEmptyList:
      return FormulaValue::Number(0);
    default:  // an argument list or a range where one value belongs
      Fail(kEvalBadArguments, LoadStringRes(IDS_FORMULA_ERROR));
      return FormulaValue::Number(0);
  }
}

FormulaValue CExpression::EvaluateName(const std::string& name) {
  if (const std::string* named = FindNamedValue(name)) return FormulaValue::FromValueText(*named);
  if (GetCellRefKind(name) != kCellName) {
    // Recorded without a message; the name counts as 0 and evaluation goes on.
    Fail(kEvalUnknownName, {});
    return FormulaValue::Number(0);
  }
  return ReadCell(m_pTable, name);
}

FormulaValue CExpression::EvaluateName(const FormulaNode& node) {
  if (!node.relative) return EvaluateName(node.text);
  // With the origin at row 4, column 2 and the offsets -1 and 0, the name means row 3, column 2.
  const SCellPos pos = RelativeEnd(node, 0);
  // A named value may carry a cell's name, and goes first.
  if (!FormulaNamedValues().empty()) return EvaluateName(CellRefName(pos.row, pos.column));
  return ReadCell(m_pTable, pos);
}

SCellPos CExpression::NamePosition(const FormulaNode& name) const {
  return name.relative ? RelativeEnd(name, 0) : ParseCellRef(name.text);
}

FormulaValue CExpression::ReadCell(const ITableObject* table, const std::string& cellName) const {
  return ReadCell(table, ParseCellRef(cellName));
}

// A missing table or cell reads as the number 0 and fails nothing, so a reference to an empty
// position can stand in a sum.
FormulaValue CExpression::ReadCell(const ITableObject* table, SCellPos pos) const {
  if (table == nullptr) return FormulaValue::Number(0);
  const CBasicObj* cell = table->GetCellAt(pos.row, pos.column);
  if (cell == nullptr) return FormulaValue::Number(0);
  return FormulaValue::FromValueText(table->GetCellValueText(*cell));
}

// The whole text is tried as a named value before it is split into sheet, table and cell. Text
// that names no cell gives 0 without recording kEvalUnknownName, which a bare name would.
FormulaValue CExpression::EvaluateBracketRef(const std::string& text) {
  if (const std::string* named = FindNamedValue(text)) return FormulaValue::FromValueText(*named);
  const SFieldRef parts = SplitFieldRef(text);
  if (GetCellRefKind(parts.cell) != kCellName) return FormulaValue::Number(0);
  if (parts.workForm.empty() && parts.table.empty()) return ReadCell(m_pTable, parts.cell);
  if (m_pDocument == nullptr) return FormulaValue::Number(0);
  CWorkForm* sheet = nullptr;
  if (!parts.workForm.empty()) {
    sheet = m_pDocument->FindWorkForm(parts.workForm);
    if (sheet == nullptr) {
      // Shown at once and not passed to Fail, so the evaluation continues with 0 and its error
      // code stays as it was.
      ShowEvaluationMessage(m_pDocument, FormatString(IDS_FORMULA_NO_SUCH_SHEET, {parts.workForm}), MB_OK);
      return FormulaValue::Number(0);
    }
  } else {
    // A table named without a sheet is looked up on the sheet that holds the formula's own table.
    sheet = SheetOf(m_pTable);
    if (sheet == nullptr) return FormulaValue::Number(0);
  }
  const ITableObject* table = parts.table.empty() ? m_pTable : AsTable(sheet->FindTable(parts.table));
  return ReadCell(table, parts.cell);
}

// Offsets always mean the formula's own table. The answer may be null, and Aggregate then gives 0
// for the whole function.
ITableObject* CExpression::ResolveRange(const FormulaNode& range, SCellPos& topLeft, SCellPos& bottomRight) {
  if (!range.relative) return ResolveRange(range.text, topLeft, bottomRight);
  topLeft = RelativeEnd(range, 0);
  bottomRight = RelativeEnd(range, 1);
  return m_pTable;
}

ITableObject* CExpression::ResolveRange(const std::string& text, SCellPos& topLeft, SCellPos& bottomRight) {
  if (text.find('|') == std::string::npos) {
    ParseCellRange(text, topLeft, bottomRight);
    return m_pTable;
  }
  return ParseTableRange(m_pDocument, m_pTable, m_pTable != nullptr ? TableAsObject(m_pTable) : nullptr, text,
                         topLeft, bottomRight);
}
