/*
 * Hands out one static map by reference, built on the first call, so callers share its entries.
 */
#include "table/FormulaNamedValues.h"

std::map<std::string, std::string>& FormulaNamedValues() {
  static std::map<std::string, std::string> values;
  return values;
}
