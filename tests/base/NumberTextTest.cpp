/*
 * Checks the number helpers and the Chinese numeral conversions against tables of inputs and
 * expected results. Most tests loop over a local table and put the input into the failure message,
 * so a broken row names itself. Chinese expectations pass through Gb and are compared as the bytes
 * it returns. Helpers that edit their argument in place get a fresh copy of the input. The numeric
 * locale is process-wide state: the test that changes it has to put it back, or later tests in the
 * same run would inherit it.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>

#include "base/ChineseNumerals.h"
#include "base/NumberText.h"
#include "tests/support/GbText.h"

namespace {

TEST(NumberText, IsNumberText) {
  struct Case { const char* text; bool number; };
  // Commas are optional, but once used they must cut groups of three: "1,234,567" passes while
  // "1,23" and "1,2345" fail. Spaces may surround the number but not split it. A lone point counts
  // as a number, a lone minus does not.
  const Case cases[] = {
      {"1,234.5", true}, {"-12", true},     {".5", true},        {".", true},
      {"  -1,234.50  ", true}, {"0", true}, {"1,234,567", true},
      {"1,23", false},   {"12-3", false},   {"1.2.3", false},    {"1,2345", false},
      {"--1", false},    {"1 234", false},  {"-", false},        {"", false},
      {"   ", false},    {"1e5", false},    {"+1", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsNumberText(c.text), c.number) << c.text;
  EXPECT_FALSE(IsNumberText(Gb("一")));
}

TEST(NumberText, TextToDoubleClasses) {
  struct Case { const char* text; short kind; double value; };
  // The kind depends on size and on decimals: 300000000 is still kind 1 while 400000000 is kind 2,
  // and two decimals give kind 3 where seven give kind 4.
  const Case cases[] = {
      {"1,234", 1, 1234.0}, {"300000000", 1, 3e8}, {"400000000", 2, 4e8},
      {"3.14", 3, 3.14},    {"3.1415926", 4, 3.1415926}, {" -2.5 ", 3, -2.5}, {".", 3, 0.0},
  };
  for (const Case& c : cases) {
    // No row expects -99, so a call that returns a kind without storing a value is caught, even
    // for ".", whose value is 0.
    double v = -99;
    EXPECT_EQ(TextToDouble(c.text, v), c.kind) << c.text;
    EXPECT_DOUBLE_EQ(v, c.value) << c.text;
  }
  double untouched = 7;
  // Text that is not a number returns 0 and leaves the caller's variable as it was.
  EXPECT_EQ(TextToDouble("abc", untouched), 0);
  EXPECT_EQ(untouched, 7);
}

TEST(NumberText, ParsingAndFormattingIgnoreTheLocale) {
  // A decimal-comma locale must not change what "1.5" means; skip where none is installed.
  const char* old = std::setlocale(LC_NUMERIC, nullptr);
  // The string setlocale returns may be overwritten by the next setlocale call, so it is copied
  // before the locale changes.
  const std::string saved = old ? old : "C";
  // A failed setlocale leaves the locale alone, so the skip has nothing to restore.
  if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8") && !std::setlocale(LC_NUMERIC, "fr_FR.UTF-8"))
    GTEST_SKIP() << "no decimal-comma locale installed";
  double v = 0;
  EXPECT_EQ(TextToDouble("1.5", v), 3);
  EXPECT_DOUBLE_EQ(v, 1.5);
  // 2.25 is exact in binary, so this is a true tie and goes to the even digit 2; the point must
  // also not turn into a comma.
  EXPECT_EQ(FormatDecimal(2.25, 1), "2.2");
  std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST(NumberText, FormatDecimal) {
  EXPECT_EQ(FormatDecimal(-0.5, -1), "-0.5");
  EXPECT_EQ(FormatDecimal(3.0, -1), "3");
  // The number of decimals is capped at 30.
  EXPECT_EQ(FormatDecimal(1.0, 40), "1." + std::string(30, '0'));
  EXPECT_EQ(FormatDecimal(2.675, 2), "2.67");  // the binary value is just below 2.675
  EXPECT_EQ(FormatDecimal(1234.5, 0), "1234");  // round half to even, as printf does
  EXPECT_EQ(FormatDecimal(0.125, 2), "0.12");
  // -1 asks for no trailing zeros, but -3 gives six decimals, as a negative precision does in
  // printf.
  EXPECT_EQ(FormatDecimal(1.5, -3), "1.500000");
}

// Whole numbers take a shorter road: it must end where the fixed conversion does.
TEST(NumberText, FormatDecimalOfWholeNumbersIsTheirDigits) {
  // The values sit on both sides of 1e15. Doubles there are still 0.125 apart, so 1e15 + 0.5 is
  // exact and must keep its fraction; negative zero keeps its sign.
  const struct {
    double value;
    const char* text;
  } cases[] = {{0.0, "0"},      {-0.0, "-0"},           {7.0, "7"},       {-12345.0, "-12345"},
               {999999999999999.0, "999999999999999"}, {1e15, "1000000000000000"},
               {-1e16, "-10000000000000000"},          {1e15 + 0.5, "1000000000000000.5"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(FormatDecimal(c.value, -1), c.text);
  }
}

TEST(NumberText, ThousandsAndZeros) {
  struct Case { const char* in; const char* out; };
  // Text that already holds a comma, or is no number, such as "12,34" or "1-234", comes back
  // unchanged. "-123" shows that the sign does not count as a digit of the group.
  const Case thousands[] = {{"1234567.891", "1,234,567.891"}, {"-1234", "-1,234"}, {"-123", "-123"},
                            {"123", "123"}, {"12,34", "12,34"}, {"1-234", "1-234"}, {"", ""},
                            {"1234", "1,234"}, {"123456", "123,456"}};
  for (const Case& c : thousands) {
    std::string t = c.in;
    AddThousands(t);
    EXPECT_EQ(t, c.out) << c.in;
  }
  // Leading zeros go as well as trailing ones, so "000" ends up empty, but the zeros of the whole
  // number "1200" carry value and stay.
  const Case numberZeros[] = {{"0.5", ".5"}, {"000", ""}, {"120.500", "120.5"}, {"7.000", "7"}, {"1200", "1200"}};
  for (const Case& c : numberZeros) {
    std::string t = c.in;
    TrimNumberZeros(t);
    EXPECT_EQ(t, c.out) << c.in;
  }
  // Here the zeros before the point stay, and a fraction of nothing but zeros takes its point
  // along: "2.000" becomes "2".
  const Case fractionZeros[] = {{"1.500", "1.5"}, {"2.000", "2"}, {"1.05", "1.05"}, {"100", "100"}, {".50", ".50"}};
  for (const Case& c : fractionZeros) {
    std::string t = c.in;
    TrimFractionZeros(t);
    EXPECT_EQ(t, c.out) << c.in;
  }
  std::string commas = "1,234,5";
  // Grouping is not checked: the misplaced comma goes too.
  RemoveCommas(commas);
  EXPECT_EQ(commas, "12345");
  // Trailing zeros count as decimals; a second point gives -1.
  EXPECT_EQ(CountDecimals("1.250"), 3);
  EXPECT_EQ(CountDecimals("12"), 0);
  EXPECT_EQ(CountDecimals("1.2.3"), -1);
}

TEST(NumberText, SmallFunctions) {
  EXPECT_EQ(Sign(-0.1), -1);
  EXPECT_EQ(Sign(0.0), 0);
  EXPECT_EQ(Sign(5.0), 1);
  // The position counts from the start of the whole text, not from where the search began.
  EXPECT_EQ(FindFrom(2, "abcabc", "a"), 3);
  EXPECT_EQ(FindFrom(0, "abc", "x"), -1);
  EXPECT_EQ(FindFrom(9, "abc", "a"), -1);
  // log10(15.8) is about 1.2, so the result is 1. The sign of the argument is ignored, as the last
  // line shows.
  EXPECT_EQ(RoundedLog10(15.8), 1);
  EXPECT_EQ(RoundedLog10(0.002), -3);  // -2.7 rounds to -3
  EXPECT_EQ(RoundedLog10(-316.3), 3);  // 2.5001 rounds up
}

TEST(NumberText, CalcAxisScale) {
  struct Case { double max, min, wantMax, wantMin, wantStep; };
  // The bounds widen until they lie a whole number of steps apart: 1000 and 900 become 1000 and
  // 880, six steps of 20, and 10 and -5 become 10 and -8, nine steps of 2.
  const Case cases[] = {
      {95, 5, 100, 0, 20},
      {-5, -95, 0, -100, 20},  // both negative: mirrored
      {1000, 900, 1000, 880, 20},
      {12, 3, 12, 0, 2},
      {4, 2, 4, 1, 1},
      {10, -5, 10, -8, 2},  // an even whole part of step / g stays as it is
      {0, 0, 1, 0, 0.2},     // equal bounds: the maximum goes up by 1 first
      {-3, -12, 0, -12, 2},  // all negative: mirrored
  };
  for (const Case& c : cases) {
    // The bounds are passed in and come back changed in the same variables, maximum first, so the
    // row itself stays intact for the messages.
    double M = c.max, m = c.min, s = 0;
    CalcAxisScale(M, m, s);
    EXPECT_DOUBLE_EQ(s, c.wantStep) << c.max << " " << c.min;
    EXPECT_DOUBLE_EQ(m, c.wantMin) << c.max << " " << c.min;
    EXPECT_DOUBLE_EQ(M, c.wantMax) << c.max << " " << c.min;
  }
}

TEST(NumberText, CalcAxisScaleOfUnresolvableRangesIsSixPlainSteps) {
  // 1e17 + 1 is 1e17: no rounding loop may wait for the range to grow.
  double M = 1e17, m = 1e17, s = 0;
  // Doubles near 1e17 are 16 apart, so raising the maximum by 1 changes nothing. The fallback
  // makes the range as wide as the minimum, 1e17 to 2e17, in six steps.
  CalcAxisScale(M, m, s);
  EXPECT_DOUBLE_EQ(m, 1e17);
  EXPECT_DOUBLE_EQ(s, 1e17 / 6);
  EXPECT_DOUBLE_EQ(M, 2e17);

  M = 1e17 + 1024, m = 1e17;  // a resolvable range whose steps vanish beside the minimum
  // The exact scale is left open here: the call must return, with a positive step and ordered
  // bounds.
  CalcAxisScale(M, m, s);
  EXPECT_GT(s, 0);
  EXPECT_LT(m, M);

  // An infinite maximum takes the same fallback: from 2, a width of 2 gives 4. Without a usable
  // minimum the range starts at 0 and six steps span 1.
  M = std::numeric_limits<double>::infinity(), m = 2;
  CalcAxisScale(M, m, s);
  EXPECT_DOUBLE_EQ(m, 2);
  EXPECT_DOUBLE_EQ(M, 4);
  M = std::nan(""), m = std::nan("");
  CalcAxisScale(M, m, s);
  EXPECT_DOUBLE_EQ(m, 0);
  EXPECT_DOUBLE_EQ(s, 1.0 / 6);
}

TEST(ChineseNumerals, Digits) {
  EXPECT_EQ(ChineseDigit('7', false), Gb("柒"));
  EXPECT_EQ(ChineseDigit('0', true), Gb("○"));
  EXPECT_EQ(ChineseDigit('x', false), "");
  EXPECT_EQ(NumberToChinese("2008", false), Gb("贰零零捌"));
  // The sign, the comma and the point leave no trace in the result.
  EXPECT_EQ(NumberToChinese("-2,008.", true), Gb("二○○八"));
}

TEST(ChineseNumerals, NumeralsWithUnits) {
  struct Case { const char* text; int kind; const char* want; };
  // Kind 0 writes the formal characters, kind 1 the everyday ones. Digits are read in groups of
  // four, and a run of zeros gives a single 零: 1230000050 is 12 亿, 3000 万, then 零伍拾. Sixteen
  // digits fill four groups, and a longer number or a zero whole part gives empty text.
  const Case cases[] = {
      {"1005", 0, "壹仟零伍"},
      {"100000000", 0, "壹亿"},
      {"123.45", 1, "一百二十三.四五"},
      {"10", 1, "一十"},
      {"31", 1, "三十一"},
      {"100010", 0, "壹拾万零壹拾"},
      {"1000000000000", 0, "壹兆"},
      {"1,234", 0, "壹仟贰佰叁拾肆"},
      {"20304", 0, "贰万零叁佰零肆"},
      {"1230000050", 0, "壹拾贰亿叁仟万零伍拾"},
      {"9999999999999999", 0, "玖仟玖佰玖拾玖兆玖仟玖佰玖拾玖亿玖仟玖佰玖拾玖万玖仟玖佰玖拾玖"},
      {"12345678901234567", 0, ""},  // 17 integer digits
      {"0", 0, ""},
      {"0.75", 1, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(NumberToChineseText(c.text, c.kind), Gb(c.want)) << c.text;
}

TEST(ChineseNumerals, Amounts) {
  struct Case { const char* text; const char* want; };
  // An amount without fen ends in 整. A zero just before the first fractional digit written is
  // spoken after 元, as in "12.05" and "10.5". Zero yields 零元整 here, where the two plain kinds
  // yield empty text.
  const Case cases[] = {
      {"12.05", "壹拾贰元零伍分"},
      {"10.5", "壹拾元零伍角整"},
      {"3", "叁元整"},
      {"12.504", "壹拾贰元伍角整"},
      {"12.34", "壹拾贰元叁角肆分"},
      {"1,000.00", "壹仟元整"},
      {"12.001", "壹拾贰元整"},  // below one fen: whole yuan
      // Amounts below one yuan keep their jiao and fen.
      {"0.75", "柒角伍分"},
      {"0.5", "伍角整"},
      {"0.05", "伍分"},
      {"0", "零元整"},
      {"0.00", "零元整"},
  };
  for (const Case& c : cases) EXPECT_EQ(NumberToChineseText(c.text, kChineseAmount), Gb(c.want)) << c.text;
}

}  // namespace
