// Character and paragraph attributes of a text object: one attribute or a
// whole format applied to every run or to the runs between two positions
// (split at the two ends, never merged here: the reflow lays the pieces out
// again), the setters and getters, the font-size step and inline objects.
#include <algorithm>
#include <functional>

#include "base/FontSize.h"
#include "model/ViewServices.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"
#include "text/FontSizeCode.h"
#include "text/TextObj.h"
#include "text/TextSwitches.h"

namespace {

constexpr int kInlineTooTallText = 41685;
// The text of a run that carries an embedded object.
constexpr std::string_view kInlineObjectCell{"\x16\0", 2};

using RunChange = std::function<void(CSentence&)>;

std::unique_ptr<CSentence> PieceOf(CViewServices* view, CTextRow& row, const CSentence& source, int begin, int end) {
  auto piece = std::make_unique<CSentence>(view, &row, CRect(0, 0, 0, 0),
                                           source.GetSenText().substr(size_t(begin), size_t(end - begin)),
                                           source.GetCharFormat());
  piece->SetSingleByteFlag(source.GetSingleByteFlag());
  return piece;
}

// Changes the part of one row from (i, a) to (j, b), splitting the runs at
// the two ends; the run object itself keeps the last piece of a split.
int ChangeRowRange(CViewServices* view, CTextRow* row, int i, int a, int j, int b, const RunChange& change) {
  if (row == nullptr || (i == j && a == b)) return 0;
  CSentence* first = row->GetSentence(i);
  CSentence* last = row->GetSentence(j);
  if (first == nullptr || last == nullptr) return 0;
  const int lastRun = row->GetRunCount() - 1;
  if (i == 0 && a == 0 && j == lastRun && b == last->GetSenLength()) {
    for (const auto& run : row->Runs()) change(*run);
    return 1;
  }
  if (i == j) {
    const int u = first->GetSenLength();
    if (u == 0) return 0;
    a = std::clamp(a, 0, u);
    b = std::clamp(b, a, u);
    if (a == 0 && b == u) {
      change(*first);
    } else if (a == 0) {
      auto changed = PieceOf(view, *row, *first, 0, b);
      change(*changed);
      first->SetSenText(first->GetSenText().substr(size_t(b)));
      row->InsertRunAt(i, std::move(changed));
    } else if (b == u) {
      auto changed = PieceOf(view, *row, *first, a, u);
      change(*changed);
      first->SetSenText(first->GetSenText().substr(0, size_t(a)));
      row->InsertRunAt(i + 1, std::move(changed));
    } else {
      auto head = PieceOf(view, *row, *first, 0, a);
      auto changed = PieceOf(view, *row, *first, a, b);
      change(*changed);
      first->SetSenText(first->GetSenText().substr(size_t(b)));
      row->InsertRunAt(i, std::move(changed));
      row->InsertRunAt(i, std::move(head));
    }
    return 1;
  }
  const int firstLength = first->GetSenLength();
  if (a <= 0) {
    change(*first);
  } else if (a < firstLength) {
    auto changed = PieceOf(view, *row, *first, a, firstLength);
    change(*changed);
    first->SetSenText(first->GetSenText().substr(0, size_t(a)));
    row->InsertRunAt(++i, std::move(changed));
    ++j;
  }
  for (int k = i + 1; k < j; ++k) change(*row->GetSentence(k));
  const int v = last->GetSenLength();
  if (b >= v) {
    change(*last);
  } else if (b > 0) {
    auto changed = PieceOf(view, *row, *last, 0, b);
    change(*changed);
    last->SetSenText(last->GetSenText().substr(size_t(b)));
    row->InsertRunAt(j, std::move(changed));
  }
  return 1;
}

RunChange SetAttribute(CViewServices* view, int id, const CAttribValue& value) {
  return [view, id, value](CSentence& run) { run.SetCharAttrib(view, id, value); };
}

RunChange SetFormat(const SenAttrib& format) {
  return [&format](CSentence& run) { run.SetCharFormat(format); };
}

}  // namespace

// ---- application ----

int CTextObj::SetCharAttrib(CViewServices* view, int attribId, int value) {
  return SetCharAttrib(view, attribId, CAttribValue(int32_t(value)));
}

