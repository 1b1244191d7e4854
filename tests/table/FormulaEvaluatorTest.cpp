#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "table/FormulaClock.h"
#include "table/FormulaNamedValues.h"
#include "tests/table/FormulaFixture.h"

namespace {
// Reported for arguments outside a function's domain and also for overflow in a calculation, as in
// 10^308*10. A misplaced list or range, as in (1,2) or A1:A2+1, gives kError instead.
constexpr char kDomain[] = "参数超出函数的定义域!";
constexpr char kError[] = "公式存在错误!";

// A row with a message expects failure, and its number and text are then not looked at. Otherwise
// the number is checked in every row, and valueText decides whether the text is checked too.
struct SEvalCase {
  const char* text;
  // Also compared when the value is a text: "abc" carries 0, while the text "4" from DIGIT carries
  // 4.
  double number;
  // Null and empty differ: null demands a numeric value, an empty string demands a value whose
  // text is empty.
  const char* valueText;  // UTF-8; null when the value is a plain number
  const char* message;    // UTF-8; empty when the formula succeeds
};

// 5 March 2026, 09:30.
class CFixedClock final : public IFormulaClock {
 public:
  // tm_year counts from 1900 and tm_mon from 0, so 2 is March. Fields not set here, such as the
  // weekday, stay 0 and do not match the date.
  std::tm LocalNow() const override {
    std::tm t{};
    t.tm_year = 2026 - 1900;
    t.tm_mon = 2;
    t.tm_mday = 5;
    t.tm_hour = 9;
    t.tm_min = 30;
    return t;
  }
};

// Column A: 1, 2, empty; B1 holds a two-byte text, B2 is covered by a
// merged neighbour, B3 holds 3; C1 holds a text that is no number.
std::unique_ptr<CStandInTable> EvalTable() {
  // Set and Cover take the row first and the column second, both from 0, so (1, 0) is A2 and (0,
  // 1) is B1.
  auto table = std::make_unique<CStandInTable>(3, 3);
  table->Set(0, 0, "1");
  table->Set(1, 0, "2");
  table->Set(0, 1, Gb("中文a"));
  table->Cover(1, 1);
  table->Set(2, 1, "3");
  table->Set(0, 2, "abc");
  return table;
}

// Failures name the formula.
void PrintTo(const SEvalCase& c, std::ostream* os) { *os << c.text; }

class FormulaEvaluate : public testing::TestWithParam<SEvalCase> {};
}  // namespace

// Table and clock are declared before the expression that gets their addresses, so they are
// destroyed after it.
TEST_P(FormulaEvaluate, ValueOrMessage) {
  const SEvalCase& c = GetParam();
  auto table = EvalTable();
  CFixedClock clock;
  CExpression expression(nullptr, nullptr, table.get());
  expression.SetClock(&clock);
  const SFormulaRun run = RunFormula(expression, Gb(c.text), c.message);
  if (*c.message != '\0') {
    EXPECT_EQ(run.result, 0);
    // Exactly one message is allowed, even for 1/0+1/0 with its two divisions by zero. The
    // assertion also guards the index on the next line.
    ASSERT_EQ(run.messages.size(), 1u);
    EXPECT_EQ(run.messages[0], c.message);
    return;
  }
  EXPECT_EQ(run.result, 1);
  EXPECT_TRUE(run.messages.empty());
  // The tolerance allows for rounding in results such as 13/3 and for constants written with fewer
  // digits than a double holds.
  EXPECT_NEAR(run.value.number, c.number, 1e-9);
  if (c.valueText != nullptr) EXPECT_EQ(run.value.text, Gb(c.valueText));
  else EXPECT_EQ(run.value.isNumber, 1);
}

