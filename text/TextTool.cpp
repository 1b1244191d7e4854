// The text tool's state: positions and linear indexes over the chain, the
// caret, the selection highlight and the reflow of the chain.

#include "text/TextLayout.h"
#include "text/TextTool.h"

#include <algorithm>

#include "model/ChainStructure.h"
#include "model/TablePage.h"
#include "model/VexelData.h"
#include "model/ViewServices.h"
#include "model/WorkForm.h"
#include "platform/DC.h"
#include "text/Sentence.h"
#include "text/TextObj.h"
#include "text/TextSwitches.h"

namespace {
const TextPos kTextStart{0, 0, 0};

// One component of -1 is enough to make a position unset, whatever the other two hold.
bool AnyUnset(const TextPos& pos) { return pos.row == -1 || pos.run == -1 || pos.offset == -1; }

// Shows the busy cursor while an operation over the chain runs.
void ShowBusy(CViewServices* view) {
  if (view != nullptr) view->SetCursor(CCursorId::System(IDC_WAIT));
}
}  // namespace

// ---- what chained text and the model ask of the tool ----

void CTextTool::SetToolCaret(int chainId, const TextPos& caret) {
  // Only stores the position: unlike SetCaret it activates no column and clears no highlight, and
  // the saved caret index stays as it was.
  m_nCaretId = chainId;
  m_caret = caret;
}

bool CTextTool::IsOverwrite() const { return IsOverwriteMode(); }

// Saves byte indexes rather than positions, because an index still names the same place after a
// reflow has moved text to another row or column. Without a selection, anchor and extent keep
// their initial values.
IBodyTextTool::SIndexes CTextTool::SaveIndexes(CViewServices* view) {
  SIndexes saved;
  saved.caret = GetCaretIndex(view);
  if (HasSelection(view)) {
    saved.anchor = GetAnchorIndex(view);
    saved.extent = GetExtentIndex(view);
  }
  return saved;
}

void CTextTool::RestoreIndexes(CViewServices* view, const SIndexes& saved) {
  // A negative index means nothing was saved, so the present caret or selection is left alone. The
  // extent is restored together with the anchor and has no test of its own.
  if (saved.caret >= 0) SetCaretIndex(view, saved.caret);
  if (saved.anchor >= 0) {
    SetAnchorIndex(view, saved.anchor);
    SetExtentIndex(view, saved.extent);
  }
}

void CTextTool::LeaveTextEdit(CViewServices* view) {
  if (view != nullptr && view->GetWindow() != nullptr) view->GetWindow()->DestroyCaret();
  CancelSelection(view, true);
  // GetCaretIndex answers this saved index while another tool is current, so it must be brought up
  // to date on leaving.
  m_nSavedCaretIndex = GetLinearIndex(view, Caret());
}

// ---- positions and indexes ----

CWorkForm* CTextTool::WorkFormOf(CViewServices* view) { return view != nullptr ? view->GetCurrentWorkForm() : nullptr; }

CTextObj* CTextTool::ColumnOf(CViewServices* view, int id) {
  CWorkForm* form = WorkFormOf(view);
  return form != nullptr ? DynamicDowncast<CTextObj>(form->GetColumnById(id)) : nullptr;
}

// Brings the kept spans up to date and returns them. A different form or chain structure rebuilds
// them all; otherwise just the columns whose own stamp changed are measured again. The reference
// is to a member that the next call may rewrite.
const std::vector<CTextTool::SColumnSpan>& CTextTool::Spans(CViewServices* view) const {
  CWorkForm* form = WorkFormOf(view);
  // No text anywhere changed since the last look: every span still holds.
  const uint64_t latest = CTextObj::LatestTextStamp();
  if (form == m_pSpanForm && ChainStructureEpoch() == m_nSpanEpoch && latest == m_nSpanTextStamp) return m_spans;
  // The latest stamp covers every text object, so it also moves for text outside this chain.
  // Storing it here makes the next call quick again even if no span turns out to have changed.
  m_nSpanTextStamp = latest;
  size_t firstChanged = 0;
  if (form != m_pSpanForm || ChainStructureEpoch() != m_nSpanEpoch) {
    m_spans.clear();
    m_pSpanForm = form;
    m_nSpanEpoch = ChainStructureEpoch();
    if (form != nullptr) {
      // Every id gets an entry, with a null column and length 0 where there is no text column, so
      // that a chain id can be used directly as the index into the spans.
      for (int id = 0, last = form->GetMaxColumnId(); id <= last; ++id) {
        const CTextObj* column = ColumnOf(view, id);
        m_spans.push_back(SColumnSpan{column, column != nullptr ? column->GetTextStamp() : 0, 0,
                                      column != nullptr ? column->GetLength() : 0});
      }
    }
  } else {
    // Starting at the size means nothing has changed, and the loop over the starts below then does
    // nothing. The column pointers may be used here because the structure epoch is still the same.
    firstChanged = m_spans.size();
    for (size_t i = 0; i < m_spans.size(); ++i) {
      SColumnSpan& span = m_spans[i];
      if (span.column == nullptr || span.column->GetTextStamp() == span.stamp) continue;
      span.stamp = span.column->GetTextStamp();
      span.length = span.column->GetLength();
      firstChanged = std::min(firstChanged, i);
    }
  }
  // Starts before the first changed column still hold. With lengths 10, 5 and 8 the starts are 0,
  // 10 and 15; if the second column grows to 7, only the third start moves, to 17.
  for (size_t i = firstChanged; i < m_spans.size(); ++i)
    m_spans[i].start = i == 0 ? 0 : m_spans[i - 1].start + m_spans[i - 1].length;
  return m_spans;
}

