// The value side of a cell: its plain text, its number format with the raw
// value the format keeps, its numeric value, the evaluation of its formula
// under the document's evaluation guard, and the notification that makes the
// cells depending on it recompute.

#include <string_view>

#include "base/CellText.h"
#include "base/NumberConvert.h"
#include "base/NumberText.h"
#include "model/Attribute.h"
#include "model/EvaluationSession.h"
#include "model/UnitHost.h"
#include "model/VexelData.h"
#include "model/ViewServices.h"
#include "model/WorkForm.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"
#include "table/Expression.h"
#include "table/FormulaShapes.h"
#include "table/RecalcPass.h"
#include "table/TableCell.h"
#include "table/TableFrame.h"
#include "text/TextEditor.h"
#include "text/TextRow.h"

namespace {

constexpr int IDS_EVALUATION_LIMIT = 41465;  // 警告:表格计算产生了循环引用,超过了最大迭代次数(%d)!
// The decimal commands make number formats with this style: no sign style.
constexpr uint16_t kDecimalsNegativeStyle = 6;
constexpr int kThousandsOn = 1;
constexpr int kFormatDecimals = 2;

bool IsRecalcSuspended(const CViewServices* view) {
  const IUnitHost* host = view != nullptr ? view->GetUnitHost() : nullptr;
  return host != nullptr && host->IsRecalcSuspended();
}

// The new text takes the look of the old first character; `clear` empties
// the cell before it is written.
template <class Clear>
void ResetCellText(CTableCell& cell, CViewServices* view, const std::string& cells, Clear clear) {
  RowAttrib para = cell.GetDefaultParaFormat();
  // A deferred text waits in the defaults themselves.
  if (const CTextRow* first = cell.IsTextDeferred() ? nullptr : cell.GetFirstRow()) {
    para = first->GetParaFormat();
    if (const CSentence* run = first->GetSentence(0)) cell.SetTypingFormat(run->GetCharFormat());
  }
  clear();
  cell.SetDefaultParaFormat(para);
  cell.StartText(view, cells);
  cell.NotifyValueChanged(view);
}

}  // namespace

CVexelData* CTableCell::GetDocumentFor(CViewServices* view) const {
  if (view != nullptr && view->GetDocData() != nullptr) return view->GetDocData();
  const CTablePage* page = GetOwnerPage();
  const CWorkForm* sheet = page != nullptr ? page->GetWorkForm() : nullptr;
  return sheet != nullptr ? sheet->GetDocument() : nullptr;
}

CTableFrame* CTableCell::GetTable() const { return DynamicDowncast<CTableFrame>(GetParent()); }

// ---- text and value ----

void CTableCell::SetIntText(CViewServices* view, int value) { SetText(view, IntToText(value)); }

void CTableCell::ResetText(CViewServices* view, const std::string& cells) {
  ResetCellText(*this, view, cells, [&] { ClearText(view); });
}

std::vector<std::unique_ptr<CTextRow>> CTableCell::ReplaceText(CViewServices* view, const std::string& cells) {
  std::vector<std::unique_ptr<CTextRow>> replaced;
  ResetCellText(*this, view, cells, [&] { replaced = CTextEditor(*this).TakeText(view); });
  return replaced;
}

void CTableCell::ClearContent(CViewServices* view) {
  ClearText(view);
  SetFormula({});
  if (m_pNumberFormat) m_pNumberFormat->ClearRawText();
  NotifyValueChanged(view);
}

std::string CTableCell::GetValueText() const {
  if (m_pNumberFormat && m_pNumberFormat->HasRawText() != 0) return m_pNumberFormat->GetRawText();
  return GetText();
}

double CTableCell::ParseNumber() const {
  double value = 0;
  return TextToDouble(GetValueText(), value) != 0 ? value : 0.0;
}

double CTableCell::ReadNumber() const {
  const uint64_t stamp = GetTextStamp();
  m_number = ParseNumber();
  // A stamp of 0 was never given out: a new object's text was not noted yet.
  m_nNumberStamp = m_pNumberFormat == nullptr ? stamp : 0;
  return m_number;
}

