/*
 * Changes and reads the character and paragraph attributes of a text object's runs and rows.
 * Attributes and formats set over a range are narrowed to one row's span at a time, where
 * ChangeRowRange cuts the runs at both ends and calls a RunChange on the pieces between. Those
 * range helpers do no layout, so their caller must reflow afterwards, as SetCharAttrib does.
 * Paragraph setters share SetParagraphValue, which widens the caret or selection to whole
 * paragraphs while editing and otherwise takes the whole text. An object without rows keeps new
 * values in its typing format and default paragraph format, and the getters read them from there.
 */
#include "text/TextRangeFormat.h"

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

// Copies the bytes [begin, end) of a run into a new run with the same character format. The source
// is left as it is, so a caller must cut its pieces before it shortens the source's text. The
// empty rectangle is filled in by the later reflow.
std::unique_ptr<CSentence> PieceOf(CViewServices* view, CTextRow& row, const CSentence& source, int begin, int end) {
  auto piece = std::make_unique<CSentence>(view, &row, CRect(0, 0, 0, 0),
                                           source.GetSenText().substr(size_t(begin), size_t(end - begin)),
                                           source.GetCharFormat());
  // The flag is not part of the character format passed to the constructor, so it has to be
  // carried over separately.
  piece->SetSingleByteFlag(source.GetSingleByteFlag());
  return piece;
}

// Changes the part of one row from (i, a) to (j, b), splitting the runs at
// the two ends; the run object itself keeps the last piece of a split.
int ChangeRowRange(CViewServices* view, CTextRow* row, int i, int a, int j, int b, const RunChange& change) {
  // Answers 0 when nothing was touched: no row, an empty range or a run index that does not exist.
  if (row == nullptr || (i == j && a == b)) return 0;
  CSentence* first = row->GetSentence(i);
  CSentence* last = row->GetSentence(j);
  if (first == nullptr || last == nullptr) return 0;
  const int lastRun = row->GetRunCount() - 1;
  // A range that covers the whole row needs no cuts, so the existing runs are changed in place and
  // their number stays the same.
  if (i == 0 && a == 0 && j == lastRun && b == last->GetSenLength()) {
    for (const auto& run : row->Runs()) change(*run);
    return 1;
  }
  if (i == j) {
    const int u = first->GetSenLength();
    if (u == 0) return 0;
    // b is clamped from a upwards, so b - a cannot be negative when the pieces are cut.
    a = std::clamp(a, 0, u);
    b = std::clamp(b, a, u);
    if (a == 0 && b == u) {
      change(*first);
    } else if (a == 0) {
      // The changed front part becomes a new run before the old one, which keeps the unchanged
      // tail. The piece is copied before the old text is cut, since it reads from that text.
      auto changed = PieceOf(view, *row, *first, 0, b);
      change(*changed);
      first->SetSenText(first->GetSenText().substr(size_t(b)));
      row->InsertRunAt(i, std::move(changed));
    } else if (b == u) {
      auto changed = PieceOf(view, *row, *first, a, u);
      change(*changed);
      // Here the old run keeps the unchanged head, so the changed tail goes in after it, at i + 1.
      first->SetSenText(first->GetSenText().substr(0, size_t(a)));
      row->InsertRunAt(i + 1, std::move(changed));
    } else {
      // The middle of a run makes three runs. With "abcdef", a = 2 and b = 4, head is "ab",
      // changed is "cd" and the old run keeps "ef".
      auto head = PieceOf(view, *row, *first, 0, a);
      auto changed = PieceOf(view, *row, *first, a, b);
      change(*changed);
      first->SetSenText(first->GetSenText().substr(size_t(b)));
      // Both pieces go in at index i, the changed one first; inserting head afterwards pushes it
      // right, which gives head, changed, old run.
      row->InsertRunAt(i, std::move(changed));
      row->InsertRunAt(i, std::move(head));
    }
    return 1;
  }
  const int firstLength = first->GetSenLength();
  // Across several runs, the first is changed from a to its end. An a at or past that end leaves
  // it untouched, as the range then starts with the next run.
  if (a <= 0) {
    change(*first);
  } else if (a < firstLength) {
    auto changed = PieceOf(view, *row, *first, a, firstLength);
    change(*changed);
    first->SetSenText(first->GetSenText().substr(0, size_t(a)));
    // i moves on to the new, already changed piece so that the loop below skips it, and j follows
    // the last run, which the insertion shifted by one. With i = 0 and j = 2 they become 1 and 3,
    // and only run 2 lies between.
    row->InsertRunAt(++i, std::move(changed));
    ++j;
  }
  for (int k = i + 1; k < j; ++k) change(*row->GetSentence(k));
  const int v = last->GetSenLength();
  // The last run is changed from its start to b. A b of 0 leaves it untouched, as the range ended
  // just before it.
  if (b >= v) {
    change(*last);
  } else if (b > 0) {
    auto changed = PieceOf(view, *row, *last, 0, b);
    change(*changed);
    last->SetSenText(last->GetSenText().substr(size_t(b)));
    // The changed front part goes in at j, ahead of the last run, which keeps the text after b.
    row->InsertRunAt(j, std::move(changed));
  }
  return 1;
}

