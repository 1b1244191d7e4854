// The formula grammar, loosest binding first. Every level with two operands
// is left-associative; comparisons bind tighter than arithmetic and "^" is
// left-associative, as the stored formulas were written against.

#include "platform/Gb2312.h"
#include "platform/StringTable.h"
#include "table/Expression.h"
#include "table/FormulaFunctions.h"
#include "table/FormulaMessages.h"

#include <charconv>
#include <cmath>

namespace {
// Brackets, signs and function calls nested deeper than this, or a tree
// taller than kMaxTreeHeight, make the formula fail instead of the stack.
constexpr int kMaxNesting = 200;
// Needed beside the nesting limit because chains grow the tree without recursion: 1+1+1 has height
// 3, one more for each operator, so a sum of 1001 plain numbers is refused.
constexpr int kMaxTreeHeight = 1000;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

std::unique_ptr<FormulaNode> NumberNode(double value) {
  auto node = std::make_unique<FormulaNode>(kNodeNumber);
  node->number = value;
  return node;
}

std::unique_ptr<FormulaNode> TextNode(uint16_t kind, std::string text) {
  auto node = std::make_unique<FormulaNode>(kind);
  node->text = std::move(text);
  return node;
}

// Raises the parse depth for one level and lowers it again.
class CDepthGuard {
 public:
  // Holds a reference to the parser's own counter, so that every return path, failures included,
  // lowers it again.
  explicit CDepthGuard(int& depth) : m_depth(depth) { ++m_depth; }
  ~CDepthGuard() { --m_depth; }
  CDepthGuard(const CDepthGuard&) = delete;
  CDepthGuard& operator=(const CDepthGuard&) = delete;
  // Asked after the constructor has raised the depth: level 200 still passes, level 201 does not.
  bool TooDeep() const { return m_depth > kMaxNesting; }

 private:
  int& m_depth;
};
}  // namespace

void CExpression::SkipSpaces() {
  while (Ch() == ' ') ++m_nPos;
}

// The first message wins. A failure travels up as null and the outer levels report the general
// error on the way, which must not replace the more exact one set further in.
void CExpression::SetError(int stringId) {
  if (m_strError.empty()) m_strError = LoadStringRes(stringId);
}

// Passes null through without a message; a tree that is too tall is freed here and turned into an
// error.
std::unique_ptr<FormulaNode> CExpression::Bounded(std::unique_ptr<FormulaNode> node) {
  if (node && node->height > kMaxTreeHeight) {
    SetError(IDS_FORMULA_ERROR);
    return nullptr;
  }
  return node;
}

// Also builds nodes with one operand: the missing side is null and counts as height 0.
std::unique_ptr<FormulaNode> CExpression::Binary(uint16_t kind, std::unique_ptr<FormulaNode> left,
                                                 std::unique_ptr<FormulaNode> right) {
  auto node = std::make_unique<FormulaNode>(kind);
  // Read before the moves below, which leave both pointers empty.
  node->height = 1 + std::max(left ? left->height : 0, right ? right->height : 0);
  node->left = std::move(left);
  node->right = std::move(right);
  return Bounded(std::move(node));
}

// Folds operands of the next tighter level to the left as it meets them: 8-3-2 becomes (8-3)-2. It
// returns at the first character that is none of its operators and leaves that for the caller to
// judge. A missing first operand gives null without a message, a missing later one is an error.
std::unique_ptr<FormulaNode> CExpression::ParseChain(ParseLevel next, std::initializer_list<SChainOperator> operators) {
  std::unique_ptr<FormulaNode> left = (this->*next)();
  while (left) {
    const SChainOperator* found = nullptr;
    for (const SChainOperator& op : operators) {
      if (Ch() == op.character) found = &op;
    }
    if (found == nullptr) break;
    ++m_nPos;
    std::unique_ptr<FormulaNode> right = (this->*next)();
    if (!right) {
      SetError(IDS_FORMULA_ERROR);
      return nullptr;
    }
    left = Binary(found->kind, std::move(left), std::move(right));
  }
  return left;
}

// The loosest level, used again for whatever stands in parentheses, between bars or as an
// argument. In 1+2*3 the product is already one node when it comes back here.
std::unique_ptr<FormulaNode> CExpression::ParseSum() {
  return ParseChain(&CExpression::ParseProduct, {{'+', kNodeAdd}, {'-', kNodeSubtract}});
}

std::unique_ptr<FormulaNode> CExpression::ParseProduct() {
  return ParseChain(&CExpression::ParsePower, {{'*', kNodeMultiply}, {'/', kNodeDivide}});
}

// 2^3^2 is (2^3)^2.
std::unique_ptr<FormulaNode> CExpression::ParsePower() {
  return ParseChain(&CExpression::ParseComparison, {{'^', kNodePower}});
}

