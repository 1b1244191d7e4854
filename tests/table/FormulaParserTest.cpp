/*
 * Pins the formula grammar: which texts compute, to what value, and which message the others show.
 * A parameterised suite evaluates short formulas over a small table with neither document nor
 * view. The remaining tests compile texts directly and look at the tree, the returned position,
 * the kept text and the nesting limit. Compile answers -1 for a parsed text; on an error it
 * answers another number and leaves no tree.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "table/FormulaFunctions.h"
#include "tests/table/FormulaFixture.h"

namespace {
constexpr char kError[] = "公式存在错误!";

struct SParseCase {
  const char* text;
  double value;         // when message is empty
  const char* message;  // UTF-8; empty when the formula computes
};

// Failures name the formula.
void PrintTo(const SParseCase& c, std::ostream* os) { *os << c.text; }

class FormulaParse : public testing::TestWithParam<SParseCase> {};

// A1 = 1, B1 = 2, C1 = 1.
std::unique_ptr<CStandInTable> SmallTable() {
  auto table = std::make_unique<CStandInTable>(3, 3);
  table->Set(0, 0, "1");
  table->Set(0, 1, "2");
  table->Set(0, 2, "1");
  return table;
}
}  // namespace

TEST_P(FormulaParse, ValueOrMessage) {
  const SParseCase& c = GetParam();
  auto table = SmallTable();
  // Without a document or view, the formulas can draw only on this table's own cells.
  CExpression expression(nullptr, nullptr, table.get());
  const SFormulaRun run = RunFormula(expression, c.text, c.message);
  // An empty message marks a case that must compute; otherwise exactly one box with that text must
  // appear and the result is 0.
  if (*c.message == '\0') {
    EXPECT_EQ(run.result, 1);
    EXPECT_DOUBLE_EQ(run.value.number, c.value);
    EXPECT_TRUE(run.messages.empty());
  } else {
    EXPECT_EQ(run.result, 0);
    ASSERT_EQ(run.messages.size(), 1u);
    EXPECT_EQ(run.messages[0], c.message);
  }
}

// Several values fix the precedence. Powers group from the left, so 2^3^2 is 8^2 = 64, and a
// leading minus binds tighter than a power, so -2^2 is (-2)^2 = 4. A comparison binds tighter than
// a sum: 1+2>1 is 1+(2>1) = 2. The spellings =< and => work like <= and >=. Blanks are not free
// everywhere: "sum(a1:c1) + 1" computes, while "(1) +2" is an error.
INSTANTIATE_TEST_SUITE_P(
    Cases, FormulaParse,
    testing::Values(
        SParseCase{"1+2*3", 7, ""}, SParseCase{"(1+2)*3", 9, ""}, SParseCase{"2^3^2", 64, ""},
        SParseCase{"1+2>1", 2, ""}, SParseCase{"-2+3", 1, ""}, SParseCase{"-(2+3)", -5, ""},
        SParseCase{"1--2", 3, ""}, SParseCase{"2*-3+4", -2, ""}, SParseCase{"-2^2", 4, ""},
        SParseCase{"12.5%", 0.125, ""}, SParseCase{"1 + 2", 3, ""}, SParseCase{"1<2", 1, ""},
        SParseCase{"2<=2", 1, ""}, SParseCase{"2=<1", 0, ""}, SParseCase{"3=>3", 1, ""}, SParseCase{"!0", 1, ""},
        SParseCase{"|1-3|", 2, ""}, SParseCase{"a1+b1", 3, ""}, SParseCase{"sum(a1:c1) + 1", 5, ""},
        SParseCase{"SUM (A1:C1)", 4, ""}, SParseCase{"SIN 0", 0, ""}, SParseCase{"PI()", 3.14159265359, ""},
        SParseCase{"product(2,3)", 6, ""}, SParseCase{"A1==B1", 0, ""},
        SParseCase{"(1) +2", 0, kError}, SParseCase{"[A1] + 1", 0, kError}, SParseCase{"\"a\" +1", 0, kError},
        SParseCase{"A1==B1=C1", 0, kError}, SParseCase{"1=2", 0, kError}, SParseCase{"1<", 0, kError},
        SParseCase{"1+", 0, kError}, SParseCase{"( )", 0, kError}, SParseCase{"SUM( )", 0, kError},
        SParseCase{"PI", 0, kError}, SParseCase{".5", 0, kError}, SParseCase{"1e3", 0, kError},
        SParseCase{"2A1", 0, kError}, SParseCase{"ABC1", 0, kError}, SParseCase{"1.2.3", 0, kError},
        SParseCase{"[A1]:[]", 0, kError}, SParseCase{"[A1:B3]", 0, "在两个中括号之间不能有区域运算符(\":\")!"},
        SParseCase{"[A1]:B3", 0, "找不到\"]\"!"}, SParseCase{"[]", 0, "找不到\"]\"!"},
        SParseCase{"\"abc", 0, "找不到\"]\"!"}, SParseCase{"[A1", 0, "找不到\"]\"!"},
        SParseCase{"|1+2", 0, "缺少一个绝对值符号\"|\"!"}, SParseCase{"(1+2", 0, "缺少一个小括号\")\"!"},
        SParseCase{"(1,2", 0, "缺少一个小括号\")\"!"}, SParseCase{"", 0, "语法错误: 0"}));

TEST(FormulaParser, TreeShapes) {
  CExpression expression;
  ScriptedUiRunner ui;
  // The names are written in small letters on purpose: the range node below holds them in
  // capitals, while the kept formula text stays as typed.
  ASSERT_EQ(expression.Compile("sum([t1@a1]:[t1@b2], 2)"), -1);
  const FormulaNode* call = expression.GetTree();
  EXPECT_EQ(call->kind, kFnSum);
  ASSERT_EQ(call->left->kind, kNodeArgList);
  EXPECT_EQ(call->left->arguments[0]->kind, kNodeRange);
  EXPECT_EQ(call->left->arguments[0]->text, "T1@A1|T1@B2");
  // The length is given because the text ends in two NUL characters: 23 typed ones plus 2 make 25.
  // Without it the string would stop at the first NUL.
  EXPECT_EQ(expression.GetFormulaText(), std::string("sum([t1@a1]:[t1@b2], 2)\0\0", 25));

  ASSERT_EQ(expression.Compile("-[x]"), -1);
  // A leading minus has no node kind of its own here; it becomes a multiplication with -1 on the
  // left.
  EXPECT_EQ(expression.GetTree()->kind, kNodeMultiply);
  EXPECT_EQ(expression.GetTree()->left->number, -1);
  EXPECT_EQ(expression.GetTree()->right->kind, kNodeBracketRef);

  const CExpression copy(expression);
  ASSERT_NE(copy.GetTree(), nullptr);
  // A copy has its own tree, so compiling the original again below cannot change it.
  EXPECT_NE(copy.GetTree(), expression.GetTree());
  EXPECT_EQ(copy.GetTree()->right->text, "X");

  // Parsing an empty text leaves no tree and shows nothing.
  EXPECT_EQ(expression.Compile(""), 0);
  EXPECT_EQ(expression.GetTree(), nullptr);
}

TEST(FormulaParser, CompileShowsTheFirstErrorAndKeepsNoTree) {
  CExpression expression;
  ScriptedUiRunner ui;
  ui.ExpectMessage(kError);
  // The number returned is where parsing stopped: 2, the end of "PI", which lacks its brackets.
  EXPECT_EQ(expression.Compile("PI"), 2);
  EXPECT_EQ(expression.GetTree(), nullptr);
  ui.ExpectMessage("缺少一个小括号\")\"!");
  // Two brackets are left open, yet only one box is expected, and parsing stops at the end of the
  // text, 5.
  EXPECT_EQ(expression.Compile("(1+(2"), 5);
  EXPECT_EQ(ui.Pending(), 0u);
}

TEST(FormulaParser, NestingIsBounded) {
  CExpression expression;
  ScriptedUiRunner ui;
  EXPECT_EQ(expression.Compile(std::string(150, '(') + "1" + std::string(150, ')')), -1);
  EXPECT_EQ(expression.Compile(std::string(150, '!') + "1"), -1);
  // A chain of 500 additions is still within the bound, though it has no brackets at all.
  std::string sum = "1";
  for (int i = 0; i < 500; ++i) sum += "+1";
  EXPECT_EQ(expression.Compile(sum), -1);

  // Deeper than the bound: an error, never a stack overflow.
  for (const std::string& deep : {std::string(100000, '(') + "1", std::string(100000, '-') + "1",
                                  std::string(100000, '!') + "1", [] {
                                    // A function name followed by a blank takes the rest as its
                                    // argument, so each "SIN " adds a level without a bracket.
                                    std::string s;
                                    for (int i = 0; i < 20000; ++i) s += "SIN ";
                                    return s + "1";
                                  }()}) {
    ui.ExpectMessage(kError);
    EXPECT_NE(expression.Compile(deep), -1);
  }
  std::string longSum = "1";
  for (int i = 0; i < 5000; ++i) longSum += "+1";
  // Length alone can exceed the bound: 5000 additions fail where 500 passed.
  ui.ExpectMessage(kError);
  EXPECT_NE(expression.Compile(longSum), -1);
  EXPECT_EQ(ui.Pending(), 0u);
}

TEST(FormulaParser, FunctionNamesMatchExactlyInCapitals) {
  EXPECT_EQ(LookupFormulaFunction("ATAN"), 2000);
  EXPECT_EQ(LookupFormulaFunction("PRODUCT"), 2016);
  EXPECT_EQ(LookupFormulaFunction("GETSUBFIELDVALUE"), 2052);
  // 1999 is the answer for a name that is not found, one below the lowest number checked here.
  EXPECT_EQ(LookupFormulaFunction("product"), 1999);
  EXPECT_EQ(LookupFormulaFunction("SUMX"), 1999);
  // The view's length takes in the NUL, so these four characters differ from "SUM".
  EXPECT_EQ(LookupFormulaFunction(std::string_view("SUM\0", 4)), 1999);
}