// The value is captured by copy, so the returned change does not depend on the caller's value
// staying alive.
RunChange SetAttribute(CViewServices* view, int id, const CAttribValue& value) {
  return [view, id, value](CSentence& run) { run.SetCharAttrib(view, id, value); };
}

// The format is captured by reference, so the returned change must be used while that format still
// exists. ApplyFormatToRowRange meets this by running it within the same call.
RunChange SetFormat(const SenAttrib& format) {
  return [&format](CSentence& run) { run.SetCharFormat(format); };
}

}  // namespace

// ---- application ----

int CTextRangeFormat::SetCharAttrib(CViewServices* view, int attribId, int value) {
  return Text().SetCharAttrib(view, attribId, CAttribValue(int32_t(value)));
}

// Has three outcomes: an inactive object changes throughout, an active one with a selection
// changes the selected part, and an active one with only a caret changes just its typing format
// and answers 0.
int CTextRangeFormat::SetCharAttrib(CViewServices* view, int attribId, const CAttribValue& value) {
  if (Text().LaidRows().empty()) return 0;
  if (!Text().IsActive()) {
    Text().ApplyAttributeToAll(view, attribId, value);
    Text().Reflow(view, 0, false);
    if (view != nullptr) view->InvalidateObject(&Text(), 0);
    return 1;
  }
  // Set even when text is selected: while the caret is in a run the getters answer from the typing
  // format, so they would otherwise report the old value.
  Text().EditState().typingFormat.SetById(attribId, value);
  if (!Text().HasNonEmptySelection()) return 0;
  TextPos start;
  TextPos end;
  Text().GetSelection(start, end, true);
  if (!Text().IsValidPos(start) || !Text().IsValidPos(end)) {
    Text().ClearSelectionMarks(view, true);
    return 0;
  }
  // Taken before the change, because splitting and reflowing renumber runs and rows. No text is
  // added or removed, so the same indices find the same places again afterwards.
  const int from = Text().PosToIndex(start);
  const int to = Text().PosToIndex(end);
  const int result = Text().ApplyAttributeToRange(view, attribId, value, start, end);
  Text().Reflow(view, 0, false);
  Text().InvalidateRect(view, CRect(0, 0, Text().m_rect.Width(), Text().m_rect.Height()));
  // The selection is rebuilt from the saved indices only after the reflow, when the new rows and
  // runs are in place. The anchor goes to its start and the caret to its end.
  Text().EditState().anchor = Text().IndexToPos(from);
  Text().CaretPos() = Text().IndexToPos(to);
  Text().EditState().lastPainted = Text().CaretPos();
  return result;
}