int CTextObj::SetCharAttrib(CViewServices* view, int attribId, const CAttribValue& value) {
  if (m_rows.empty()) return 0;
  if (!IsActive()) {
    ApplyAttributeToAll(view, attribId, value);
    Reflow(view, 0, false);
    if (view != nullptr) view->InvalidateObject(this, 0);
    return 1;
  }
  EditState().typingFormat.SetById(attribId, value);
  if (!HasNonEmptySelection()) return 0;
  TextPos start;
  TextPos end;
  GetSelection(start, end, true);
  if (!IsValidPos(start) || !IsValidPos(end)) {
    ClearSelectionMarks(view, true);
    return 0;
  }
  const int from = PosToIndex(start);
  const int to = PosToIndex(end);
  const int result = ApplyAttributeToRange(view, attribId, value, start, end);
  Reflow(view, 0, false);
  InvalidateRect(view, CRect(0, 0, m_rect.Width(), m_rect.Height()));
  EditState().anchor = IndexToPos(from);
  m_caret = IndexToPos(to);
  EditState().lastPainted = m_caret;
  return result;
}

int CTextObj::ApplyAttributeToRange(CViewServices* view, int id, const CAttribValue& value, const TextPos& from,
                                    const TextPos& to) {
  if (m_rows.empty() || from == to) return 0;
  if (!IsValidPos(from) || !IsValidPos(to)) {
    ClearSelectionMarks(view, true);
    return 0;
  }
  TextPos start = from;
  TextPos end = to;
  if (end < start) std::swap(start, end);
  if (start.row == end.row)
    return ApplyAttributeToRowRange(view, id, value, start.row, start.run, start.offset, end.run, end.offset);
  CTextRow* first = GetRow(start.row);
  CTextRow* last = GetRow(end.row);
  if (first == nullptr || last == nullptr || first->GetRunCount() == 0) return 0;
  const TextPos firstEnd = RowEndPos(start.row);
  ApplyAttributeToRowRange(view, id, value, start.row, start.run, start.offset, firstEnd.run, firstEnd.offset);
  for (int r = start.row + 1; r < end.row; ++r) {
    for (const auto& run : GetRow(r)->Runs()) run->SetCharAttrib(view, id, value);
  }
  ApplyAttributeToRowRange(view, id, value, end.row, 0, 0, end.run, end.offset);
  return 1;
}

int CTextObj::ApplyAttributeToRowRange(CViewServices* view, int id, const CAttribValue& value, int row, int firstRun,
                                       int firstOffset, int lastRun, int lastOffset) {
  if (m_rows.empty()) return 0;
  return ChangeRowRange(view, GetRow(row), firstRun, firstOffset, lastRun, lastOffset, SetAttribute(view, id, value));
}

void CTextObj::ApplyFormatToAll(SenAttrib format) {
  if (m_rows.empty()) {
    EditState().typingFormat = format;
    return;
  }
  for (const auto& row : m_rows) {
    for (const auto& run : row->Runs()) run->SetCharFormat(format);
  }
}

void CTextObj::ApplyFormatToRange(CViewServices* view, const SenAttrib& format, const TextPos& from,
                                  const TextPos& to) {
  if (m_rows.empty() || from == to) return;
  if (!IsValidPos(from) || !IsValidPos(to)) {
    ClearSelectionMarks(view, true);
    return;
  }
  TextPos start = from;
  TextPos end = to;
  if (end < start) std::swap(start, end);
  if (start.row == end.row) {
    ApplyFormatToRowRange(view, format, start.row, start.run, start.offset, end.run, end.offset);
    return;
  }
  if (GetRow(start.row) == nullptr || GetRow(end.row) == nullptr || GetRow(start.row)->GetRunCount() == 0) return;
  const TextPos firstEnd = RowEndPos(start.row);
  ApplyFormatToRowRange(view, format, start.row, start.run, start.offset, firstEnd.run, firstEnd.offset);
  for (int r = start.row + 1; r < end.row; ++r) {
    for (const auto& run : GetRow(r)->Runs()) run->SetCharFormat(format);
  }
  ApplyFormatToRowRange(view, format, end.row, 0, 0, end.run, end.offset);
}

void CTextObj::ApplyFormatToRowRange(CViewServices* view, const SenAttrib& format, int row, int firstRun,
                                     int firstOffset, int lastRun, int lastOffset) {
  if (m_rows.empty()) return;
  ChangeRowRange(view, GetRow(row), firstRun, firstOffset, lastRun, lastOffset, SetFormat(format));
}

// ---- character setters: with rows through the selection, else the typing format ----

void CTextObj::ApplyCharSetting(CViewServices* view, int id, const CAttribValue& value) {
  if (m_rows.empty()) {
    EditState().typingFormat.SetById(id, value);
    return;
  }
  SetCharAttrib(view, id, value);
  if (view != nullptr) view->SetModified();
}

