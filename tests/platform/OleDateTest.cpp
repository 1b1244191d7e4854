/*
 * Checks the conversion between day-count dates and calendar parts in both directions. Known dates
 * go through OleDateToParts, back through PartsToOleDate and forward again, and values the
 * calendar cannot hold must be refused.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/OleDate.h"

TEST(OleDate, CalendarValues) {
  struct Case {
    double date;
    // dayOfWeek runs from 1 for Sunday to 7 for Saturday. The fraction counts forward from
    // midnight even below zero: -1.25 is day -1, 29 December, plus a quarter of a day, so 06:00.
    int year, month, day, hour, minute, second, dayOfWeek;
  } cases[] = {
      {0.0, 1899, 12, 30, 0, 0, 0, 7},
      {1.0, 1899, 12, 31, 0, 0, 0, 1},
      {-1.25, 1899, 12, 29, 6, 0, 0, 6},
      {2.5, 1900, 1, 1, 12, 0, 0, 2},
      {45356.0 + (9 * 60 + 7) / 1440.0, 2024, 3, 5, 9, 7, 0, 3},
      {45351.0, 2024, 2, 29, 0, 0, 0, 5},
      // Rounded to the nearest second: a hair before midnight is the next day.
      {45356.0 - 1e-7, 2024, 3, 5, 0, 0, 0, 3},
      {2958465.0, 9999, 12, 31, 0, 0, 0, 6},
      {-657434.0, 100, 1, 1, 0, 0, 0, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.date);
    COleDateParts p;
    ASSERT_TRUE(OleDateToParts(c.date, p));
    EXPECT_EQ(p.year, c.year);
    EXPECT_EQ(p.month, c.month);
    EXPECT_EQ(p.day, c.day);
    EXPECT_EQ(p.hour, c.hour);
    EXPECT_EQ(p.minute, c.minute);
    EXPECT_EQ(p.second, c.second);
    EXPECT_EQ(p.dayOfWeek, c.dayOfWeek);

    // Parts are compared rather than doubles, because a date rounded to the second, such as
    // 45356.0 - 1e-7, does not come back as the same number.
    double back = 0;
    ASSERT_TRUE(PartsToOleDate(p.year, p.month, p.day, p.hour, p.minute, p.second, back));
    COleDateParts again;
    ASSERT_TRUE(OleDateToParts(back, again));
    EXPECT_EQ(again.day, p.day);
    EXPECT_EQ(again.second, p.second);
  }
}

TEST(OleDate, RefusesValuesOutsideTheCalendar) {
  // 3e6 lies past 2958465, the last day of 9999, and -7e5 before -657434, the first day of year
  // 100.
  for (double bad : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(), 3e6, -7e5,
                     1e300}) {
    COleDateParts p;
    EXPECT_FALSE(OleDateToParts(bad, p)) << bad;
    EXPECT_EQ(p.year, -1);
  }
  double d = 0;
  EXPECT_FALSE(PartsToOleDate(2023, 2, 29, 0, 0, 0, d));
  EXPECT_FALSE(PartsToOleDate(2024, 13, 1, 0, 0, 0, d));
  EXPECT_FALSE(PartsToOleDate(99, 1, 1, 0, 0, 0, d));
  EXPECT_TRUE(PartsToOleDate(1899, 12, 29, 6, 0, 0, d));
  EXPECT_DOUBLE_EQ(d, -1.25);
}

TEST(OleDate, NowIsToday) {
  COleDateParts p;
  ASSERT_TRUE(OleDateToParts(OleDateNow(), p));
  EXPECT_GE(p.year, 2024);
}