// Accepts the two positions in either order and splits the range into a first row, whole rows
// between and a last row. It does not reflow, and positions held by the caller may no longer fit
// once runs have been split.
int CTextRangeFormat::ApplyAttributeToRange(CViewServices* view, int id, const CAttribValue& value, const TextPos& from,
                                    const TextPos& to) {
  if (Text().LaidRows().empty() || from == to) return 0;
  if (!Text().IsValidPos(from) || !Text().IsValidPos(to)) {
    Text().ClearSelectionMarks(view, true);
    return 0;
  }
  TextPos start = from;
  TextPos end = to;
  if (end < start) std::swap(start, end);
  if (start.row == end.row)
    return Text().ApplyAttributeToRowRange(view, id, value, start.row, start.run, start.offset, end.run, end.offset);
  CTextRow* first = Text().GetRow(start.row);
  CTextRow* last = Text().GetRow(end.row);
  if (first == nullptr || last == nullptr || first->GetRunCount() == 0) return 0;
  // The end of the first row is read before that row is changed, since a split there would give
  // its last run a new index.
  const TextPos firstEnd = Text().RowEndPos(start.row);
  Text().ApplyAttributeToRowRange(view, id, value, start.row, start.run, start.offset, firstEnd.run, firstEnd.offset);
  // Rows strictly between the ends lie wholly inside the range, so their runs are changed without
  // any cuts.
  for (int r = start.row + 1; r < end.row; ++r) {
    for (const auto& run : Text().GetRow(r)->Runs()) run->SetCharAttrib(view, id, value);
  }
  Text().ApplyAttributeToRowRange(view, id, value, end.row, 0, 0, end.run, end.offset);
  return 1;
}

// Answers 1 when the row's span was changed and 0 for a missing row or an empty span; the layout
// is left to the caller.
int CTextRangeFormat::ApplyAttributeToRowRange(CViewServices* view, int id, const CAttribValue& value, int row,
                                               int firstRun, int firstOffset, int lastRun, int lastOffset) {
  if (Text().LaidRows().empty()) return 0;
  return ChangeRowRange(view, Text().GetRow(row), firstRun, firstOffset, lastRun, lastOffset,
                        SetAttribute(view, id, value));
}

// Without rows the format is kept as the typing format. Otherwise it replaces the format of the
// existing runs, and neither reflow nor repaint happens here.
void CTextRangeFormat::ApplyFormatToAll(SenAttrib format) {
  if (Text().LaidRows().empty()) {
    Text().EditState().typingFormat = format;
    return;
  }
  for (const auto& row : Text().LaidRows()) {
    for (const auto& run : row->Runs()) run->SetCharFormat(format);
  }
}

// Walks the range as ApplyAttributeToRange does, but replaces the whole character format instead
// of one attribute, and reports no result. The caller must reflow.
void CTextRangeFormat::ApplyFormatToRange(CViewServices* view, const SenAttrib& format, const TextPos& from,
                                  const TextPos& to) {
  if (Text().LaidRows().empty() || from == to) return;
  if (!Text().IsValidPos(from) || !Text().IsValidPos(to)) {
    Text().ClearSelectionMarks(view, true);
    return;
  }
  TextPos start = from;
  TextPos end = to;
  if (end < start) std::swap(start, end);
  if (start.row == end.row) {
    ApplyFormatToRowRange(view, format, start.row, start.run, start.offset, end.run, end.offset);
    return;
  }
  if (Text().GetRow(start.row) == nullptr || Text().GetRow(end.row) == nullptr ||
      Text().GetRow(start.row)->GetRunCount() == 0)
    return;
  const TextPos firstEnd = Text().RowEndPos(start.row);
  ApplyFormatToRowRange(view, format, start.row, start.run, start.offset, firstEnd.run, firstEnd.offset);
  for (int r = start.row + 1; r < end.row; ++r) {
    for (const auto& run : Text().GetRow(r)->Runs()) run->SetCharFormat(format);
  }
  ApplyFormatToRowRange(view, format, end.row, 0, 0, end.run, end.offset);
}

void CTextRangeFormat::ApplyFormatToRowRange(CViewServices* view, const SenAttrib& format, int row, int firstRun,
                                     int firstOffset, int lastRun, int lastOffset) {
  if (Text().LaidRows().empty()) return;
  ChangeRowRange(view, Text().GetRow(row), firstRun, firstOffset, lastRun, lastOffset, SetFormat(format));
}

// ---- character setters: with rows through the selection, else the typing format ----

void CTextRangeFormat::ApplyCharSetting(CViewServices* view, int id, const CAttribValue& value) {
  // SetCharAttrib returns at once when there are no rows, so the typing format has to be set here
  // for such an object.
  if (Text().LaidRows().empty()) {
    Text().EditState().typingFormat.SetById(id, value);
    return;
  }
  Text().SetCharAttrib(view, id, value);
  if (view != nullptr) view->SetModified();
}

