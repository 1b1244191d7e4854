/*
 * Parses formula text into a tree and computes values from it. Parse reports -1 and keeps the tree
 * on success, or else gives the position where it stopped. Compile and Evaluate parse the text
 * themselves, while ParseText returns the outcome as a value that EvaluateParsed can use for
 * different origin cells. Failures during evaluation are gathered by Fail and reset by
 * EvaluateRoot before each run.
 */
#include "table/Expression.h"

#include "model/EvaluationSession.h"
#include "platform/Archive.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"
#include "table/FormulaMessages.h"

IMPLEMENT_SERIAL(CExpression, CObject, 2000)

namespace {
// The parser never reads past these: a NUL is no operator, digit or letter,
// and one character of look-ahead stays inside the text.
const std::string kFormulaEnd(2, '\0');
}  // namespace

CExpression::CExpression() = default;

CExpression::CExpression(CVexelData* document, CViewServices* view, ITableObject* ownerTable)
    : m_pTable(ownerTable), m_pDocument(document), m_pView(view) {}

// The tree is cloned, so each copy owns its own; the table, document and view stay shared. Parse
// position and error text are not carried over.
CExpression::CExpression(const CExpression& other)
    : CObject(),
      m_pTable(other.m_pTable),
      m_pDocument(other.m_pDocument),
      m_pView(other.m_pView),
      m_strFormula(other.m_strFormula),
      m_pTree(other.m_pTree ? other.m_pTree->Clone() : nullptr),
      m_pClock(other.m_pClock) {}

CExpression::~CExpression() = default;

// Inside a recalculation the box waits for its end, once per text.
void CExpression::ShowError(const std::string& text) const {
  ShowEvaluationMessage(m_pDocument, text, MB_ICONERROR | MB_TASKMODAL);
}

int CExpression::Compile(const std::string& text) {
  m_strFormula = text + kFormulaEnd;
  m_strError.clear();
  const int result = Parse();
  if (!m_strError.empty()) ShowError(m_strError);
  return result;
}

// Empty text leaves no error but stops at 0, so it ends in the syntax message, whereas Compile
// returns 0 for it silently.
int CExpression::Evaluate(const std::string& text, FormulaValue& value) {
  m_strFormula = text + kFormulaEnd;
  m_strError.clear();
  const int stop = Parse();
  return EvaluateOutcome(stop, m_pTree.get(), value);
}

SParsedFormula CExpression::ParseText(const std::string& text) {
  CExpression parser;
  parser.m_strFormula = text + kFormulaEnd;
  SParsedFormula parsed;
  parsed.stop = parser.Parse();
  parsed.tree = std::move(parser.m_pTree);
  parsed.error = std::move(parser.m_strError);
  return parsed;
}

int CExpression::EvaluateParsed(const SParsedFormula& parsed, SCellPos origin, FormulaValue& value) {
  m_origin = origin;
  // Restores the parse error, so that it is shown as if the text had just been parsed.
  m_strError = parsed.error;
  return EvaluateOutcome(parsed.stop, parsed.tree.get(), value);
}

// Returns 1 when the value can be used, which includes an unknown name, and 0 otherwise. A
// vanished table gives 0 without a message.
int CExpression::EvaluateOutcome(int stop, const FormulaNode* tree, FormulaValue& value) {
  if (!m_strError.empty()) {
    ShowError(m_strError);
    return 0;
  }
  if (stop != -1 || tree == nullptr) {
    ShowError(FormatString(IDS_FORMULA_SYNTAX, {stop}));
    return 0;
  }
  switch (EvaluateRoot(*tree, value)) {
    case kEvalOk:
    case kEvalUnknownName:
      return 1;
    case kEvalTableGone:
      return 0;
    default:
      ShowError(m_strEvalMessage);
      return 0;
  }
}

// Shows nothing: the caller gets the evaluation code, or -1 with the value untouched when there is
// no tree.
int CExpression::EvaluateTree(FormulaValue& value) {
  if (!m_pTree) return -1;
  return EvaluateRoot(*m_pTree, value);
}

int CExpression::EvaluateRoot(const FormulaNode& root, FormulaValue& value) {
  m_nErrorCode = kEvalOk;
  m_strEvalMessage.clear();
  value = EvaluateNode(root);
  return m_nErrorCode;
}

int CExpression::Parse() {
  m_pTree.reset();
  m_nPos = 0;
  if (Ch() == '\0') return 0;
  m_nDepth = 0;
  std::unique_ptr<FormulaNode> tree = ParseSum();
  if (tree && Ch() != '\0') SetError(IDS_FORMULA_ERROR);
  // A parse that stopped without saying why still stopped on an error.
  if (!tree) SetError(IDS_FORMULA_ERROR);
  if (!m_strError.empty()) return m_nPos;
  m_pTree = std::move(tree);
  return -1;
}

// Only the text is stored, and the tree is rebuilt on loading. The text already ends in its NULs
// from Compile or Evaluate, so Parse can read it as it is. A parse error is kept but not shown.
void CExpression::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << m_strFormula;
    return;
  }
  ar >> m_strFormula;
  m_pTree.reset();
  m_nPos = 0;
  m_strError.clear();
  Parse();
}

// The first failure stays, except that an unknown name gives way to any later one.
void CExpression::Fail(FormulaEvalError code, std::string message) {
  // A table that went away outranks every other failure: nothing is shown then.
  const bool open = m_nErrorCode == kEvalOk || m_nErrorCode == kEvalUnknownName;
  if (!open && code != kEvalTableGone) return;
  m_nErrorCode = code;
  m_strEvalMessage = std::move(message);
}