// Operands come from ParseNot, so 1+2<3 is 1+(2<3), and 1<2<3 is (1<2)<3.
std::unique_ptr<FormulaNode> CExpression::ParseComparison() {
  std::unique_ptr<FormulaNode> left = ParseNot();
  while (left) {
    uint16_t kind = 0;
    int length = 2;
    const char c = Ch();
    const char next = Ch(1);
    if (c == '<') {
      kind = next == '=' ? kNodeLessEqual : kNodeLess;
      length = next == '=' ? 2 : 1;
    } else if (c == '>') {
      kind = next == '=' ? kNodeGreaterEqual : kNodeGreater;
      length = next == '=' ? 2 : 1;
    } else if (c == '=' && next == '=') {
      kind = kNodeEqual;
    } else if (c == '=' && next == '<') {
      // "=<" and "=>" are second spellings of "<=" and ">=" and give the same kinds.
      kind = kNodeLessEqual;
    } else if (c == '=' && next == '>') {
      kind = kNodeGreaterEqual;
    } else {
      break;  // a single "=" is no operator: the parse stops on it
    }
    m_nPos += length;
    // A missing operand here sets no message of its own.
    std::unique_ptr<FormulaNode> right = ParseNot();
    if (!right) return nullptr;
    left = Binary(kind, std::move(left), std::move(right));
  }
  return left;
}

// Applies to the single operand that follows, so !A1>1 is (!A1)>1. Each "!" calls this method
// again without passing ParsePrimary, which is why it needs a depth guard of its own.
std::unique_ptr<FormulaNode> CExpression::ParseNot() {
  if (Ch() != '!') return ParsePrimary();
  const CDepthGuard depth(m_nDepth);
  if (depth.TooDeep()) {
    SetError(IDS_FORMULA_ERROR);
    return nullptr;
  }
  ++m_nPos;
  std::unique_ptr<FormulaNode> operand = ParseNot();
  if (!operand) {
    SetError(IDS_FORMULA_ERROR);
    return nullptr;
  }
  return Binary(kNodeNot, nullptr, std::move(operand));
}

// Parentheses, signs, bars and function calls all recurse through here, so this guard bounds them.
// A call with parentheses takes two levels: one for the name, one for its argument.
std::unique_ptr<FormulaNode> CExpression::ParsePrimary() {
  const CDepthGuard depth(m_nDepth);
  if (depth.TooDeep()) {
    SetError(IDS_FORMULA_ERROR);
    return nullptr;
  }
  SkipSpaces();
  switch (Ch()) {
    case '"':
      return ParseString();
    case '(':
      return ParseParenthesis();
    case '[':
      return ParseBracket();
    case '-': {
      ++m_nPos;
      std::unique_ptr<FormulaNode> operand = ParseNot();
      if (!operand) {
        SetError(IDS_FORMULA_ERROR);
        return nullptr;
      }
      // There is no negation kind: -x is stored as -1*x. The sign takes only the next operand, so
      // -2^2 is (-1*2)^2, which is 4.
      return Binary(kNodeMultiply, NumberNode(-1), std::move(operand));
    }
    case '|': {
      ++m_nPos;
      // A bar where an operand is due opens, a bar after an operand closes; that is how |1-|2||
      // nests.
      std::unique_ptr<FormulaNode> inner = ParseSum();
      if (!inner) {
        SetError(IDS_FORMULA_ERROR);
        return nullptr;
      }
      if (Ch() != '|') {
        SetError(IDS_FORMULA_NO_ABSOLUTE_BAR);
        return nullptr;
      }
      ++m_nPos;
      return Binary(kNodeAbsolute, std::move(inner), nullptr);
    }
    default:
      return ParseAtom();
  }
}

// There are no escapes: the text runs to the next quote and keeps its case, and "" gives an empty
// string.
std::unique_ptr<FormulaNode> CExpression::ParseString() {
  const int start = ++m_nPos;
  while (Ch() != '"' && Ch() != '\0') ++m_nPos;
  if (Ch() != '"') {
    SetError(IDS_FORMULA_NO_BRACKET);
    return nullptr;
  }
  auto node = TextNode(kNodeString, m_strFormula.substr(size_t(start), size_t(m_nPos - start)));
  ++m_nPos;
  return node;
}

// One sum in parentheses leaves no node of its own, so SUM(A1) gets the name node directly; only a
// comma makes an argument list. The empty list needs "()" without a blank between.
std::unique_ptr<FormulaNode> CExpression::ParseParenthesis() {
  if (Ch(1) == ')') {
    m_nPos += 2;
    return std::make_unique<FormulaNode>(kNodeEmptyList);
  }
  ++m_nPos;
  std::unique_ptr<FormulaNode> first = ParseSum();
  if (!first) {
    SetError(IDS_FORMULA_ERROR);
    return nullptr;
  }
  std::unique_ptr<FormulaNode> result;
  if (Ch() == ',') {
    result = std::make_unique<FormulaNode>(kNodeArgList);
    int height = first->height;
    result->arguments.push_back(std::move(first));
    while (Ch() == ',') {
      ++m_nPos;
      std::unique_ptr<FormulaNode> next = ParseSum();
      if (!next) {
        SetError(IDS_FORMULA_ERROR);
        return nullptr;
      }
      height = std::max(height, next->height);
      result->arguments.push_back(std::move(next));
    }
    result->height = height + 1;
  } else {
    result = std::move(first);
  }
  if (Ch() != ')') {
    SetError(IDS_FORMULA_NO_PARENTHESIS);
    return nullptr;
  }
  ++m_nPos;
  // The argument list is built without Binary, so its height has to be checked here.
  return Bounded(std::move(result));
}

