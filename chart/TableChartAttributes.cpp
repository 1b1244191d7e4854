// The character and paragraph attributes of a chart are those of its
// selected part. Without a part the getters answer the object defaults,
// which the base class gives; the font height follows the forwarded size.

#include <string>
#include <utility>

#include "chart/TableChart.h"
#include "model/UndoManager.h"
#include "model/ViewServices.h"

// Records the selected part for undo and then hands it to the given setter, in that order, since a
// record taken afterwards would hold the new value. With a null view the part is still changed,
// but nothing is recorded. The setter runs at most once and before this method returns, and the
// callers rely on both: their lambdas capture by reference, and two of them move the captured
// string out.
template <typename Setter>
void CTableChart::SetOnPart(CViewServices* view, Setter&& set) {
  CBasicObj* part = GetSelChild();
  // Without a part the value is dropped and not kept in the chart, so the matching getter goes on
  // answering the base class's value.
  if (part == nullptr) return;
  // The recorder keeps only text objects.
  if (view != nullptr) view->UndoManager().RecordTextObj(UndoMode::NewEdit, part);
  set(*part);
}

// The getters here share one form: the part is looked up anew on each call and nothing is cached,
// so the answer changes as soon as the selection does. The base call must stay qualified with
// CFilledObj, because an unqualified GetFontWeight() would call this method again without end.
int CTableChart::GetFontWeight() const {
  const CBasicObj* part = GetSelChild();
  return part != nullptr ? part->GetFontWeight() : CFilledObj::GetFontWeight();
}

int CTableChart::GetItalic() const {
  const CBasicObj* part = GetSelChild();
  return part != nullptr ? part->GetItalic() : CFilledObj::GetItalic();
}

int CTableChart::GetFontSize() const {
  const CBasicObj* part = GetSelChild();
  return part != nullptr ? part->GetFontSize() : CFilledObj::GetFontSize();
}

// The height is asked of the part each time, so after SetFontSize there is no stored copy in the
// chart to bring up to date.
int CTableChart::GetFontHeight() const {
  const CBasicObj* part = GetSelChild();
  return part != nullptr ? part->GetFontHeight() : CFilledObj::GetFontHeight();
}

std::string CTableChart::GetFontName() const {
  const CBasicObj* part = GetSelChild();
  return part != nullptr ? part->GetFontName() : CFilledObj::GetFontName();
}

// The macro follows the selection like the character attributes: while a part is selected, its
// macro is the answer and not the chart's.
std::string CTableChart::GetMacro() const {
  const CBasicObj* part = GetSelChild();
  return part != nullptr ? part->GetMacro() : CFilledObj::GetMacro();
}

int CTableChart::GetUnderline() const {
  const CBasicObj* part = GetSelChild();
  return part != nullptr ? part->GetUnderline() : CFilledObj::GetUnderline();
}

int CTableChart::GetStrikeOut() const {
  const CBasicObj* part = GetSelChild();
  return part != nullptr ? part->GetStrikeOut() : CFilledObj::GetStrikeOut();
}

int CTableChart::GetScript() const {
  const CBasicObj* part = GetSelChild();
  return part != nullptr ? part->GetScript() : CFilledObj::GetScript();
}

int CTableChart::GetVertAlign() const {
  const CBasicObj* part = GetSelChild();
  return part != nullptr ? part->GetVertAlign() : CFilledObj::GetVertAlign();
}

int CTableChart::GetAlignment() const {
  const CBasicObj* part = GetSelChild();
  return part != nullptr ? part->GetAlignment() : CFilledObj::GetAlignment();
}

int CTableChart::GetFirstIndent() const {
  const CBasicObj* part = GetSelChild();
  return part != nullptr ? part->GetFirstIndent() : CFilledObj::GetFirstIndent();
}

CRect CTableChart::GetInnerMargins() const {
  const CBasicObj* part = GetSelChild();
  return part != nullptr ? part->GetInnerMargins() : CFilledObj::GetInnerMargins();
}

