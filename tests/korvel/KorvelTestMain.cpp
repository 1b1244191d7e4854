#include <gtest/gtest.h>

#include <QApplication>

#include <clocale>
#include <cstdlib>

// fontconfig keeps its caches until the process ends; that is not our leak.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  // The host makes the application, as korvel does; the library never does.
  QApplication app(argc, argv);
  std::setlocale(LC_NUMERIC, "C");
  return RUN_ALL_TESTS();
}
