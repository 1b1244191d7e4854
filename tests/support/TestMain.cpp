#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/Application.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  // Tests are headless wherever they run, test discovery included.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  StartPlatform(argc, argv);
  return RUN_ALL_TESTS();
}