CTextObj* CTextTool::KeptColumnOf(CViewServices* view, int id) const {
  const std::vector<SColumnSpan>& spans = Spans(view);
  return id >= 0 && size_t(id) < spans.size() ? const_cast<CTextObj*>(spans[size_t(id)].column) : nullptr;
}

// Adds the column's start to the byte index inside the column: with a start of 10, a place 3 bytes
// into the column gives 13.
int CTextTool::GetLinearIndex(CViewServices* view, const ChainPos& at) const {
  if (at.id < 0 || AnyUnset(at.pos)) return -1;
  const std::vector<SColumnSpan>& spans = Spans(view);
  if (size_t(at.id) >= spans.size() || spans[size_t(at.id)].column == nullptr) return -1;
  const SColumnSpan& span = spans[size_t(at.id)];
  return span.start + span.column->PosToIndex(at.pos);
}

// Finds the column by binary search over the span ends. With columns of 10 and 5 bytes, index 10
// is the end of column 0, index 11 is one byte into column 1, and 15 or more gives the document
// end.
ChainPos CTextTool::LinearIndexToPos(CViewServices* view, int index) const {
  if (index < 0) return ChainPos{};
  const ChainPos end = GetDocEndPos(view);
  const std::vector<SColumnSpan>& spans = Spans(view);
  // Without a form the end is reported in column 0 while the spans are empty, so the iterator
  // below would be out of range.
  if (size_t(end.id) >= spans.size()) return end;
  const auto last = spans.begin() + end.id;
  if (index >= last->start + last->length) return end;
  // The first column that ends at or after the index: an index at a
  // column's end stays in that column.
  const auto at = std::lower_bound(spans.begin(), last, index,
                                   [](const SColumnSpan& span, int i) { return span.start + span.length < i; });
  if (at->column == nullptr) return ChainPos{};
  return ChainPos{int(at - spans.begin()), at->column->IndexToPos(index - at->start)};
}

ChainPos CTextTool::GetDocEndPos(CViewServices* view) const {
  CWorkForm* form = WorkFormOf(view);
  if (form == nullptr) return ChainPos{0, kTextStart};
  // Chain ids run in page and column order between edits (the sheet numbers
  // them again after every page change), so the last column with rows is
  // found from the last page back without visiting every page.
  for (int p = form->GetPageCount() - 1; p >= 0; --p) {
    const CTablePage* page = form->GetPage(p);
    for (int i = page->GetColumnCount() - 1; i >= 0; --i) {
      const auto* column = DynamicDowncast<CTextObj>(page->GetColumn(i));
      if (column != nullptr && column->HoldsRows()) return ChainPos{column->GetChainId(), column->GetEndPos()};
    }
  }
  return ChainPos{0, kTextStart};
}

// Checks the position against the column's start and end only; whether the run and offset exist
// inside their row is not looked up.
bool CTextTool::IsValidPos(CViewServices* view, const ChainPos& at) const {
  if (at.IsNone() || at.id < 0 || at.id > GetDocEndPos(view).id) return false;
  const CTextObj* column = KeptColumnOf(view, at.id);
  return column != nullptr && at.pos >= kTextStart && at.pos <= KeptEndPos(*column);
}