void CTableCell::NoteNumber(double value) const {
  if (m_pNumberFormat != nullptr || GetTextStamp() == 0) return;
  m_number = value;
  m_nNumberStamp = GetTextStamp();
}

// ---- what a number format needs ----

void CTableCell::ReplaceWholeText(CViewServices* view, const std::string& text) {
  std::string cells = text;
  TextToCells(cells);
  // Formatting keeps the value dependents read: nobody is told.
  CTextObj::ResetText(view, cells);
}

void CTableCell::AfterTextInserted(CViewServices* view) {
  Reflow(view, 0, false);
  if (view != nullptr) view->InvalidateObject(this, 0);
}

void CTableCell::InsertAtStart(CViewServices* view, const std::string& text) {
  PrependText(view, text);
  AfterTextInserted(view);
}

void CTableCell::InsertAtEnd(CViewServices* view, const std::string& text) {
  AppendText(view, text);
  AfterTextInserted(view);
}

void CTableCell::SetTextColor(CViewServices* view, COLORREF color) {
  // The whole text, also while the cell is edited and also when locked: the
  // format shows a sign, it is no edit of the user.
  CTextObj::ApplyAttributeToAll(view, kAttribTextColor, int32_t(color));
  if (view != nullptr) view->InvalidateObject(this, 0);
}

void CTableCell::SetTextAlignment(CViewServices* view, int alignment) { CTextObj::SetAlignment(view, alignment); }

// ---- number formats ----

void CTableCell::SetNumberFormat(CViewServices* view, std::unique_ptr<CCell_Attrib> format) {
  std::string raw;
  if (m_pNumberFormat) {
    raw = m_pNumberFormat->GetRawText();
    m_pNumberFormat->RestoreRaw(view, this);
    m_pNumberFormat.reset();
  }
  m_pNumberFormat = std::move(format);
  if (!m_pNumberFormat) return;
  if (!raw.empty()) m_pNumberFormat->SetRawText(raw);
  m_pNumberFormat->Format(view, this);
}

void CTableCell::SetMoneyFormat(CViewServices* view) {
  if (GetLock() != 0) return;
  SetNumberFormat(view, std::make_unique<CAttrib_Money>(kSymbolYuan, kFormatDecimals, kNegativePlain));
}

void CTableCell::SetAmountFormat(CViewServices* view) {
  if (GetLock() != 0) return;
  SetNumberFormat(view, std::make_unique<CAttrib_Amount>(kThousandsOn, kFormatDecimals, kNegativePlain));
}

void CTableCell::SetPercentFormat(CViewServices* view) {
  if (GetLock() != 0) return;
  SetNumberFormat(view, std::make_unique<CAttrib_Percent>(kNaturalDecimals));
}

void CTableCell::SetSpecialFormat(CViewServices* view, int kind) {
  if (GetLock() != 0) return;
  SetNumberFormat(view, std::make_unique<CAttrib_Special>(uint16_t(kind)));
}

std::unique_ptr<CCell_Attrib> CTableCell::NewDecimalsFormat(int decimals) const {
  auto format = std::make_unique<CAttrib_Amount>(kThousandsOn, decimals, kDecimalsNegativeStyle);
  format->SetRawText(GetText());
  return format;
}

void CTableCell::IncreaseDecimals(CViewServices* view) {
  if (GetLock() != 0) return;
  if (m_pNumberFormat) {
    const int decimals = m_pNumberFormat->GetDecimals();
    m_pNumberFormat->SetDecimals(view, this, decimals < 0 ? 1 : decimals + 1);
    return;
  }
  SetNumberFormat(view, NewDecimalsFormat(std::max(CountDecimals(GetText()) + 1, 0)));
}