// Expects the position just after "[" and leaves it just after "]". On failure the text is
// untouched.
bool CExpression::ReadBracketText(std::string& text) {
  const int start = m_nPos;
  while (Ch() != ']' && Ch() != '\0') ++m_nPos;
  if (Ch() != ']') return false;
  text = m_strFormula.substr(size_t(start), size_t(m_nPos - start));
  ++m_nPos;
  return true;
}

std::unique_ptr<FormulaNode> CExpression::ParseBracket() {
  ++m_nPos;
  std::string first;
  if (!ReadBracketText(first) || first.empty()) {
    SetError(IDS_FORMULA_NO_BRACKET);
    return nullptr;
  }
  if (first.find(':') != std::string::npos) {
    SetError(IDS_FORMULA_RANGE_IN_BRACKET);
    return nullptr;
  }
  // Without a colon right after "]" this is a single reference.
  if (Ch() != ':') return TextNode(kNodeBracketRef, UpperCased(first));
  ++m_nPos;
  if (Ch() != '[') {
    SetError(IDS_FORMULA_NO_BRACKET);
    return nullptr;
  }
  ++m_nPos;
  std::string second;
  if (!ReadBracketText(second)) {
    SetError(IDS_FORMULA_NO_BRACKET);
    return nullptr;
  }
  if (second.empty()) {
    SetError(IDS_FORMULA_ERROR);
    return nullptr;
  }
  if (second.find(':') != std::string::npos) {
    SetError(IDS_FORMULA_RANGE_IN_BRACKET);
    return nullptr;
  }
  // The bar marks a range written in brackets, [a]:[b] as A|B, and tells it from a plain one such
  // as A1:B3.
  return TextNode(kNodeRange, UpperCased(first) + "|" + UpperCased(second));
}

// Gives null without a message when neither a digit nor a letter follows; the callers report it.
// Blanks after the atom are skipped because the operator levels test the current character as it
// is.
std::unique_ptr<FormulaNode> CExpression::ParseAtom() {
  SkipSpaces();
  std::unique_ptr<FormulaNode> node;
  if (IsDigit(Ch())) {
    node = ParseNumber();
  } else if (IsLetter(Ch())) {
    node = ParseName();
  }
  if (node) SkipSpaces();
  return node;
}

// Entered on a digit, so .5 is not accepted, and as a letter may not follow, neither is 1E5.
std::unique_ptr<FormulaNode> CExpression::ParseNumber() {
  const int start = m_nPos;
  int points = 0;
  while (IsDigit(Ch()) || Ch() == '.') {
    if (Ch() == '.') ++points;
    ++m_nPos;
  }
  // 1.2.3 is no number; a letter after the digits makes them a bad name.
  if (points > 1 || IsLetter(Ch())) return nullptr;
  double value = 0;
  const char* first = m_strFormula.data() + start;
  // Too many digits for a double: infinite, which the evaluation refuses.
  if (std::from_chars(first, m_strFormula.data() + m_nPos, value).ec == std::errc::result_out_of_range) {
    value = HUGE_VAL;
  }
  // The percent sign belongs to the literal: 5% is the number 0.05, not an operator node.
  if (Ch() == '%') {
    ++m_nPos;
    value /= 100;
  }
  return NumberNode(value);
}

// Colons are read as part of the name, so A1:B3 arrives here whole. Function names are looked up
// before cell names and win over them.
std::unique_ptr<FormulaNode> CExpression::ParseName() {
  const int start = m_nPos;
  while (IsLetter(Ch()) || IsDigit(Ch()) || Ch() == ':') ++m_nPos;
  std::string name = m_strFormula.substr(size_t(start), size_t(m_nPos - start));
  MakeUpper(name);
  const uint16_t function = LookupFormulaFunction(name);
  if (function != kFnNotAFunction) {
    // The argument is a single primary: ABS(A1)^2 squares the result, and a function without
    // arguments still needs its "()". The number of arguments is not checked here.
    std::unique_ptr<FormulaNode> argument = ParsePrimary();
    if (!argument) {
      SetError(IDS_FORMULA_ERROR);
      return nullptr;
    }
    // The function's id serves as the node kind: MAX(1,2) is a node of kind 2003 with the argument
    // list on its left.
    return Binary(function, std::move(argument), nullptr);
  }
  switch (GetCellRefKind(name)) {
    case kCellName:
      return TextNode(kNodeName, std::move(name));
    case kCellRange:
      return TextNode(kNodeRange, std::move(name));
    default:
      return nullptr;
  }
}
