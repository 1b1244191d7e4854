/*
 * Checks small value helpers: dates as Chinese text, colour names, font sizes, number conversions,
 * factorials and file extensions. The date functions are tested with fixed dates built by Date,
 * while the clock-reading forms are checked just for the characters that hold on any day. The rest
 * are plain calls compared with a literal, many of them at a border such as the int range or the
 * largest double.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "base/ColorNames.h"
#include "base/DateText.h"
#include "base/FileExt.h"
#include "base/FontSize.h"
#include "base/NumberConvert.h"
#include "tests/support/GbText.h"

namespace {

// std::tm counts years from 1900 and months from 0. The weekday is stored as given, not worked
// out, so the caller must pass the one it wants, with 0 for Sunday.
std::tm Date(int year, int month, int day, int weekday) {
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_wday = weekday;
  return t;
}

TEST(DateText, ChineseDates) {
  const std::tm d = Date(2026, 10, 31, 6);
  EXPECT_EQ(YearText(d, 1), Gb("二○二六年"));
  EXPECT_EQ(YearText(d, 0), Gb("贰零贰陆年"));
  // Ten is written 一十, with its leading one, even in the everyday form.
  EXPECT_EQ(MonthText(d, 1), Gb("一十月"));
  EXPECT_EQ(MonthText(Date(2026, 3, 1, 0), 0), Gb("叁月"));
  EXPECT_EQ(DayText(d, 1), Gb("三十一日"));
  EXPECT_EQ(DayText(Date(2026, 3, 20, 0), 0), Gb("贰拾日"));
  EXPECT_EQ(WeekdayText(Date(2026, 3, 1, 0)), Gb("星期日"));
  EXPECT_EQ(WeekdayText(d), Gb("星期六"));
  // The clock-reading forms end with their unit, whatever the date.
  EXPECT_EQ(CurrentYearText(1).substr(CurrentYearText(1).size() - 2), Gb("年"));
  // Each character takes two bytes, so the first four are 星期.
  EXPECT_EQ(CurrentWeekdayText().substr(0, 4), Gb("星期"));
}

TEST(DateText, DaysInMonth) {
  struct Case { int year, month, days; };
  // 1900 is divisible by 100 but not by 400, so its February has 28 days; 2000 has 29. Year 0
  // counts as a common year.
  const Case cases[] = {{2000, 2, 29}, {1900, 2, 28}, {0, 2, 28}, {2024, 2, 29}, {2023, 7, 31},
                        {2023, 8, 31}, {2023, 9, 30}, {2023, 6, 30}, {2023, 12, 31}, {2023, 11, 30}};
  for (const Case& c : cases) EXPECT_EQ(DaysInMonth(c.year, c.month), c.days) << c.year << "-" << c.month;
  EXPECT_TRUE(IsLeapYear(2000));
  EXPECT_FALSE(IsLeapYear(2100));
}

TEST(Values, ColorsAndFontSizes) {
  // Red is the low byte. Names are case-sensitive, an unknown one gives 0, and digits are taken as
  // the colour value itself.
  EXPECT_EQ(ColorFromName("red"), 0x0000FFu);
  EXPECT_EQ(ColorFromName("Red"), 0u);
  EXPECT_EQ(ColorFromName("255"), 255u);
  EXPECT_EQ(ColorFromName("yellow"), 0x80FFFFu);
  EXPECT_EQ(ColorFromName("gray"), 0xC0C0C0u);
  struct Case { int code, height; };
  // Positive codes are points and heights are hundredths of a millimetre: 12 * 2540 / 72 is 423.
  // Negative codes stand for named sizes.
  const Case sizes[] = {{12, 423}, {72, 2540}, {0, 1267}, {-9, 370}, {-14, 185}, {-20, 370}, {-1, 1110}};
  for (const Case& c : sizes) EXPECT_EQ(FontSizeToHeight(c.code), c.height) << c.code;
  EXPECT_EQ(FontSizeName(-9), Gb("五号"));
  EXPECT_EQ(FontSizeName(-14), Gb("小七号"));
  EXPECT_EQ(FontSizeName(3), "");
  EXPECT_FALSE(IsSingleByteFace("@" + Gb("宋体")));
  EXPECT_TRUE(IsSingleByteFace("Arial"));
  EXPECT_TRUE(IsSingleByteFace("@Arial"));
  EXPECT_TRUE(IsSingleByteFace(""));
}

TEST(Values, NumberConversions) {
  EXPECT_EQ(IntToText(-42), "-42");
  EXPECT_EQ(TextToInt("1,234.9"), 1234);
  EXPECT_EQ(TextToInt("-7.9"), -7);
  EXPECT_EQ(TextToInt("x"), 0);
  EXPECT_EQ(TextToInt("99999999999"), INT_MAX);  // clamped, not wrapped
  EXPECT_EQ(TextToInt("-99999999999"), INT_MIN);
  EXPECT_DOUBLE_EQ(TextToReal("2.5"), 2.5);
  struct Case { double v; int want; };
  // Halves round away from zero, and a value beyond int is clamped.
  const Case rounds[] = {{0.49, 0}, {-0.5, -1}, {2.5, 3}, {-2.5, -3}, {2.4999, 2}, {0, 0}, {1e20, INT_MAX}};
  for (const Case& c : rounds) EXPECT_EQ(RoundToInt(c.v), c.want) << c.v;
  // Close to the next whole number the value rounds; otherwise the fraction is cut, so 2.98 gives
  // 2.
  EXPECT_EQ(RoundIfNearInt(2.995f), 3);
  EXPECT_EQ(RoundIfNearInt(2.98f), 2);
  EXPECT_EQ(RoundIfNearInt(-2.995f), -3);
}

TEST(Values, Factorial) {
  EXPECT_EQ(Factorial(0), 1);
  // The argument is rounded and loses its sign: 4.6 counts as 5, -3 as 3.
  EXPECT_EQ(Factorial(4.6), 120);
  EXPECT_EQ(Factorial(-3), 6);
  EXPECT_EQ(Factorial(170) > 7e306, true);
  // 170! is about 7.26e306 and still fits a double; 171! does not.
  EXPECT_TRUE(std::isinf(Factorial(171)));
  // Stops once infinite instead of counting to two billion.
  EXPECT_TRUE(std::isinf(Factorial(2e9)));
  EXPECT_TRUE(std::isinf(Factorial(-1e12)));
}

TEST(Values, GetFileExt) {
  EXPECT_EQ(GetFileExt("report.kdc"), "kdc");
  EXPECT_EQ(GetFileExt("a.b.vxf"), "vxf");
  EXPECT_EQ(GetFileExt("noext"), "");
  EXPECT_EQ(GetFileExt(""), "");
  EXPECT_EQ(GetFileExt(Gb("报告.kdc")), "kdc");
  EXPECT_EQ(GetFileExt("name."), "");
  // A dot right after any lead byte is the second half of a character.
  EXPECT_EQ(GetFileExt("a\x80.kdc"), "");
  // The dot after 0xFF is skipped as a trail byte, but the one after b counts.
  EXPECT_EQ(GetFileExt("a\xFF.b.kdc"), "kdc");
}

}  // namespace