// A text counts as 0 in arithmetic, so "a"+1 is 1, but two texts join. Text and number are never
// equal here, not even "5" and 5. IF reports no error from the branch it does not choose. B2, AB
// and A9 have no cell to read and give an empty text without a message.
INSTANTIATE_TEST_SUITE_P(
    Operators, FormulaEvaluate,
    testing::Values(SEvalCase{"7/2", 3.5, nullptr, ""}, SEvalCase{"1/0", 0, nullptr, "不能除以零!"},
                    SEvalCase{"1/0+1/0", 0, nullptr, "不能除以零!"}, SEvalCase{"IF(1,2,1/0)", 2, nullptr, ""},
                    SEvalCase{"IF(0,1/0,3)", 3, nullptr, ""}, SEvalCase{"\"ab\"==\"ab\"", 1, nullptr, ""},
                    SEvalCase{"\"ab\"==\"aB\"", 0, nullptr, ""}, SEvalCase{"\"a\"+\"b\"", 0, "ab", ""},
                    SEvalCase{"\"a\"+1", 1, nullptr, ""}, SEvalCase{"\"5\"==5", 0, nullptr, ""},
                    SEvalCase{"-\"5\"", 0, nullptr, ""}, SEvalCase{"!\"x\"", 1, nullptr, ""},
                    SEvalCase{"A1+A2", 3, nullptr, ""}, SEvalCase{"C1", 0, "abc", ""}, SEvalCase{"A3", 0, "", ""},
                    SEvalCase{"B2", 0, "", ""}, SEvalCase{"AB", 0, "", ""}, SEvalCase{"A9", 0, "", ""},
                    SEvalCase{"1E308*10", 0, nullptr, kError}, SEvalCase{"(1,2)", 0, nullptr, kError},
                    SEvalCase{"SIN (1,2)", 0, nullptr, kError}, SEvalCase{"A1:A2+1", 0, nullptr, kError},
                    SEvalCase{"10^308*10", 0, nullptr, kDomain}, SEvalCase{"(-8)^0.5", 0, nullptr, kDomain},
                    SEvalCase{"()", 0, nullptr, ""}));

// Cells in a range count one by one: AVERAGE(A1:A2,10) is 13/3, and the empty A3 makes
// AVERAGE(A1:A3) 3/3. Past the grid, A1:A6 gives 3/6. A1:ZZ99999999 spans about 70 billion
// positions, so visiting each in turn would stall the test.
INSTANTIATE_TEST_SUITE_P(
    Aggregates, FormulaEvaluate,
    testing::Values(SEvalCase{"SUM(A1:A3)", 3, nullptr, ""}, SEvalCase{"AVERAGE(A1:A3)", 1, nullptr, ""},
                    SEvalCase{"AVERAGE(A1:A2,10)", 13.0 / 3, nullptr, ""},
                    SEvalCase{"PRODUCT(B2:B3)", 3, nullptr, ""}, SEvalCase{"PRODUCT(A1:B2)", 0, nullptr, ""},
                    SEvalCase{"MAX(-3,-5)", -3, nullptr, ""}, SEvalCase{"MIN(3,5)", 3, nullptr, ""},
                    SEvalCase{"SUM(5)", 5, nullptr, ""}, SEvalCase{"SUM(A1:A2,A1:A2)", 6, nullptr, ""},
                    // A range alone skips the positions without a cell before its first cell.
                    SEvalCase{"MIN(B2:B3)", 3, nullptr, ""}, SEvalCase{"MIN(B2:B3,7)", 0, nullptr, ""},
                    SEvalCase{"MAX(A1:A3)", 2, nullptr, ""},
                    // Beyond the grid every position counts as one without a cell.
                    SEvalCase{"AVERAGE(A1:A6)", 0.5, nullptr, ""}, SEvalCase{"SUM(A1:ZZ99999999)", 6, nullptr, ""},
                    SEvalCase{"PRODUCT(A2:ZZ99999)", 0, nullptr, ""}, SEvalCase{"MAX(A2:A99999)", 2, nullptr, ""},
                    SEvalCase{"SUM([A1]:[A2])", 3, nullptr, ""}));

