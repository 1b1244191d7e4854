// The scripted runner as the in-process tests use it: installed in the
// platform linked into the test, its faults failing the running test, and
// messages expected by their string id.

#include <gtest/gtest.h>

#include "platform/StringTable.h"
#include "tests/support/ScriptedUiRunner.h"

ScriptedUiRunner::ScriptedUiRunner()
    : ScriptedUiRunner(SScriptedUiHooks{&SetUiRunner, [](const std::string& fault) { ADD_FAILURE() << fault; }, {}}) {}

ScriptedDialog& ScriptedDialog::ExpectMessage(int stringId, int answer) {
  EXPECT_FALSE(LoadStringRes(stringId).empty()) << "string " << stringId << " is not in the table";
  return ExpectMessageBytes(LoadStringRes(stringId), answer);
}

void ScriptedUiRunner::ExpectMessage(int stringId, int answer) {
  EXPECT_FALSE(LoadStringRes(stringId).empty()) << "string " << stringId << " is not in the table";
  ExpectMessageBytes(LoadStringRes(stringId), answer);
}
