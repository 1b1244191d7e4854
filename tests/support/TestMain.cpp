#include <gtest/gtest.h>

#include <cstdlib>

#include "korvel/NumberLocale.h"
#include "platform/Application.h"
#include "tests/support/LinkedLayers.h"
#include "tests/support/ScriptedUiRunner.h"

// fontconfig and the ODBC driver manager's configuration library keep their
// caches until the process ends; that is not our leak.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\nleak:libodbcinst.so\n"; }

namespace {
// Every test runs under a strict runner: a message box or dialog that a test
// did not script fails that test instead of being answered quietly.
class StrictUiEnvironment : public testing::Environment {
 public:
  void SetUp() override { m_runner = std::make_unique<ScriptedUiRunner>(); }
  void TearDown() override { m_runner.reset(); }

 private:
  std::unique_ptr<ScriptedUiRunner> m_runner;
};
}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  // Tests are headless wherever they run, test discovery included.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  StartPlatform(argc, argv);
  // As the host sets it at its start-up.
  UseCNumberLocale();
  ComposeLinkedLayers();
  testing::AddGlobalTestEnvironment(new StrictUiEnvironment);
  return RUN_ALL_TESTS();
}
