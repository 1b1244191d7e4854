#pragma once
// Evaluates formulas over a small stand-in table, answering every message
// box and keeping what was shown.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "table/Expression.h"
#include "tests/support/GbText.h"
#include "tests/support/ScriptedUiRunner.h"
#include "tests/support/StandInTable.h"

struct SFormulaRun {
  int result = 0;
  FormulaValue value;
  // The texts shown, as UTF-8.
  std::vector<std::string> messages;
};

// Runs one evaluation; `expectedMessage` (UTF-8, empty for none) is the one
// box it must show.
inline SFormulaRun RunFormula(CExpression& expression, const std::string& text,
                              const std::string& expectedMessage = {}) {
  ScriptedUiRunner ui;
  if (!expectedMessage.empty()) ui.ExpectMessage(expectedMessage);
  SFormulaRun run;
  run.result = expression.Evaluate(text, run.value);
  for (const auto& shown : ui.Messages()) run.messages.push_back(shown.Utf8Text());
  return run;
}