void CTextRangeFormat::SetFontName(CViewServices* view, std::string face) {
  ApplyCharSetting(view, kAttribFaceName, face);
}
void CTextRangeFormat::SetFontColor(CViewServices* view, COLORREF color) {
  // The attribute value holds a signed 32-bit integer, hence the cast; ordinary 0x00BBGGRR colours
  // stay non-negative.
  ApplyCharSetting(view, kAttribTextColor, int32_t(color));
}
void CTextRangeFormat::SetFontWeight(CViewServices* view, int weight) { ApplyCharSetting(view, kAttribWeight, weight); }
void CTextRangeFormat::SetItalic(CViewServices* view, int flag) { ApplyCharSetting(view, kAttribItalic, flag); }
void CTextRangeFormat::SetCharSpacing(CViewServices* view, int value) {
  ApplyCharSetting(view, kAttribCharSpacing, value);
}
void CTextRangeFormat::SetUnderline(CViewServices* view, int style) { ApplyCharSetting(view, kAttribUnderline, style); }
void CTextRangeFormat::SetStrikeOut(CViewServices* view, int flag) { ApplyCharSetting(view, kAttribStrikeOut, flag); }
void CTextRangeFormat::SetCharScale(CViewServices* view, int percent) {
  ApplyCharSetting(view, kAttribCharScale, percent);
}
void CTextRangeFormat::SetScript(CViewServices* view, int value) { ApplyCharSetting(view, kAttribScript, value); }
void CTextRangeFormat::SetMacro(CViewServices* view, std::string instruction) {
  ApplyCharSetting(view, kAttribMacro, instruction);
}
void CTextRangeFormat::SetTextEffect(CViewServices* view, int effect) {
  ApplyCharSetting(view, kAttribTextEffect, effect);
}
void CTextRangeFormat::SetBackColor(CViewServices* view, COLORREF color) {
  ApplyCharSetting(view, kAttribBackColor, int32_t(color));
}

// Differs from the other character setters in one case: a caret in an empty paragraph also resizes
// the paragraph mark itself.
void CTextRangeFormat::SetFontSize(CViewServices* view, int sizeCode) {
  if (Text().LaidRows().empty()) {
    Text().EditState().typingFormat.SetById(kAttribFontSize, int32_t(sizeCode));
    return;
  }
  Text().SetCharAttrib(view, kAttribFontSize, int32_t(sizeCode));
  // An empty paragraph takes the new height at once.
  CTextRow* row = Text().GetCurrentRow();
  // With only a caret, SetCharAttrib has changed just the typing format. The lone paragraph mark
  // still has the old size and gives the row its height, so it is set directly and the text
  // reflowed from the caret's row.
  if (!Text().HasNonEmptySelection() && row != nullptr && row->GetRunCount() == 1 &&
      row->GetSentence(0)->IsOnlyParagraphMark()) {
    row->GetSentence(0)->SetFontSize(view, sizeCode);
    Text().Reflow(view, Text().CaretPos().row, false);
  }
  if (view != nullptr) view->SetModified();
}

// ---- character getters ----

bool CTextRangeFormat::AnswersFromTypingFormat() const {
  // True only with rows, an active object, a finished layout and a caret on an existing run. In
  // other cases the caret's row and run cannot be relied on, and the getters turn to the first
  // run.
  if (Text().LaidRows().empty() || !Text().IsActive() || !IsLayoutComplete()) return false;
  const CTextRow* row = Text().GetRow(Text().CaretPos().row);
  return row != nullptr && row->GetSentence(Text().CaretPos().run) != nullptr;
}

// Null when there are no rows or the first row has no run; the getters then use the typing format.
const CSentence* CTextRangeFormat::FirstRun() const {
  const CTextRow* row = Text().GetFirstRow();
  return row != nullptr ? row->GetSentence(0) : nullptr;
}

