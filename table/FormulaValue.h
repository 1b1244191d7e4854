#pragma once
// The value of a formula node: a number, a text, or a text that also
// carries the number it reads as.

#include <string>

struct FormulaValue {
  double number = 0;
  std::string text;
  // 1 for a number, 0 for a text.
  int isNumber = 1;

  static FormulaValue Number(double value) { return {value, {}, 1}; }
  // A literal or a text function's result: a text even when empty.
  static FormulaValue Text(std::string value) { return {0, std::move(value), 0}; }
  // What a cell, a named value or the host gives: number text is a number
  // that keeps its text, other text a text, the empty text the number 0.
  static FormulaValue FromValueText(std::string value);
};
