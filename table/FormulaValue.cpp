/*
 * Sorts outside text into number or text; number text keeps its spelling.
 */
#include "table/FormulaValue.h"

#include "base/NumberText.h"

FormulaValue FormulaValue::FromValueText(std::string value) {
  double number = 0;
  if (value.empty() || TextToDouble(value, number) != 0) return {number, std::move(value), 1};
  return Text(std::move(value));
}