// Both directions name the same place in the text. With a run of 4 bytes, forward turns (2,0,4)
// into (2,1,0), or into (3,0,0) if it is the row's last run; backward does the reverse. Positions
// inside a run, and the very start and end of the document, stay as they are.
void CTextTool::NormalizePos(CViewServices* view, ChainPos& at, bool forward) const {
  const CTextObj* column = KeptColumnOf(view, at.id);
  if (column == nullptr || at.pos < kTextStart || at.pos > column->GetEndPos()) return;
  if (at == GetDocEndPos(view) || at == ChainPos{0, kTextStart}) return;
  const CTextRow* row = column->GetRow(at.pos.row);
  const CSentence* run = row != nullptr ? row->GetSentence(at.pos.run) : nullptr;
  if (run == nullptr) return;
  if (forward) {
    if (at.pos.offset != run->GetSenLength()) return;
    // The column's end must be tested before the row's end: it also lies in the last run of a row,
    // and the next branch would then name a row past the last one.
    if (at.pos == column->GetEndPos()) {
      at = ChainPos{at.id + 1, kTextStart};
    } else if (at.pos.run == row->GetRunCount() - 1) {
      at.pos = TextPos{at.pos.row + 1, 0, 0};
    } else {
      at.pos = TextPos{at.pos.row, at.pos.run + 1, 0};
    }
    return;
  }
  if (at.pos.offset != 0) return;
  if (at.pos.run > 0) {
    at.pos = TextPos{at.pos.row, at.pos.run - 1, row->GetSentence(at.pos.run - 1)->GetSenLength()};
  } else if (at.pos.row > 0) {
    const CTextRow* previous = column->GetRow(at.pos.row - 1);
    const int last = previous->GetRunCount() - 1;
    at.pos = TextPos{at.pos.row - 1, last, last >= 0 ? previous->GetSentence(last)->GetSenLength() : 0};
  } else if (at.pos == kTextStart && at.id > 0) {
    if (const CTextObj* previous = KeptColumnOf(view, at.id - 1)) at = ChainPos{at.id - 1, previous->GetEndPos()};
  }
}

void CTextTool::GetSelectionRange(ChainPos& first, ChainPos& last, bool ordered) const {
  first = Anchor();
  last = Caret();
  if (ordered && last < first) std::swap(first, last);
}

// Also true when anchor and caret coincide, so callers that need selected text must compare the
// two as well.
bool CTextTool::HasSelection(CViewServices* view) const {
  CVexelData* doc = view != nullptr ? view->GetDocData() : nullptr;
  if (doc == nullptr || doc->GetWorkFormCount() == 0) return false;
  const CTextObj* first = KeptColumnOf(view, 0);
  return first != nullptr && first->HoldsRows() && m_nAnchorId != -1 && !AnyUnset(m_anchor);
}

// While another tool is current, the answer is the index last saved, not one worked out from the
// caret position.
int CTextTool::GetCaretIndex(CViewServices* view) const {
  if (view != nullptr && view->GetCurrentTool() != this) return m_nSavedCaretIndex;
  return GetLinearIndex(view, Caret());
}

int CTextTool::GetAnchorIndex(CViewServices* view) const {
  return HasSelection(view) ? GetLinearIndex(view, Anchor()) : -1;
}

int CTextTool::GetExtentIndex(CViewServices* view) const {
  return HasSelection(view) ? GetLinearIndex(view, Extent()) : -1;
}

// The index is saved as given, but the position is limited to the document: an index past the end
// puts the caret at the end, a negative one leaves it unset. No column is activated.
void CTextTool::SetCaretIndex(CViewServices* view, int index) {
  m_nSavedCaretIndex = index;
  const ChainPos at = LinearIndexToPos(view, index);
  m_nCaretId = at.id;
  m_caret = at.pos;
}

void CTextTool::SetAnchorIndex(CViewServices* view, int index) { SetAnchor(LinearIndexToPos(view, index)); }

void CTextTool::SetExtentIndex(CViewServices* view, int index) { SetExtent(LinearIndexToPos(view, index)); }

void CTextTool::SetAnchor(const ChainPos& at) {
  m_nAnchorId = at.id;
  m_anchor = at.pos;
}

void CTextTool::SetExtent(const ChainPos& at) {
  m_nExtentId = at.id;
  m_extent = at.pos;
}

void CTextTool::SetCaret(CViewServices* view, const ChainPos& at) {
  m_nCaretId = at.id;
  m_caret = at.pos;
  if (CTextObj* column = ColumnOf(view, at.id)) {
    column->Activate(view);
    column->ClearSelectionMarks(view, false);
    column->SetCaretPosition(at.pos);
  }
}

