#pragma once
// A formula of a table cell: its text, the parse tree built from it and the
// evaluation of that tree. The cell stores only the text; the table builds a
// CExpression on the stack for each compile or evaluation, and the cell
// keeps the outcome of the parse beside its text, so that a formula is
// parsed again only when its text changed.

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "model/CellRef.h"
#include "platform/Object.h"
#include "table/FormulaNode.h"
#include "table/FormulaValue.h"

class CBasicObj;
class CVexelData;
class CViewServices;
class IFormulaClock;
class ITableObject;

// Why an evaluation failed, or what it noticed on the way.
enum FormulaEvalError {
  kEvalOk = 0,
  kEvalDivideByZero = 1,
  kEvalUnknownName = 3,    // a bare name that is neither a named value nor a cell: no failure
  kEvalOutOfDomain = 4,    // an argument outside a function's domain, or a non-finite result
  kEvalBadArguments = 5,   // a list or range where one value belongs, or a list of the wrong length
  kEvalTableGone = 6,      // the owner table left the document during a host request: fails quietly
};

// The outcome of parsing one text, kept while the text stays: the tree, or
// what the parse said. A tree may be shared by formulas of one shape (see
// FormulaShapes.h).
struct SParsedFormula {
  std::unique_ptr<FormulaNode> tree;
  std::string error;
  // As CExpression::Parse answers.
  int stop = 0;
};

class CExpression : public CObject {
  DECLARE_SERIAL(CExpression)
 public:
  CExpression();
  CExpression(CVexelData* document, CViewServices* view, ITableObject* ownerTable);
  // Copies the formula text and the context, and duplicates the tree.
  CExpression(const CExpression& other);
  CExpression& operator=(const CExpression&) = delete;
  ~CExpression() override;

  // Parses the text; shows the first parse error in an error box. -1 when a
  // tree was built (the cell stores a formula only then), else the position
  // where parsing stopped.
  int Compile(const std::string& text);
  // Parses and evaluates the text; 1 on success, 0 on failure after showing
  // why (nothing is shown when the owner table went away meanwhile).
  int Evaluate(const std::string& text, FormulaValue& value);
  // Parses without showing anything.
  static SParsedFormula ParseText(const std::string& text);
  // As Evaluate, with the text parsed before: the same messages, the same
  // answer. A shared tree's offsets count from the formula's own origin.
  int EvaluateParsed(const SParsedFormula& parsed, SCellPos origin, FormulaValue& value);
  // 0 without parsing for an empty text; -1 when a tree remains, else the
  // stop position.
  int Parse();
  // Evaluates the tree of the last parse: -1 without a tree, else the
  // evaluation error code.
  int EvaluateTree(FormulaValue& value);
  FormulaValue EvaluateNode(const FormulaNode& node);
  void Serialize(CArchive& ar) override;

  const FormulaNode* GetTree() const { return m_pTree.get(); }
  const std::string& GetErrorText() const { return m_strError; }
  int GetErrorCode() const { return m_nErrorCode; }
  // The formula text as parsed, with the two NUL characters that end it.
  const std::string& GetFormulaText() const { return m_strFormula; }
  // Null: the system clock.
  void SetClock(const IFormulaClock* clock) { m_pClock = clock; }