// INT rounds halves away from zero and must work beyond 32 bits. MOD takes the divisor's sign: 7
// by -3 has floor -3, and 7 - 9 is -2. FACTOR rounds and drops the sign, so 5.4 gives 5! = 120 and
// -3 gives 6; 171! no longer fits a double. A missing exponent counts as 0 and a surplus argument
// is ignored.
INSTANTIATE_TEST_SUITE_P(
    Numbers, FormulaEvaluate,
    testing::Values(SEvalCase{"INT(2.5)", 3, nullptr, ""}, SEvalCase{"INT(-2.5)", -3, nullptr, ""},
                    SEvalCase{"INT(2.4)", 2, nullptr, ""}, SEvalCase{"INT(3000000000.5)", 3000000001, nullptr, ""},
                    SEvalCase{"FLOOR(-2.5)", -3, nullptr, ""}, SEvalCase{"SIGN(-4)", -1, nullptr, ""},
                    SEvalCase{"ABS(-4)", 4, nullptr, ""}, SEvalCase{"POWER(0,0)", 0, nullptr, ""},
                    SEvalCase{"POWER(2)", 1, nullptr, ""}, SEvalCase{"POWER(2,10,99)", 1024, nullptr, ""},
                    SEvalCase{"POWER(-8,1/3)", 0, nullptr, kDomain}, SEvalCase{"DEGREES(PI())", 180, nullptr, ""},
                    SEvalCase{"RADIANS(180)", 3.14159265359, nullptr, ""}, SEvalCase{"MOD(7,3)", 1, nullptr, ""},
                    SEvalCase{"MOD(8,3)", 2, nullptr, ""}, SEvalCase{"MOD(7,-3)", -2, nullptr, ""},
                    SEvalCase{"MOD(-7,3)", 2, nullptr, ""}, SEvalCase{"MOD(7,0)", 0, nullptr, ""},
                    SEvalCase{"MOD(7)", 0, nullptr, ""}, SEvalCase{"FACTOR(5.4)", 120, nullptr, ""},
                    SEvalCase{"FACTOR(-3)", 6, nullptr, ""}, SEvalCase{"FACTOR(171)", 0, nullptr, kDomain},
                    SEvalCase{"SQRT(16)", 4, nullptr, ""}, SEvalCase{"SQRT(-1)", 0, nullptr, kDomain},
                    SEvalCase{"LOG(0)", 0, nullptr, kDomain}, SEvalCase{"LN(-1)", 0, nullptr, kDomain},
                    SEvalCase{"LOG(1000)", 3, nullptr, ""}, SEvalCase{"ASIN(2)", 0, nullptr, kDomain},
                    SEvalCase{"ACOS(-1.5)", 0, nullptr, kDomain}, SEvalCase{"ACOS(1)", 0, nullptr, ""},
                    SEvalCase{"CTAN(0)", 0, nullptr, kDomain}, SEvalCase{"EXP(0)+COSH(0)", 2, nullptr, ""}));

// Position 0 is the units digit, positive positions go left and negative ones into the decimals:
// in 1234.5, 3 finds 1 and -1 finds 5. Past the left end the first character is returned, which
// for -12 is the minus sign; past the right end the text is empty. A wrong argument count gives a
// message, but a call without parentheses quietly gives 0.
INSTANTIATE_TEST_SUITE_P(
    ChoicesAndDigits, FormulaEvaluate,
    testing::Values(SEvalCase{"IF(1,2)", 0, nullptr, "If函数里的参数数目不为3！"}, SEvalCase{"IF 1", 0, nullptr, ""},
                    SEvalCase{"DIGIT(1234.5,0)", 4, "4", ""}, SEvalCase{"DIGIT(1234.5,3)", 1, "1", ""},
                    SEvalCase{"DIGIT(1234.5,-1)", 5, "5", ""}, SEvalCase{"DIGIT(1234.5,9)", 1, "1", ""},
                    SEvalCase{"DIGIT(1234.5,-3)", 0, "", ""}, SEvalCase{"DIGIT(4356,2)", 3, "3", ""},
                    SEvalCase{"DIGIT(43.56,-2)", 6, "6", ""}, SEvalCase{"DIGIT(-12,2)", 0, "-", ""},
                    SEvalCase{"DIGIT(1,2,3)", 0, nullptr, "DIGIT函数里的参数数目不为2！"},
                    SEvalCase{"DIGIT 5", 0, nullptr, ""}));

// MID counts from 0, so start 1 and length 2 take "bc", and a negative start counts as 0. Lengths
// are in characters: B1 has three although its two Chinese characters take two bytes each.
INSTANTIATE_TEST_SUITE_P(
    Texts, FormulaEvaluate,
    testing::Values(SEvalCase{"MID(\"abcdef\",1,2)", 0, "bc", ""}, SEvalCase{"MID(\"abc\",-2,2)", 0, "ab", ""},
                    SEvalCase{"MID(\"abc\",5,1)", 0, "", ""}, SEvalCase{"MID(\"abc\",1)", 0, "", ""},
                    SEvalCase{"LEN(B1)", 3, nullptr, ""}, SEvalCase{"LEN(A3)", 0, nullptr, ""},
                    SEvalCase{"LEFT(B1,1)", 0, "中", ""}, SEvalCase{"RIGHT(B1,2)", 0, "文a", ""},
                    SEvalCase{"LEFT(\"abc\",9)", 0, "abc", ""}, SEvalCase{"LEFT(\"abc\",-1)", 0, "", ""},
                    SEvalCase{"UPPER(B1)", 0, "中文A", ""}, SEvalCase{"LOWER(\"AbC\")", 0, "abc", ""},
                    SEvalCase{"LEN(\"\")", 0, nullptr, ""}));

