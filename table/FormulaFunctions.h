#pragma once
// The 53 functions of the formula language by name. A function's id is 2000
// plus its index in the name table; stored formulas name them by text only.

#include <cstdint>
#include <string_view>

enum FormulaFunction : uint16_t {
  kFnAtan = 2000, kFnSum, kFnAverage, kFnMax, kFnMin, kFnAbs, kFnSin, kFnCos, kFnExp, kFnSqrt,
  kFnLog, kFnTan, kFnCtan, kFnAsin, kFnAcos, kFnInt, kFnProduct, kFnSign, kFnPower, kFnFactor,
  kFnMod, kFnSinh, kFnCosh, kFnTanh, kFnFloor, kFnLn, kFnDegrees, kFnRadians, kFnPi, kFnYear,
  kFnMonth, kFnDay, kFnCurDate, kFnChnYear, kFnChnMonth, kFnChnDay, kFnUpper, kFnLower, kFnIf, kFnDigit,
  kFnCheckMonth, kFnCheckDay, kFnTotalPageNum, kFnCurPageIndex, kFnLeft, kFnRight, kFnLen, kFnMid, kFnSln, kFnSyd,
  kFnNper, kFnPmt, kFnGetSubFieldValue,
  kFnNotAFunction = 1999,
};

inline constexpr int kFormulaFunctionCount = 53;

// 2000 + the index of the entry equal byte for byte to the name, or 1999
// when none is; the parser passes names in capitals.
uint16_t LookupFormulaFunction(std::string_view name);
