/*
 * Turns a function name into its id by a linear search: the position of the matching entry is
 * added to kFnAtan. Both the match and the id rest on the table alone, so its order and the
 * FormulaFunction enum must change together.
 */
#include "table/FormulaFunctions.h"

#include <algorithm>
#include <array>

namespace {
// Entries are 20-byte zero-padded names, as the table was always laid out:
// a name of 20 or more bytes can never match one.
constexpr int kNameBytes = 20;
// The position is the id: "MAX" at index 3 gives 2003, which is kFnMax. An entry inserted in the
// middle would shift every id after it.
constexpr std::array<std::string_view, kFormulaFunctionCount> kFunctionNames = {
    "ATAN",    "SUM",    "AVERAGE",  "MAX",    "MIN",       "ABS",        "SIN",          "COS",
    "EXP",     "SQRT",   "LOG",      "TAN",    "CTAN",      "ASIN",       "ACOS",         "INT",
    "PRODUCT", "SIGN",   "POWER",    "FACTOR", "MOD",       "SINH",       "COSH",         "TANH",
    "FLOOR",   "LN",     "DEGREES",  "RADIANS", "PI",       "YEAR",       "MONTH",        "DAY",
    "CURDATE", "CHNYEAR", "CHNMONTH", "CHNDAY", "UPPER",    "LOWER",      "IF",           "DIGIT",
    "CHECKMONTH", "CHECKDAY", "TOTALPAGENUM", "CURPAGEINDEX", "LEFT", "RIGHT", "LEN",  "MID",
    "SLN",     "SYD",    "NPER",     "PMT",    "GETSUBFIELDVALUE",
};
// Stops the build when an entry is too long for LookupFormulaFunction to get past its length
// check.
static_assert(std::all_of(kFunctionNames.begin(), kFunctionNames.end(),
                          [](std::string_view name) { return name.size() < size_t(kNameBytes); }));
}  // namespace

uint16_t LookupFormulaFunction(std::string_view name) {
  if (name.size() >= size_t(kNameBytes)) return kFnNotAFunction;
  for (int i = 0; i < kFormulaFunctionCount; ++i) {
    if (kFunctionNames[size_t(i)] == name) return uint16_t(kFnAtan + i);
  }
  return kFnNotAFunction;
}