// Defines a getter that reads the typing format's field or calls the first run's getter of the
// same name, so Name must exist in CSentence and field must be its counterpart in the typing
// format. An inactive text with mixed formats reports its first run only.
#define VEXEL_TEXT_CHAR_GETTER(Type, Name, field)                                \
  Type CTextRangeFormat::Name() const {                                          \
    const CSentence* run = FirstRun();                                           \
    if (Text().LaidRows().empty() || AnswersFromTypingFormat() || run == nullptr)    \
      return Text().TypingFormat().field;                                        \
    return run->Name();                                                          \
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

int CTextRangeFormat::GetFontHeight() const {
  // Written out by hand because the typing format stores a size code, which must be converted to a
  // height, while a run gives its height directly.
  const CSentence* run = FirstRun();
  if (Text().LaidRows().empty() || AnswersFromTypingFormat() || run == nullptr)
    return FontSizeToHeight(Text().TypingFormat().m_nFontSize);
  return run->GetFontHeight();
}

// ---- paragraphs ----

int CTextRangeFormat::GetParagraphBounds(const TextPos& pos, TextPos& start, TextPos& end) const {
  // Finds the paragraph around pos by looking for rows that start one. If rows 0 and 3 start
  // paragraphs, a position in row 1 gives a start in row 0 and an end in row 2. For no position it
  // answers 0 and leaves start and end unset.
  if (pos.IsNone()) return 0;
  // The inner max keeps the upper limit at 0 when there are no rows. The search backwards stops at
  // row 0 even if that row does not start a paragraph.
  int r = std::clamp(pos.row, 0, std::max(0, Text().GetRowCount() - 1));
  while (r > 0 && !(Text().GetRow(r)->GetRunCount() > 0 && Text().GetRow(r)->StartsParagraph())) --r;
  start = TextPos{r, 0, 0};
  // Stays at pos when the next row starts a new paragraph or there is none, so callers should rely
  // on the row of end rather than on its offset.
  end = pos;
  // The offset only names the row: the last run's length less one.
  for (int next = pos.row + 1; next < Text().GetRowCount(); ++next) {
    const CTextRow* row = Text().GetRow(next);
    // A row without runs does not end the paragraph; it is taken as part of it.
    if (row->GetRunCount() > 0 && row->StartsParagraph()) break;
    const int run = std::max(0, row->GetRunCount() - 1);
    const CSentence* last = row->GetSentence(run);
    end = TextPos{next, run, last != nullptr ? last->GetSenLength() - 1 : 0};
  }
  return 1;
}

// Formats whole paragraphs, from the first row of the one holding from to the last row of the one
// holding to. from must not come after to, as the loop only runs downwards through the text. No
// reflow is done here.
void CTextRangeFormat::SetParagraphFormatRange(CViewServices* view, const RowAttrib& format, const TextPos& from,
                                       const TextPos& to) {
  TextPos first;
  TextPos ignored;
  TextPos last;
  if (!GetParagraphBounds(from, first, ignored) || !GetParagraphBounds(to, ignored, last)) return;
  for (int r = first.row; r <= last.row && r < Text().GetRowCount(); ++r) Text().GetRow(r)->SetParaFormat(format);
  if (view != nullptr) view->SetModified();
}

// Gives the rows of the paragraphs that the selection touches, or of the caret's paragraph when
// nothing is selected. first and last are written only on success.
bool CTextRangeFormat::ParagraphBand(int& first, int& last) {
  TextPos from = Text().CaretPos();
  TextPos to = Text().CaretPos();
  if (Text().HasNonEmptySelection()) Text().GetSelection(from, to, true);
  TextPos start;
  TextPos end;
  TextPos ignored;
  if (!GetParagraphBounds(from, start, ignored) || !GetParagraphBounds(to, ignored, end)) return false;
  first = start.row;
  last = end.row;
  return true;
}

// Common path of the paragraph setters. apply changes a row, while id and value serve the default
// format of an object without rows and the choice of where to reflow, so the three must describe
// the same setting.
template <class Apply>
void CTextRangeFormat::SetParagraphValue(CViewServices* view, Apply apply, bool reflow, int id, int value) {
  if (Text().LaidRows().empty()) {
    RowAttrib para = Text().GetDefaultParaFormat();
    para.SetById(id, value);
    Text().SetDefaultParaOnly(para);
    return;
  }
  int first = 0;
  int last = Text().GetRowCount() - 1;
  const bool editing = Text().IsActive() && Text().GetCurrentRow() != nullptr;
  if (editing) {
    // Invalidated before the rows change and again afterwards, so that both the old and the new
    // place of the text are repainted.
    Text().InvalidateSelf(view);
    // If no paragraph can be found, only the caret's row is changed.
    if (!ParagraphBand(first, last)) first = last = Text().CaretPos().row;
  }
  for (int r = first; r <= last; ++r) {
    if (CTextRow* row = Text().GetRow(r)) apply(*row);
  }
  if (reflow) {
    // An alignment change while editing reflows from the first changed row; the other reflowing
    // cases start at row 0.
    Text().Reflow(view, id == kAttribAlignment && editing ? first : 0, false);
  } else {
    Text().ArrangeRows(view, true, 0);
  }
  Text().InvalidateSelf(view);
  // The rows may have moved under the caret, so it is refreshed once they have their new places.
  if (editing) Text().RefreshCaret(view);
  if (view != nullptr) view->SetModified();
}

void CTextRangeFormat::SetAlignment(CViewServices* view, int value) {
  SetParagraphValue(view, [value](CTextRow& row) { row.SetRowAlignment(value); }, true, kAttribAlignment, value);
}

// Passes false for reflow, as SetLineSpace does: the rows are arranged again without a full
// reflow.
void CTextRangeFormat::SetVertAlign(CViewServices* view, int value) {
  SetParagraphValue(view, [value](CTextRow& row) { row.SetRowVertAlign(value); }, false, kAttribVertAlign, value);
}

void CTextRangeFormat::SetLineSpace(CViewServices* view, int value) {
  SetParagraphValue(view, [value](CTextRow& row) { row.SetRowLineSpace(value); }, false, kAttribLineSpace, value);
}

void CTextRangeFormat::SetFirstIndent(CViewServices* view, int value) {
  SetParagraphValue(view, [value](CTextRow& row) { row.SetRowFirstIndent(value); }, true, kAttribFirstIndent, value);
}

int CTextRangeFormat::GetAlignment() const {
  if (Text().LaidRows().empty()) return Text().GetDefaultParaFormat().m_nAlignment;
  // While editing, the caret's row answers, but only once the layout is complete. Otherwise, or if
  // the caret's row does not exist, the first row does; it exists because the empty case has
  // already returned.
  const CTextRow* current = Text().IsActive() && IsLayoutComplete() ? Text().GetRow(Text().CaretPos().row) : nullptr;
  return (current != nullptr ? current : Text().GetFirstRow())->GetAlignment();
}

int CTextRangeFormat::GetVertAlign() const {
  if (Text().LaidRows().empty()) return Text().GetDefaultParaFormat().m_nVertAlign;
  const CTextRow* current = Text().IsActive() && IsLayoutComplete() ? Text().GetRow(Text().CaretPos().row) : nullptr;
  return (current != nullptr ? current : Text().GetFirstRow())->GetVertAlign();
}

int CTextRangeFormat::GetLineSpace() const {
  if (Text().LaidRows().empty()) return Text().GetDefaultParaFormat().m_nLineSpace;
  const CTextRow* current = Text().IsActive() && IsLayoutComplete() ? Text().GetRow(Text().CaretPos().row) : nullptr;
  return (current != nullptr ? current : Text().GetFirstRow())->GetLineSpace();
}

// Unlike the other paragraph getters, this one asks the first row of the paragraph rather than the
// caret's own row. With a selection the paragraph is that of the anchor, and 2 is the answer when
// no paragraph or row is found.
int CTextRangeFormat::GetFirstIndent() const {
  if (Text().LaidRows().empty()) return Text().GetDefaultParaFormat().m_nFirstIndent;
  if (!Text().IsActive()) return Text().GetFirstRow()->GetFirstIndent();
  TextPos start;
  TextPos end;
  if (!GetParagraphBounds(Text().HasSelection() ? Text().Edit().anchor : Text().CaretPos(), start, end)) return 2;
  const CTextRow* row = Text().GetRow(start.row);
  return row != nullptr ? row->GetFirstIndent() : 2;
}

// ---- font-size step ----

void CTextRangeFormat::StepFontSize(CViewServices* view, int grow) {
  // With a selection the selected runs step and the document is marked modified; without one only
  // the typing format steps, and no existing text changes.
  if (!Text().LaidRows().empty() && Text().HasNonEmptySelection()) {
    if (view != nullptr) view->SetModified();
    TextPos start;
    TextPos end;
    Text().GetSelection(start, end, true);
    Text().StepFontSizeInRange(view, start, end, grow);
    return;
  }
  // Every size steps, as the text tool's own step does.
  Text().EditState().typingFormat.m_nFontSize =
      StepSizeCode(Text().TypingFormat().m_nFontSize, grow != 0 ? kSizeGrow : kSizeShrink);
}

// start must not come after end, since the two are not swapped here. Unlike the attribute helpers
// this one reflows by itself, from the first changed row.
int CTextRangeFormat::StepFontSizeInRange(CViewServices* view, const TextPos& start, const TextPos& end, int grow) {
  if (Text().LaidRows().empty()) return 0;
  if (start.row == end.row) {
    CTextRow* row = Text().GetRow(start.row);
    if (row == nullptr) return 0;
    row->StepFontSizeInRange(view, start.row, start.run, start.offset, end.row, end.run, end.offset, grow);
  } else {
    CTextRow* first = Text().GetRow(start.row);
    CTextRow* last = Text().GetRow(end.row);
    if (first == nullptr || last == nullptr) return 0;
    // The rows are stepped from the bottom up: the last row as far as the end, the rows between in
    // full, then the first row from the start onwards.
    last->StepFontSizeInRange(view, end.row, 0, 0, end.row, end.run, end.offset, grow);
    for (int r = end.row - 1; r > start.row; --r) {
      const TextPos rowEnd = Text().RowEndPos(r);
      if (Text().GetRow(r)->GetRunCount() == 0) continue;
      Text().GetRow(r)->StepFontSizeInRange(view, r, 0, 0, r, rowEnd.run, rowEnd.offset, grow);
    }
    const TextPos firstEnd = Text().RowEndPos(start.row);
    first->StepFontSizeInRange(view, start.row, start.run, start.offset, start.row, firstEnd.run, firstEnd.offset,
                               grow);
  }
  Text().Reflow(view, start.row, false);
  return 1;
}

// ---- inline objects and counts ----

int CTextRangeFormat::EmbedObjectAt(CViewServices* view, std::unique_ptr<CBasicObj>& object, int rowIndex, int runIndex,
                            int offset) {
  if (!object) return 0;
  const CRect bound = object->GetBoundRect();
  // The object must be lower than the text height less the top margin. With a height of 100 and a
  // margin of 10, an object 89 high fits and one 90 high is refused.
  if (bound.bottom - bound.top >= Text().m_rect.Height() - Text().TextBox().m_nTopMargin) {
    AfxMessageBox(kInlineTooTallText, MB_OK | MB_ICONINFORMATION | MB_TASKMODAL);
    return 0;
  }
  CTextRow* row = nullptr;
  CSentence* at = nullptr;
  if (Text().LaidRows().empty()) {
    // An object without rows first gets one to hold the run, and the position passed in is
    // replaced by its start.
    Text().AppendRow(std::make_unique<CTextRow>(view, CRect(0, 0, 0, CTextObj::kStartRowHeight)));
    row = Text().GetRow(0);
    rowIndex = 0;
    runIndex = 0;
    offset = 0;
  } else {
    row = Text().GetRow(rowIndex);
    at = row != nullptr ? row->GetSentence(runIndex) : nullptr;
    if (at == nullptr) return 0;
  }
  // The new run takes the format of the run it lands in, or the typing format when there was none.
  const SenAttrib format = at != nullptr ? at->GetCharFormat() : Text().TypingFormat();
  auto carrier = std::make_unique<CSentence>(view, row, CRect(), std::string(kInlineObjectCell), format);
  // Kept because carrier is moved into the row below, while the row must still be told which run
  // is current.
  CSentence* inlineRun = carrier.get();
  carrier->SetInlineObject(std::move(object));
  const int u = at != nullptr ? at->GetSenLength() : 0;
  // At the start of a run the object goes before it, at or past its end behind it, and in between
  // the run is split.
  if (at == nullptr || offset <= 0) {
    row->InsertRunAt(runIndex, std::move(carrier));
  } else if (offset >= u) {
    row->InsertRunAt(runIndex + 1, std::move(carrier));
  } else {
    // The rest is copied before the run is shortened. With "abcdef" and offset 2, the run keeps
    // "ab", the object follows at runIndex + 1 and "cdef" at runIndex + 2.
    auto rest = PieceOf(view, *row, *at, offset, u);
    at->SetSenText(at->GetSenText().substr(0, size_t(offset)));
    row->InsertRunAt(runIndex + 1, std::move(carrier));
    row->InsertRunAt(runIndex + 2, std::move(rest));
  }
  row->SetCurrentRun(inlineRun);
  Text().Reflow(view, rowIndex, false);
  return 1;
}
