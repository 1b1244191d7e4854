/*
 * Checks three basics in isolation: how MulDiv rounds and refuses, how CRect treats its edges, and
 * the byte order of colours.
 */
#include <gtest/gtest.h>

#include "platform/Types.h"

TEST(MulDiv, RoundsHalfAwayFromZeroAndRefusesZeroDivisor) {
  // In the last row 210000 * 96 / 25400 is 793.7, which rounds to 794.
  struct Case { int n, num, den, expected; } cases[] = {
      {10, 1, 4, 3},       // 2.5 rounds up
      {-10, 1, 4, -3},     // -2.5 rounds away from zero
      {10, -1, 4, -3},
      {9, 1, 4, 2},        // 2.25
      {2000000000, 3, 2, -1},  // does not fit: -1 as an overflow
      {2000000000, 2, 3, 1333333333},  // needs the 64-bit intermediate
      {5, 7, 0, -1},
      {100 * 2100, 96, 25400, 794},
  };
  for (const Case& c : cases) EXPECT_EQ(MulDiv(c.n, c.num, c.den), c.expected) << c.n << "*" << c.num << "/" << c.den;
}

TEST(CRect, ExcludesRightAndBottomEdgesAndNormalises) {
  // Left 10 lies past right 0 and top 20 past bottom 5, so both axes swap.
  CRect r(10, 20, 0, 5);
  r.NormalizeRect();
  EXPECT_EQ(r, CRect(0, 5, 10, 20));
  EXPECT_TRUE(r.PtInRect({0, 5}));
  EXPECT_FALSE(r.PtInRect({10, 5}));
  EXPECT_FALSE(r.PtInRect({0, 20}));
  CRect i;
  // The two share only x = 5, which the first excludes.
  EXPECT_FALSE(i.IntersectRect(CRect(0, 0, 5, 5), CRect(5, 0, 10, 5)));
  EXPECT_TRUE(i.IsRectNull());
  CRect u;
  u.UnionRect(CRect(0, 0, 5, 5), CRect(3, 3, 8, 9));
  EXPECT_EQ(u, CRect(0, 0, 8, 9));
}

TEST(Colour, IsBlueGreenRed) {
  EXPECT_EQ(RGB(255, 0, 0), 0x0000FFu);
  EXPECT_EQ(GetBValue(RGB(1, 2, 3)), 3);
}
