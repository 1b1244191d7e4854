// The start and end of editing a cell: the host hears of both, a number
// format hands back its raw text for editing, and leaving the cell commits
// what was typed, text beginning with "=" becoming the cell's formula.

#include <array>
#include <string_view>

#include "model/EvaluationSession.h"
#include "model/UnitHost.h"
#include "model/ViewServices.h"
#include "platform/Gb2312.h"
#include "table/Expression.h"
#include "table/TableCell.h"
#include "table/TableFrame.h"

namespace {

constexpr std::array<std::string_view, 7> kDateFunctions = {"YEAR",    "MONTH",    "DAY",   "CURDATE",
                                                            "CHNYEAR", "CHNMONTH", "CHNDAY"};

std::string TrimBlanks(const std::string& text) {
  constexpr const char* kBlanks = " \t\r\n\v\f";
  const size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string::npos) return {};
  const size_t last = text.find_last_not_of(kBlanks);
  return text.substr(first, last - first + 1);
}

IUnitHost* UnitHostOf(CViewServices* view) { return view != nullptr ? view->GetUnitHost() : nullptr; }

}  // namespace

bool HasDateFunction(const std::string& text) {
  const std::string upper = UpperCased(text);
  for (std::string_view name : kDateFunctions) {
    if (upper.find(name) != std::string::npos) return true;
  }
  return false;
}

void CTableCell::SetActive(CViewServices* view, int flag) {
  if (GetKind() == kCellCheckBox || GetKind() == kCellRadio || GetKind() == kCellKind4) {
    CTextObj::SetActive(view, 0);
    return;
  }
  if (flag != 0 && !IsActive()) {
    if (IUnitHost* host = UnitHostOf(view); host != nullptr && !GetFieldName().empty())
      host->FireCellBeginEdit(GetFieldName(), GetTextString());
    if (m_pNumberFormat) m_pNumberFormat->RestoreRaw(view, this);
  } else if (flag == 0 && IsActive()) {
    CommitEdit(view);
  }
  CTextObj::SetActive(view, flag);
  if (flag != 0) {
    MakeInnerTool();
  } else {
    DropInnerTool();
  }
}

void CTableCell::CommitEdit(CViewServices* view) {
  const std::string text = GetTextString();
  const bool textFormat = m_pNumberFormat && m_pNumberFormat->GetCode() == kFormatText;
  CVexelData* document = GetDocumentFor(view);
  if (!text.empty() && text[0] == '=' && !textFormat) {
    const std::string trimmed = TrimBlanks(text);
    CExpression expression(document, view, GetTable());
    // The compiler shows its own box when the formula is wrong; the typed
    // text then stays as plain text.
    if (expression.Compile(trimmed.substr(1)) != -1) {
      SetFormula({});
      return;
    }
    SetFormula(trimmed);
    EvaluationSessionOf(document).ResetCount();
    SetCaret(TextPos{0, 0, 0});
    EvaluateFormula(view, 1);
    if (m_pNumberFormat) m_pNumberFormat->Format(view, this);
    return;
  }
  CTextObj::SetActive(view, 0);
  if (m_pNumberFormat) m_pNumberFormat->Format(view, this);
  // Plain text typed over a formula replaces it; it goes before the
  // dependents hear, so that no walk computes the old formula again.
  SetFormula({});
  EvaluationSessionOf(document).ResetCount();
  NotifyValueChanged(view);
}

void CTableCell::EndEdit(CViewServices* view) {
  if (IUnitHost* host = UnitHostOf(view); host != nullptr && IsActive() && !GetFieldName().empty())
    host->FireCellEndEdit(GetFieldName(), GetTextString());
  CTextObj::EndEdit(view);
  SelectChild(view, nullptr, 0);
  DropInnerTool();
}
