/*
 * Pins colours 7 and 11 and checks that colour 0 returns every 23 numbers.
 */
#include <gtest/gtest.h>

#include "chart/Axis.h"
#include "chart/ChartColors.h"

namespace {

TEST(ChartColors, NumbersWrapAroundTheTable) {
  EXPECT_EQ(ChartColor(7), 0x0000FFu);
  EXPECT_EQ(ChartColor(11), 0x40400Cu);
  for (int n : {0, 23, 46, 69}) EXPECT_EQ(ChartColor(n), 0xFF8000u) << n;
}

}  // namespace