// Adds up character counts, whereas the linear indexes are built from GetLength, so the total must
// not be used as an index.
int CTextTool::GetDocCharCount(CViewServices* view) {
  CWorkForm* form = WorkFormOf(view);
  if (form == nullptr) return 0;
  int count = 0;
  for (int id = 0; id <= form->GetMaxColumnId(); ++id) {
    if (const CTextObj* column = ColumnOf(view, id)) count += column->GetCharCount();
  }
  return count;
}

// ---- caret, selection and painting ----

void CTextTool::HideCaret(CViewServices* view) const {
  if (view != nullptr && view->GetWindow() != nullptr) view->GetWindow()->HideCaret();
}

void CTextTool::ShowColumnPage(CViewServices* view, const CTextObj* column) const {
  if (view != nullptr && column != nullptr) view->SetCurrentPage(column->GetPage(), 1);
}

// With text selected, the caret is only hidden: nothing is reflowed, scrolled or switched to
// another page. Otherwise the caret's column is activated and laid out if dirty before the caret
// is shown in it.
void CTextTool::UpdateCaret(CViewServices* view, CaretScroll scroll) {
  if (HasSelection(view) && Anchor() != Caret()) {
    HideCaret(view);
    return;
  }
  CTextObj* column = GetCaretTextObj(view);
  if (column == nullptr) return;
  if (!column->IsActive()) column->Activate(view);
  if (column->IsDirty()) {
    ReflowDirtyThroughCaret(view);
    // The reflow may have moved the caret into another column, so the column is looked up again
    // and activated if needed.
    column = GetCaretTextObj(view);
    if (column == nullptr) return;
    if (!column->IsActive()) column->Activate(view);
  }
  ShowColumnPage(view, column);
  column->SetCaretPosition(m_caret);
  column->ShowCaretAt(view, m_caret, scroll);
}

void CTextTool::RefreshCaret(CViewServices* view) { UpdateCaret(view); }

void CTextTool::CancelSelection(CViewServices* view, bool repaint) {
  if (HasSelection(view)) {
    ChainPos first;
    ChainPos last;
    GetSelectionRange(first, last, true);
    // Inverting the range a second time erases the highlight, so this must run while anchor and
    // caret still hold. If an end is no longer valid, InvalidateRange calls back here with repaint
    // off, which ends the recursion; the loop below works on its own copies of the ends.
    if (repaint) InvalidateRange(view, first, last, nullptr);
    for (int id = first.id; id <= last.id; ++id) {
      CTextObj* column = KeptColumnOf(view, id);
      if (column == nullptr) break;
      column->ClearSelectionMarks(view, false);
    }
  }
  SetAnchor(ChainPos{});
  SetExtent(ChainPos{});
}

void CTextTool::InvalidateSelection(CViewServices* view, CDC* dc) {
  if (!HasSelection(view)) return;
  if (dc != nullptr) {
    ChainPos first;
    ChainPos last;
    GetSelectionRange(first, last, true);
    InvalidateRange(view, first, last, dc);
    return;
  }
  // Inverts just the stretch the caret has crossed. With the anchor at 5 and the highlight
  // reaching 10, a caret at 14 inverts 10 to 14; moving back to 8 then inverts 8 to 14, which
  // leaves 5 to 8 highlighted.
  InvalidateRange(view, Extent(), Caret(), nullptr);
  // Without this the next call would invert the same stretch again and erase it.
  SetExtent(Caret());
}

// Takes the ends in either order. Columns strictly between them are inverted whole, the first from
// its position to its end, the last from its start to its position; columns on pages that are not
// visible are skipped.
void CTextTool::InvalidateRange(CViewServices* view, const ChainPos& from, const ChainPos& to, CDC* dc) {
  if (from == to) return;
  ChainPos first = std::min(from, to);
  ChainPos last = std::max(from, to);
  // An end that no longer lies in the text makes the whole selection meaningless, so it is
  // dropped, without repainting because its range cannot be drawn.
  if (!IsValidPos(view, first) || !IsValidPos(view, last)) {
    CancelSelection(view, false);
    return;
  }
  auto visible = [view](const CTextObj* column) { return column != nullptr && CTextLayout::Of(*column).IsPageVisible(view); };
  for (int id = first.id + 1; id < last.id; ++id) {
    CTextObj* column = KeptColumnOf(view, id);
    if (column != nullptr && visible(column)) column->InvalidateText(view, dc);
  }
  CTextObj* head = KeptColumnOf(view, first.id);
  if (first.id == last.id) {
    if (visible(head)) head->InvertRange(view, first.pos, last.pos, dc);
    return;
  }
  if (visible(head)) head->InvertRange(view, first.pos, head->GetEndPos(), dc);
  CTextObj* tail = KeptColumnOf(view, last.id);
  if (visible(tail)) tail->InvertRange(view, kTextStart, last.pos, dc);
}