 private:
  // ---- parsing ----
  char Ch(int ahead = 0) const {
    const size_t at = size_t(m_nPos) + size_t(ahead);
    return at < m_strFormula.size() ? m_strFormula[at] : '\0';
  }
  void SkipSpaces();
  void SetError(int stringId);
  using ParseLevel = std::unique_ptr<FormulaNode> (CExpression::*)();
  struct SChainOperator {
    char character;
    uint16_t kind;
  };
  // One level of left-associative one-character operators over the next level.
  std::unique_ptr<FormulaNode> ParseChain(ParseLevel next, std::initializer_list<SChainOperator> operators);
  std::unique_ptr<FormulaNode> ParseSum();
  std::unique_ptr<FormulaNode> ParseProduct();
  std::unique_ptr<FormulaNode> ParsePower();
  std::unique_ptr<FormulaNode> ParseComparison();
  std::unique_ptr<FormulaNode> ParseNot();
  std::unique_ptr<FormulaNode> ParsePrimary();
  std::unique_ptr<FormulaNode> ParseAtom();
  std::unique_ptr<FormulaNode> ParseString();
  std::unique_ptr<FormulaNode> ParseParenthesis();
  std::unique_ptr<FormulaNode> ParseBracket();
  std::unique_ptr<FormulaNode> ParseNumber();
  std::unique_ptr<FormulaNode> ParseName();
  // Reads bytes up to the next "]" into text; false at the end of the formula.
  bool ReadBracketText(std::string& text);
  // Null, with 41456, when the node would be nested too deep.
  std::unique_ptr<FormulaNode> Bounded(std::unique_ptr<FormulaNode> node);
  std::unique_ptr<FormulaNode> Binary(uint16_t kind, std::unique_ptr<FormulaNode> left,
                                      std::unique_ptr<FormulaNode> right);

  // ---- evaluation ----
  // Steps 2 to 4 of an evaluation, after the parse answered `stop`.
  int EvaluateOutcome(int stop, const FormulaNode* tree, FormulaValue& value);
  int EvaluateRoot(const FormulaNode& root, FormulaValue& value);
  void Fail(FormulaEvalError code, std::string message);
  void ShowError(const std::string& text) const;
  FormulaValue EvaluateOperator(const FormulaNode& node);
  // A value that is no number becomes 0, and the evaluation fails.
  FormulaValue Finite(FormulaValue value);
  // As EvaluateNode where only a text operand's text is read: a cell the
  // table knows holds a number gives it without its text.
  FormulaValue OperandOf(const FormulaNode& node);
  SCellPos NamePosition(const FormulaNode& name) const;
  FormulaValue EvaluateName(const std::string& name);
  FormulaValue EvaluateName(const FormulaNode& node);
  FormulaValue EvaluateBracketRef(const std::string& text);
  FormulaValue ReadCell(const ITableObject* table, const std::string& cellName) const;
  FormulaValue ReadCell(const ITableObject* table, SCellPos pos) const;
  ITableObject* ResolveRange(const std::string& text, SCellPos& topLeft, SCellPos& bottomRight);
  ITableObject* ResolveRange(const FormulaNode& range, SCellPos& topLeft, SCellPos& bottomRight);
  // End 0 or 1 of a node kept as offsets, counted from the origin.
  SCellPos RelativeEnd(const FormulaNode& node, int end) const {
    return {m_origin.row + node.offsets[2 * end], m_origin.column + node.offsets[2 * end + 1]};
  }
  FormulaValue CallFunction(uint16_t id, const FormulaNode* argument);
  FormulaValue Aggregate(uint16_t id, const FormulaNode* argument);
  FormulaValue CallTextFunction(uint16_t id, const FormulaNode* argument);
  FormulaValue CallDateFunction(uint16_t id) const;
  FormulaValue CallFinanceFunction(uint16_t id, const FormulaNode* argument);
  FormulaValue PageNumber(uint16_t id) const;
  FormulaValue Digit(const FormulaNode* argument);
  FormulaValue GetSubFieldValue(const FormulaNode* argument);
  // The elements of an argument list of `count` elements; empty for anything else.
  static std::vector<const FormulaNode*> ListOf(const FormulaNode* argument, size_t minCount, size_t maxCount);
  double NumberOf(const FormulaNode& node) { return OperandOf(node).number; }

  ITableObject* m_pTable = nullptr;
  CVexelData* m_pDocument = nullptr;
  CViewServices* m_pView = nullptr;
  std::string m_strError;
  int m_nErrorCode = kEvalOk;
  std::string m_strFormula;
  int m_nPos = 0;
  std::unique_ptr<FormulaNode> m_pTree;
  // Parse recursion depth, bounded with the tree's height.
  int m_nDepth = 0;
  // The message of the first failure of an evaluation.
  std::string m_strEvalMessage;
  const IFormulaClock* m_pClock = nullptr;
  // What the offsets of a shared tree count from.
  SCellPos m_origin;
};