void CTextObj::SetFontName(CViewServices* view, std::string face) { ApplyCharSetting(view, kAttribFaceName, face); }
void CTextObj::SetFontColor(CViewServices* view, COLORREF color) {
  ApplyCharSetting(view, kAttribTextColor, int32_t(color));
}
void CTextObj::SetFontWeight(CViewServices* view, int weight) { ApplyCharSetting(view, kAttribWeight, weight); }
void CTextObj::SetItalic(CViewServices* view, int flag) { ApplyCharSetting(view, kAttribItalic, flag); }
void CTextObj::SetCharSpacing(CViewServices* view, int value) { ApplyCharSetting(view, kAttribCharSpacing, value); }
void CTextObj::SetUnderline(CViewServices* view, int style) { ApplyCharSetting(view, kAttribUnderline, style); }
void CTextObj::SetStrikeOut(CViewServices* view, int flag) { ApplyCharSetting(view, kAttribStrikeOut, flag); }
void CTextObj::SetCharScale(CViewServices* view, int percent) { ApplyCharSetting(view, kAttribCharScale, percent); }
void CTextObj::SetScript(CViewServices* view, int value) { ApplyCharSetting(view, kAttribScript, value); }
void CTextObj::SetMacro(CViewServices* view, std::string instruction) {
  ApplyCharSetting(view, kAttribMacro, instruction);
}
void CTextObj::SetTextEffect(CViewServices* view, int effect) { ApplyCharSetting(view, kAttribTextEffect, effect); }
void CTextObj::SetBackColor(CViewServices* view, COLORREF color) {
  ApplyCharSetting(view, kAttribBackColor, int32_t(color));
}

void CTextObj::SetFontSize(CViewServices* view, int sizeCode) {
  if (m_rows.empty()) {
    EditState().typingFormat.SetById(kAttribFontSize, int32_t(sizeCode));
    return;
  }
  SetCharAttrib(view, kAttribFontSize, int32_t(sizeCode));
  // An empty paragraph takes the new height at once.
  CTextRow* row = GetCurrentRow();
  if (!HasNonEmptySelection() && row != nullptr && row->GetRunCount() == 1 &&
      row->GetSentence(0)->IsOnlyParagraphMark()) {
    row->GetSentence(0)->SetFontSize(view, sizeCode);
    Reflow(view, m_caret.row, false);
  }
  if (view != nullptr) view->SetModified();
}

// ---- character getters ----

bool CTextObj::AnswersFromTypingFormat() const {
  if (m_rows.empty() || !IsActive() || !IsLayoutComplete()) return false;
  const CTextRow* row = GetRow(m_caret.row);
  return row != nullptr && row->GetSentence(m_caret.run) != nullptr;
}

const CSentence* CTextObj::FirstRun() const {
  const CTextRow* row = GetFirstRow();
  return row != nullptr ? row->GetSentence(0) : nullptr;
}

#define VEXEL_TEXT_CHAR_GETTER(Type, Name, field)                              \
  Type CTextObj::Name() const {                                                \
    const CSentence* run = FirstRun();                                         \
    if (m_rows.empty() || AnswersFromTypingFormat() || run == nullptr)         \
      return TypingFormat().field;                                             \
    return run->Name();                                                        \
  }

VEXEL_TEXT_CHAR_GETTER(std::string, GetFontName, m_strFaceName)
VEXEL_TEXT_CHAR_GETTER(int, GetFontSize, m_nFontSize)
VEXEL_TEXT_CHAR_GETTER(COLORREF, GetFontColor, m_crTextColor)
VEXEL_TEXT_CHAR_GETTER(int, GetFontWeight, m_nWeight)
VEXEL_TEXT_CHAR_GETTER(int, GetItalic, m_nItalic)
VEXEL_TEXT_CHAR_GETTER(int, GetUnderline, m_nUnderline)
VEXEL_TEXT_CHAR_GETTER(int, GetCharScale, m_nCharScale)
VEXEL_TEXT_CHAR_GETTER(std::string, GetMacro, m_strMacro)
VEXEL_TEXT_CHAR_GETTER(int, GetCharSpacing, m_nCharSpacing)
VEXEL_TEXT_CHAR_GETTER(int, GetStrikeOut, m_nStrikeOut)
VEXEL_TEXT_CHAR_GETTER(int, GetScript, m_nScript)
VEXEL_TEXT_CHAR_GETTER(int, GetTextEffect, m_nTextEffect)
VEXEL_TEXT_CHAR_GETTER(COLORREF, GetBackColor, m_crBackColor)
#undef VEXEL_TEXT_CHAR_GETTER