// Where the caret stands on no run, the typing format keeps its former value.
void CTextTool::PickUpCaretFormat(CViewServices* view) {
  const CTextObj* column = GetCaretTextObj(view);
  const CTextRow* row = column != nullptr ? column->GetRow(m_caret.row) : nullptr;
  const CSentence* run = row != nullptr ? row->GetSentence(m_caret.run) : nullptr;
  if (run != nullptr) m_typingFormat = run->GetCharFormat();
}

// Lays out all columns, or just the dirty ones, from their first row. Caret and anchor are carried
// across as indexes, since their positions may name other text afterwards.
void CTextTool::ReflowTexts(CViewServices* view, bool all) {
  ShowBusy(view);
  CWorkForm* form = WorkFormOf(view);
  if (form == nullptr) return;
  const bool selection = HasSelection(view);
  const int caret = GetLinearIndex(view, Caret());
  const int anchor = selection ? GetLinearIndex(view, Anchor()) : -1;
  for (int id = 0; id <= form->GetMaxColumnId(); ++id) {
    CTextObj* column = ColumnOf(view, id);
    if (column != nullptr && (all || column->IsDirty())) column->Reflow(view, 0, false);
  }
  // Comes before the indexes are turned back into positions, so that those carry the chain ids
  // that hold once the empty pages are gone.
  form->RemoveEmptyPages(view);
  SetCaretIndex(view, caret);
  if (selection) {
    SetAnchorIndex(view, anchor);
    // Takes the selection as painted up to the caret, so that the next InvalidateSelection without
    // a dc inverts only later caret movement.
    SetExtent(Caret());
  }
  view->SetZoom(view->GetZoomMode(), view->GetZoom());
  view->NotifyUpdateRuler();
}

bool CTextTool::HasDirtyColumns(CViewServices* view) const {
  const CWorkForm* form = WorkFormOf(view);
  if (form == nullptr) return false;
  for (int i = 0; i < form->GetPageCount(); ++i) {
    const CTablePage* page = form->GetPage(i);
    for (int c = 0; c < page->GetColumnCount(); ++c) {
      const auto* column = DynamicDowncast<CTextObj>(page->GetColumn(c));
      if (column != nullptr && column->IsDirty()) return true;
    }
  }
  return false;
}

// Lays out less than ReflowTexts: dirty columns after the caret's stay dirty, and empty pages are
// not removed.
void CTextTool::ReflowDirtyThroughCaret(CViewServices* view) {
  CWorkForm* form = WorkFormOf(view);
  if (form == nullptr) return;
  const bool selection = HasSelection(view);
  // The index keeps naming the same text while the layout shifts, so the loop works out the
  // caret's column from it anew on each pass.
  const int caret = GetLinearIndex(view, Caret());
  const int anchor = selection ? GetLinearIndex(view, Anchor()) : -1;
  // The caret's column may move on while the columns before it are laid out.
  for (int id = 0; id <= LinearIndexToPos(view, caret).id; ++id) {
    CTextObj* column = ColumnOf(view, id);
    if (column != nullptr && column->IsDirty()) column->Reflow(view, 0, false);
  }
  SetCaretIndex(view, caret);
  if (selection) {
    SetAnchorIndex(view, anchor);
    SetExtent(Caret());
  }
  view->SetZoom(view->GetZoomMode(), view->GetZoom());
}

int CTextTool::PageCount(CViewServices* view) {
  const CWorkForm* form = WorkFormOf(view);
  return form != nullptr ? form->GetPageCount() : 0;
}

// The caller takes the count with PageCount before its edit; applying the same zoom again is
// skipped when the number of pages is unchanged.
void CTextTool::ReapplyZoomIfPagesChanged(CViewServices* view, int pageCountBefore) {
  if (view != nullptr && PageCount(view) != pageCountBefore) view->SetZoom(view->GetZoomMode(), view->GetZoom());
}