void CTableCell::DecreaseDecimals(CViewServices* view) {
  if (GetLock() != 0) return;
  if (m_pNumberFormat) {
    const int decimals = m_pNumberFormat->GetDecimals();
    const int from = decimals >= 0 ? decimals : CountDecimals(m_pNumberFormat->GetRawText());
    m_pNumberFormat->SetDecimals(view, this, from - 1);
    return;
  }
  const int decimals = CountDecimals(GetText());
  if (decimals < 0) return;
  SetNumberFormat(view, NewDecimalsFormat(decimals - 1));
}

// ---- evaluation and recalculation ----

void CTableCell::NotifyValueChanged(CViewServices* view) {
  if (IsRecalcSuspended(view)) return;
  CVexelData* document = GetDocumentFor(view);
  CEvaluationSession& session = EvaluationSessionOf(document);
  if (session.AreWalksStopped()) return;
  CEvaluationSession::CScope scope(session);
  CRecalcPass::Notify(view, document, *this);
}

void CTableCell::OnValueRestored(CViewServices* view) {
  EvaluationSessionOf(GetDocumentFor(view)).BeginUserAction();
  NotifyValueChanged(view);
}

std::shared_ptr<const SParsedFormula> CTableCell::ParsedFormula(SCellPos& origin) {
  TableCellFormulaLinks& links = Links();
  if (!links.parsed) {
    const std::string& formula = GetFormula();
    const std::string_view text = formula[0] == '=' ? std::string_view(formula).substr(1) : std::string_view(formula);
    links.parsed = ParseShared(std::string(text), links.parseOrigin);
  }
  origin = links.parseOrigin;
  return links.parsed;
}

int CTableCell::EvaluateFormula(CViewServices* view, int display) {
  return EvaluateFormulaIn(view, GetDocumentFor(view), display);
}

int CTableCell::EvaluateFormulaIn(CViewServices* view, CVexelData* document, int display) {
  const std::string& formula = GetFormula();
  if (formula.empty()) return 0;
  // What the formula reads may reach the host, which may edit any table.
  CRecalcPass::ListsMayChange();
  CEvaluationSession& session = EvaluationSessionOf(document);
  CEvaluationSession::CScope scope(session);
  CExpression expression(document, view, GetTable());
  if (session.CountEvaluation()) {
    session.ShowMessage(FormatString(IDS_EVALUATION_LIMIT, {session.GetLimit()}), MB_ICONINFORMATION | MB_TASKMODAL);
    return 0;
  }
  // Held here: an evaluation that waits for the host may see the formula change.
  SCellPos origin;
  const std::shared_ptr<const SParsedFormula> parsed = ParsedFormula(origin);
  FormulaValue value;
  value.isNumber = 1;
  if (expression.EvaluateParsed(*parsed, origin, value) == 0) {
    // The table, and this cell with it, may be gone: touch nothing.
    if (expression.GetErrorCode() == kEvalTableGone) {
      session.StopWalks();
      return 0;
    }
    ClearText(view);
    return 0;
  }
  RefreshReferencesIfStale(document);
  std::string result = value.isNumber != 0 && value.text.empty() ? FormatDecimal(value.number, kNaturalDecimals)
                                                                  : value.text;
  if (m_pNumberFormat) m_pNumberFormat->SetRawText(result);
  if (GetHideZero() != 0 && result == "0") result.clear();
  if (result.empty()) {
    ClearText(view);
    if (display != 0) NotifyValueChanged(view);
  } else if (display != 0) {
    SetText(view, result);
  } else {
    std::string cells = result;
    TextToCells(cells);
    // A full recalculation mostly comes to the values the cells show.
    if (!KeepsDeferredText(cells)) CTextObj::ResetText(view, cells);
    // The digits read back as the value: the next read need not parse them.
    if (value.isNumber != 0 && value.text.empty() && FormatsAsWholeDigits(value.number)) NoteNumber(value.number);
  }
  // A walk that stopped may have taken the cell away.
  if (session.AreWalksStopped()) return 0;
  if (m_pNumberFormat) m_pNumberFormat->Format(view, this);
  return 1;
}
