// Cell formulas, as stored documents hand them to the parser on opening.
#include <string>

#include "fuzz/FuzzSupport.h"
#include "table/Expression.h"
#include "tests/support/StandInTable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const CMemoryBound bound(size);
  static CStandInTable table(3, 3);
  table.Set(0, 0, "1");
  table.Set(1, 1, "abc");
  CExpression expression(nullptr, nullptr, &table);
  FormulaValue value;
  expression.Evaluate(std::string(reinterpret_cast<const char*>(data), size), value);
  return 0;
}