// MONTH(1/0) gives 3 without a message, so the argument has no effect. SLN is (100-10)/9 = 10, and
// SYD is 90*9/45 = 18 for the first year. PMT with a last argument of 1 is the ordinary payment
// divided by 1.1. NPER reverses PMT when given the payment as a negative number.
INSTANTIATE_TEST_SUITE_P(
    DatesAndMoney, FormulaEvaluate,
    testing::Values(SEvalCase{"YEAR()", 2026, nullptr, ""}, SEvalCase{"MONTH(1/0)", 3, nullptr, ""},
                    SEvalCase{"DAY()", 5, nullptr, ""}, SEvalCase{"CURDATE()", 0, "2026/3/5", ""},
                    SEvalCase{"CHNYEAR()", 0, "贰零贰陆", ""}, SEvalCase{"CHNMONTH()", 0, "叁", ""},
                    SEvalCase{"CHECKMONTH()", 0, "零叁", ""}, SEvalCase{"CHECKDAY()", 0, "零伍", ""},
                    SEvalCase{"SLN(100,10,9)", 10, nullptr, ""}, SEvalCase{"SLN(100,10,0)", 0, nullptr, ""},
                    SEvalCase{"SYD(100,10,9,1)", 18, nullptr, ""},
                    SEvalCase{"PMT(0.1,2,100)", 57.61904761904762, nullptr, ""},
                    SEvalCase{"PMT(0.1,2,100,0,1)", 52.38095238095238, nullptr, ""},
                    SEvalCase{"NPER(0.1,-57.61904761904762,100)", 2, nullptr, ""},
                    SEvalCase{"NPER(0,10,100)", 0, nullptr, kDomain}, SEvalCase{"PMT(0,10,100)", 0, nullptr, kDomain},
                    SEvalCase{"PMT(0.1,2)", 0, nullptr, ""}));

TEST(FormulaEvaluator, NamedValuesComeFirstAndMatchCapitalKeysOnly) {
  auto table = EvalTable();
  auto& named = FormulaNamedValues();
  // The name competes with cell A1, which holds 1. The sum 42.5 is 40 + 2.5, so the name is used,
  // and lower case in the formula still finds the capital keys.
  named["A1"] = "40";
  named["PRICE"] = "2.5";
  named["rate"] = "9";
  named["NOTE"] = Gb("备注");
  CExpression expression(nullptr, nullptr, table.get());
  EXPECT_EQ(RunFormula(expression, "a1+[price]").value.number, 42.5);
  // The formula's name is looked up in capitals, so the key "rate" is not found and the value is
  // 0.
  EXPECT_EQ(RunFormula(expression, "[rate]").value.number, 0);
  const SFormulaRun note = RunFormula(expression, "[note]");
  EXPECT_EQ(note.value.isNumber, 0);
  EXPECT_EQ(note.value.text, Gb("备注"));
  // The checks above do not end the test when they fail, so this line is reached and later tests
  // find no leftover names.
  named.clear();
}

TEST(FormulaEvaluator, ANumberTooLongForADoubleFails) {
  CExpression expression;
  // A 1 with 400 zeros lies far above the largest double, about 1.8E308, and must fail instead of
  // going on as infinity.
  const SFormulaRun run = RunFormula(expression, "1" + std::string(400, '0') + "+1", kDomain);
  EXPECT_EQ(run.result, 0);
}

TEST(FormulaEvaluator, EvaluateTreeReportsTheCode) {
  auto table = EvalTable();
  CExpression expression(nullptr, nullptr, table.get());
  FormulaValue value;
  // Nothing has been compiled yet, and evaluation answers -1. From Compile below, the same -1
  // means success.
  EXPECT_EQ(expression.EvaluateTree(value), -1);
  ScriptedUiRunner ui;
  ASSERT_EQ(expression.Compile("AB+1"), -1);
  EXPECT_EQ(expression.EvaluateTree(value), kEvalOk);
  // The same expression is compiled again and replaces the earlier formula. A1 holds 1, so the
  // divisor is 0.
  ASSERT_EQ(expression.Compile("2/(A1-1)"), -1);
  EXPECT_EQ(expression.EvaluateTree(value), kEvalDivideByZero);
  // The code returned by the evaluation also stays readable on the expression afterwards.
  EXPECT_EQ(expression.GetErrorCode(), kEvalDivideByZero);
}
