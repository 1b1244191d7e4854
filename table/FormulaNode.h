#pragma once
// One node of a formula's parse tree. Every node owns its operands, its text
// and its argument list; kinds carry the codes stored formulas were built
// around (a character code where one operator character names the kind).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

enum FormulaNodeKind : uint16_t {
  kNodeNot = 33,           // "!": right
  kNodeString = 34,        // a string literal: text
  kNodeMultiply = 42,
  kNodeAdd = 43,
  kNodeSubtract = 45,
  kNodeDivide = 47,
  kNodeLess = 60,
  kNodeGreater = 62,
  kNodeNumber = 64,        // a number literal: number
  kNodePower = 94,
  kNodeAbsolute = 124,     // between two "|": left
  kNodeEqual = 1000,       // "=="
  kNodeGreaterEqual = 1001,
  kNodeLessEqual = 1002,
  kNodeBracketRef = 1003,  // "[X]": text, in capitals
  kNodeArgList = 1004,     // two or more sums in parentheses: arguments
  kNodeRange = 1005,       // A1:B3, or X|Y for [X]:[Y]: text, in capitals
  kNodeEmptyList = 1006,   // "()"
  kNodeName = 1999,        // a bare cell name: text, in capitals
  kNodeFirstFunction = 2000,  // 2000 + the function's index: left
};

struct FormulaNode {
  FormulaNode() = default;
  explicit FormulaNode(uint16_t nodeKind) : kind(nodeKind) {}
  FormulaNode(const FormulaNode&) = delete;
  FormulaNode& operator=(const FormulaNode&) = delete;

  // A deep copy.
  std::unique_ptr<FormulaNode> Clone() const;
  bool IsFunctionCall() const { return kind >= kNodeFirstFunction; }

  // The kind and the height share a word: a table of many formulas keeps a
  // parse of each.
  std::unique_ptr<FormulaNode> left;
  std::unique_ptr<FormulaNode> right;
  uint16_t kind = kNodeNumber;
  // Nodes on the longest path down from here, this one included: the parser
  // bounds it, so that evaluating and freeing a stored formula cannot exhaust
  // the stack.
  int height = 1;
  double number = 0;
  std::string text;
  std::vector<std::unique_ptr<FormulaNode>> arguments;
  // In a tree shared by the formulas of one shape: a plain cell name, or a
  // range of the own table, kept as its cells' offsets from the formula's
  // origin instead of its text (see FormulaShapes.h). For a name the second
  // pair is unused; for a range the two pairs are the top-left and the
  // bottom-right cell as the range's text gives them.
  bool relative = false;
  int32_t offsets[4] = {0, 0, 0, 0};
};