int CTableChart::GetTextEffect() const {
  const CBasicObj* part = GetSelChild();
  return part != nullptr ? part->GetTextEffect() : CFilledObj::GetTextEffect();
}

// With a part selected this is the part's background, so a caller that wants the chart's own
// colour can't get it here until the part is deselected.
COLORREF CTableChart::GetBackColor() const {
  const CBasicObj* part = GetSelChild();
  return part != nullptr ? part->GetBackColor() : CFilledObj::GetBackColor();
}

int CTableChart::GetCharScale() const {
  const CBasicObj* part = GetSelChild();
  return part != nullptr ? part->GetCharScale() : CFilledObj::GetCharScale();
}

int CTableChart::GetCharSpacing() const {
  const CBasicObj* part = GetSelChild();
  return part != nullptr ? part->GetCharSpacing() : CFilledObj::GetCharSpacing();
}

void CTableChart::SetFontWeight(CViewServices* view, int value) {
  // The part's setter gets the same view that was used for the undo record, null included.
  SetOnPart(view, [&](CBasicObj& part) { part.SetFontWeight(view, value); });
}

void CTableChart::SetItalic(CViewServices* view, int value) {
  SetOnPart(view, [&](CBasicObj& part) { part.SetItalic(view, value); });
}

void CTableChart::SetFontColor(CViewServices* view, COLORREF value) {
  SetOnPart(view, [&](CBasicObj& part) { part.SetFontColor(view, value); });
}

// The size goes on unchanged and unchecked, so a negative or zero size code reaches the part just
// as a positive point size does.
void CTableChart::SetFontSize(CViewServices* view, int value) {
  SetOnPart(view, [&](CBasicObj& part) { part.SetFontSize(view, value); });
}

void CTableChart::SetFontName(CViewServices* view, std::string value) {
  // The string was taken by value, so moving it spares a copy and leaves the caller's string
  // alone. This holds only while SetOnPart calls the lambda once; a second call would pass on a
  // moved-from string.
  SetOnPart(view, [&](CBasicObj& part) { part.SetFontName(view, std::move(value)); });
}

void CTableChart::SetMacro(CViewServices* view, std::string value) {
  // Moved for the same reason as the font name, and under the same condition of a single call.
  SetOnPart(view, [&](CBasicObj& part) { part.SetMacro(view, std::move(value)); });
}

void CTableChart::SetUnderline(CViewServices* view, int value) {
  SetOnPart(view, [&](CBasicObj& part) { part.SetUnderline(view, value); });
}

void CTableChart::SetStrikeOut(CViewServices* view, int value) {
  SetOnPart(view, [&](CBasicObj& part) { part.SetStrikeOut(view, value); });
}

void CTableChart::SetScript(CViewServices* view, int value) {
  SetOnPart(view, [&](CBasicObj& part) { part.SetScript(view, value); });
}

void CTableChart::SetVertAlign(CViewServices* view, int value) {
  SetOnPart(view, [&](CBasicObj& part) { part.SetVertAlign(view, value); });
}

void CTableChart::SetAlignment(CViewServices* view, int value) {
  SetOnPart(view, [&](CBasicObj& part) { part.SetAlignment(view, value); });
}

void CTableChart::SetFirstIndent(CViewServices* view, int value) {
  SetOnPart(view, [&](CBasicObj& part) { part.SetFirstIndent(view, value); });
}

void CTableChart::SetTextEffect(CViewServices* view, int value) {
  SetOnPart(view, [&](CBasicObj& part) { part.SetTextEffect(view, value); });
}

void CTableChart::SetBackColor(CViewServices* view, COLORREF value) {
  // Changes the part's background and leaves the chart's own as it is, in step with GetBackColor.
  SetOnPart(view, [&](CBasicObj& part) { part.SetBackColor(view, value); });
}

void CTableChart::SetCharScale(CViewServices* view, int value) {
  SetOnPart(view, [&](CBasicObj& part) { part.SetCharScale(view, value); });
}

void CTableChart::SetCharSpacing(CViewServices* view, int value) {
  SetOnPart(view, [&](CBasicObj& part) { part.SetCharSpacing(view, value); });
}