int CTextObj::GetFontHeight() const {
  const CSentence* run = FirstRun();
  if (m_rows.empty() || AnswersFromTypingFormat() || run == nullptr)
    return FontSizeToHeight(TypingFormat().m_nFontSize);
  return run->GetFontHeight();
}

// ---- paragraphs ----

int CTextObj::GetParagraphBounds(const TextPos& pos, TextPos& start, TextPos& end) const {
  if (pos.IsNone()) return 0;
  int r = std::clamp(pos.row, 0, std::max(0, GetRowCount() - 1));
  while (r > 0 && !(GetRow(r)->GetRunCount() > 0 && GetRow(r)->StartsParagraph())) --r;
  start = TextPos{r, 0, 0};
  end = pos;
  // The offset only names the row: the last run's length less one.
  for (int next = pos.row + 1; next < GetRowCount(); ++next) {
    const CTextRow* row = GetRow(next);
    if (row->GetRunCount() > 0 && row->StartsParagraph()) break;
    const int run = std::max(0, row->GetRunCount() - 1);
    const CSentence* last = row->GetSentence(run);
    end = TextPos{next, run, last != nullptr ? last->GetSenLength() - 1 : 0};
  }
  return 1;
}

void CTextObj::SetParagraphFormatRange(CViewServices* view, const RowAttrib& format, const TextPos& from,
                                       const TextPos& to) {
  TextPos first;
  TextPos ignored;
  TextPos last;
  if (!GetParagraphBounds(from, first, ignored) || !GetParagraphBounds(to, ignored, last)) return;
  for (int r = first.row; r <= last.row && r < GetRowCount(); ++r) GetRow(r)->SetParaFormat(format);
  if (view != nullptr) view->SetModified();
}

bool CTextObj::ParagraphBand(int& first, int& last) {
  TextPos from = m_caret;
  TextPos to = m_caret;
  if (HasNonEmptySelection()) GetSelection(from, to, true);
  TextPos start;
  TextPos end;
  TextPos ignored;
  if (!GetParagraphBounds(from, start, ignored) || !GetParagraphBounds(to, ignored, end)) return false;
  first = start.row;
  last = end.row;
  return true;
}

template <class Apply>
void CTextObj::SetParagraphValue(CViewServices* view, Apply apply, bool reflow, int id, int value) {
  if (m_rows.empty()) {
    m_defaultPara.SetById(id, value);
    return;
  }
  int first = 0;
  int last = GetRowCount() - 1;
  const bool editing = IsActive() && GetCurrentRow() != nullptr;
  if (editing) {
    InvalidateSelf(view);
    if (!ParagraphBand(first, last)) first = last = m_caret.row;
  }
  for (int r = first; r <= last; ++r) {
    if (CTextRow* row = GetRow(r)) apply(*row);
  }
  if (reflow) {
    Reflow(view, id == kAttribAlignment && editing ? first : 0, false);
  } else {
    ArrangeRows(view, true, 0);
  }
  InvalidateSelf(view);
  if (editing) RefreshCaret(view);
  if (view != nullptr) view->SetModified();
}

void CTextObj::SetAlignment(CViewServices* view, int value) {
  SetParagraphValue(view, [value](CTextRow& row) { row.SetRowAlignment(value); }, true, kAttribAlignment, value);
}

void CTextObj::SetVertAlign(CViewServices* view, int value) {
  SetParagraphValue(view, [value](CTextRow& row) { row.SetRowVertAlign(value); }, false, kAttribVertAlign, value);
}

void CTextObj::SetLineSpace(CViewServices* view, int value) {
  SetParagraphValue(view, [value](CTextRow& row) { row.SetRowLineSpace(value); }, false, kAttribLineSpace, value);
}

void CTextObj::SetFirstIndent(CViewServices* view, int value) {
  SetParagraphValue(view, [value](CTextRow& row) { row.SetRowFirstIndent(value); }, true, kAttribFirstIndent, value);
}

int CTextObj::GetAlignment() const {
  if (m_rows.empty()) return m_defaultPara.m_nAlignment;
  const CTextRow* current = IsActive() && IsLayoutComplete() ? GetRow(m_caret.row) : nullptr;
  return (current != nullptr ? current : GetFirstRow())->GetAlignment();
}

int CTextObj::GetVertAlign() const {
  if (m_rows.empty()) return m_defaultPara.m_nVertAlign;
  const CTextRow* current = IsActive() && IsLayoutComplete() ? GetRow(m_caret.row) : nullptr;
  return (current != nullptr ? current : GetFirstRow())->GetVertAlign();
}

int CTextObj::GetLineSpace() const {
  if (m_rows.empty()) return m_defaultPara.m_nLineSpace;
  const CTextRow* current = IsActive() && IsLayoutComplete() ? GetRow(m_caret.row) : nullptr;
  return (current != nullptr ? current : GetFirstRow())->GetLineSpace();
}

int CTextObj::GetFirstIndent() const {
  if (m_rows.empty()) return m_defaultPara.m_nFirstIndent;
  if (!IsActive()) return GetFirstRow()->GetFirstIndent();
  TextPos start;
  TextPos end;
  if (!GetParagraphBounds(HasSelection() ? Edit().anchor : m_caret, start, end)) return 2;
  const CTextRow* row = GetRow(start.row);
  return row != nullptr ? row->GetFirstIndent() : 2;
}

// ---- font-size step ----

void CTextObj::StepFontSize(CViewServices* view, int grow) {
  if (!m_rows.empty() && HasNonEmptySelection()) {
    if (view != nullptr) view->SetModified();
    TextPos start;
    TextPos end;
    GetSelection(start, end, true);
    StepFontSizeInRange(view, start, end, grow);
    return;
  }
  // Every size steps, as the text tool's own step does.
  EditState().typingFormat.m_nFontSize = StepSizeCode(TypingFormat().m_nFontSize, grow != 0 ? kSizeGrow : kSizeShrink);
}

int CTextObj::StepFontSizeInRange(CViewServices* view, const TextPos& start, const TextPos& end, int grow) {
  if (m_rows.empty()) return 0;
  if (start.row == end.row) {
    CTextRow* row = GetRow(start.row);
    if (row == nullptr) return 0;
    row->StepFontSizeInRange(view, start.row, start.run, start.offset, end.row, end.run, end.offset, grow);
  } else {
    CTextRow* first = GetRow(start.row);
    CTextRow* last = GetRow(end.row);
    if (first == nullptr || last == nullptr) return 0;
    last->StepFontSizeInRange(view, end.row, 0, 0, end.row, end.run, end.offset, grow);
    for (int r = end.row - 1; r > start.row; --r) {
      const TextPos rowEnd = RowEndPos(r);
      if (GetRow(r)->GetRunCount() == 0) continue;
      GetRow(r)->StepFontSizeInRange(view, r, 0, 0, r, rowEnd.run, rowEnd.offset, grow);
    }
    const TextPos firstEnd = RowEndPos(start.row);
    first->StepFontSizeInRange(view, start.row, start.run, start.offset, start.row, firstEnd.run, firstEnd.offset,
                               grow);
  }
  Reflow(view, start.row, false);
  return 1;
}

// ---- inline objects and counts ----

int CTextObj::EmbedObjectAt(CViewServices* view, std::unique_ptr<CBasicObj>& object, int rowIndex, int runIndex,
                            int offset) {
  if (!object) return 0;
  const CRect bound = object->GetBoundRect();
  if (bound.bottom - bound.top >= m_rect.Height() - m_textBox.m_nTopMargin) {
    AfxMessageBox(kInlineTooTallText, MB_OK | MB_ICONINFORMATION | MB_TASKMODAL);
    return 0;
  }
  CTextRow* row = nullptr;
  CSentence* at = nullptr;
  if (m_rows.empty()) {
    AppendRow(std::make_unique<CTextRow>(view, CRect(0, 0, 0, kStartRowHeight)));
    row = GetRow(0);
    rowIndex = 0;
    runIndex = 0;
    offset = 0;
  } else {
    row = GetRow(rowIndex);
    at = row != nullptr ? row->GetSentence(runIndex) : nullptr;
    if (at == nullptr) return 0;
  }
  const SenAttrib format = at != nullptr ? at->GetCharFormat() : TypingFormat();
  auto carrier = std::make_unique<CSentence>(view, row, CRect(), std::string(kInlineObjectCell), format);
  CSentence* inlineRun = carrier.get();
  carrier->SetInlineObject(std::move(object));
  const int u = at != nullptr ? at->GetSenLength() : 0;
  if (at == nullptr || offset <= 0) {
    row->InsertRunAt(runIndex, std::move(carrier));
  } else if (offset >= u) {
    row->InsertRunAt(runIndex + 1, std::move(carrier));
  } else {
    auto rest = PieceOf(view, *row, *at, offset, u);
    at->SetSenText(at->GetSenText().substr(0, size_t(offset)));
    row->InsertRunAt(runIndex + 1, std::move(carrier));
    row->InsertRunAt(runIndex + 2, std::move(rest));
  }
  row->SetCurrentRun(inlineRun);
  Reflow(view, rowIndex, false);
  return 1;
}
