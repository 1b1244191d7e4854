// Reflow of a text object: rows are rebuilt from one row before the change,
// cell by cell into the free segments of each row, with the line-break rules
// at every row end; a body-text link pushes the rows that do not fit into the
// next link and pulls rows back when there is room.

#include <algorithm>
#include <iterator>

#include "model/TablePage.h"
#include "model/ViewServices.h"
#include "model/WorkForm.h"
#include "text/CellMeter.h"
#include "text/ChainFlowScope.h"
#include "text/LentRows.h"
#include "text/RunCompare.h"
#include "text/RunLayout.h"
#include "text/SentenceRunData.h"
#include "text/TextLayout.h"
#include "text/TextObj.h"
#include "text/TextSwitches.h"

namespace {

// A placeholder run describing free space of a row.
std::unique_ptr<CSentence> MakeSegment(CTextRow* row, int left, int right, int height) {
  return std::make_unique<CSentence>(nullptr, row, CRect(left, 0, right, height));
}

bool IsMarkRun(const CSentence* run) { return run != nullptr && run->IsParagraphMark(); }

// The capacity of a segment in the unit cells are measured in (0.01 mm).
long long CapacityOf(const CSentence& segment) { return static_cast<long long>(segment.GetRect().Width()) * 10; }

}  // namespace

// One pass of Reflow over the rows from a start row to the end. The rows
// after the working row are the old rows: their runs are taken from the
// front, cell by cell, into the working row's current segment.
class CReflowPass {
 public:
  CReflowPass(CTextObj& obj, CViewServices* view, int start, bool flowOn)
      : m_obj(obj), m_view(view), m_start(start), m_flowOn(flowOn) {}

  // False when the pass ended in an overflow (already handled).
  bool Run();
  CLentRows& LentRows() { return m_lentRows; }

  // Runs are taken from the front of an old row; a row holding very many
  // (a pasted or imported text) is cut into rows of a few runs first, so
  // that taking them stays linear. Row boundaries are not paragraph
  // boundaries, so the layout is the same.
  static constexpr int kRunsPerOldRow = 32;

 private:
  int TextWidth() const { return m_obj.GetTextWidth(); }
  int LeftMargin() const { return m_obj.TextBox().m_nLeftMargin; }
  bool Chained() const { return m_obj.IsChained() != 0; }
  // Cells of the source run waiting to be appended to the segment.
  size_t PendingBytes() const { return m_consumed - m_pendingFrom; }
  bool SegmentIsEmpty() const { return m_segment->GetSenText().empty() && PendingBytes() == 0; }
  void FlushPending();
  // Erases the consumed front of the source run, so that the old row holds
  // exactly the text still to be placed.
  void TrimConsumed();
  void TakeSourceFormat();
  void UseSegment(CSentence* segment);
  // False when the first row of the pass has no room at all.
  bool StartFirstRow();
  // A new working row at the old row's index with one segment; false on overflow.
  bool StartNewRow(int indent, int segmentHeight);
  // A change of format starts a new segment; false on overflow.
  bool OpenSegmentForSource();
  // The cells of the source run go into the segments; false on overflow.
  bool PlaceSourceCells();
  // The full working row ends before the source's next cell: the line-break
  // rules run between it and the old row, and a new row takes what is left;
  // false on overflow.
  bool BreakRow(bool paragraphStarts);
  void Overflow(int rowIndex);
  int ArrangedBottom(const CTextRow& row) const;
  // The link's own text is placed: rows of the next link that may belong
  // here come back and are placed as further old rows.
  void PullBackAtLinkEnd();
  bool NextTextMayJoinLastRow(const CTextRow& nextFirst);
  void SplitLongRow(int index);
  // Pulls rows from the next link and keeps copies of what came.
  int Pull(int freeHeight);

  CTextObj& m_obj;
  CViewServices* m_view;
  int m_start;
  bool m_flowOn;
  int m_oldIndex = 0;  // of the old row; new working rows are inserted here
  CTextRow* m_workingRow = nullptr;
  CTextRow* m_oldRow = nullptr;
  CSentence* m_segment = nullptr;  // of the working row, being filled
  CSentence* m_source = nullptr;   // the old row's run being taken
  long long m_filledWidth = 0;     // 0.01 mm placed in the segment
  long long m_segmentCapacity = 0;
  bool m_rowIsFresh = true;   // no cell placed in the working row yet
  size_t m_consumed = 0;      // bytes of the source run taken
  size_t m_pendingFrom = 0;   // where the source's cells for the segment begin
  CCellMeter m_meter;
  CLentRows m_lentRows;
};

int CReflowPass::Pull(int freeHeight) {
  CTextObj* next = CTextLayout::Of(m_obj).GetNextLink();
  if (next == nullptr) return 0;
  const int had = next->GetRowCount();
  const bool wasDirty = next->IsDirty();
  std::vector<CRect> places;
  const int pulled = m_obj.PullRowsFromNextColumn(m_view, freeHeight, &places);
  if (pulled == 0) return 0;
  if (m_lentRows.lender == nullptr) {
    m_lentRows.lender = next;
    m_lentRows.lenderWasDirty = wasDirty;
  }
  // Rows that reached the next link from the one after it cannot be put back.
  if (m_lentRows.lender != next || had - pulled != next->GetRowCount() || places.size() != size_t(pulled))
    m_lentRows.valid = false;
  if (m_lentRows.valid) {
    const int count = m_obj.GetRowCount();
    for (int i = count - pulled; i < count; ++i) {
      std::unique_ptr<CBasicObj> copy = m_obj.GetRow(i)->Clone();
      // The copy keeps the place the row had in the lender, where it may go back.
      const CRect& place = places[size_t(i - (count - pulled))];
      copy->SetRectDirect(place.left, place.top, place.right, place.bottom);
      m_lentRows.copies.emplace_back(static_cast<CTextRow*>(copy.release()));
    }
  }
  return pulled;
}

void CReflowPass::FlushPending() {
  if (m_segment == nullptr || m_source == nullptr || PendingBytes() == 0) {
    m_pendingFrom = m_consumed;
    return;
  }
  const std::string& text = m_source->GetSenText();
  m_segment->SetSenText(m_segment->GetSenText() + text.substr(m_pendingFrom, PendingBytes()));
  m_pendingFrom = m_consumed;
}

void CReflowPass::TrimConsumed() {
  FlushPending();
  if (m_source != nullptr && m_consumed > 0) m_source->SetSenText(m_source->GetSenText().substr(m_consumed));
  m_consumed = m_pendingFrom = 0;
}

void CReflowPass::TakeSourceFormat() {
  SenAttrib format = m_source->GetCharFormat();
  format.m_pFollowObj = m_segment->GetInlineObject();
  m_segment->SetCharFormat(format);
  m_segment->SetSingleByteFlag(m_source->GetSingleByteFlag());
}

void CReflowPass::UseSegment(CSentence* segment) {
  m_segment = segment;
  m_filledWidth = 0;
  m_segmentCapacity = CapacityOf(*segment);
}

int CReflowPass::ArrangedBottom(const CTextRow& row) const {
  int lineSpace = row.GetParaFormat().m_nLineSpace;
  if (Chained() && row.GetTop() == m_obj.TextBox().m_nTopMargin) lineSpace = 0;
  return row.GetTop() + lineSpace + row.GetMaxRunHeight();
}

bool CReflowPass::StartFirstRow() {
  CTextRow* first = m_obj.LaidRows()[size_t(m_start)].get();
  const int left = LeftMargin();
  const int top = m_obj.TextBox().m_nTopMargin;
  auto working = std::make_unique<CTextRow>(m_view, &m_obj,
                                            CRect(left, top, left + TextWidth(), top + CTextObj::kStartRowHeight));
  working->SetParaFormat(first->GetParaFormat());
  // Only a paragraph's first row is indented: the very first row of a free
  // text or of the body text, or a row that opens with the paragraph mark.
  const CSentence* firstRun = first->GetSentence(0);
  int indent = 0;
  if (IsMarkRun(firstRun) || (m_obj.m_nChainId <= 0 && m_start == 0))
    indent = CTextLayout(m_obj).FirstLineIndent(first->GetParaFormat(), firstRun);
  working->AppendRun(MakeSegment(working.get(), indent, TextWidth(), CTextObj::kStartRowHeight));
  m_workingRow = working.get();
  m_obj.InsertRowAt(m_start, std::move(working));
  CTextLayout(m_obj).PlaceRow(m_view, m_start, m_workingRow);
  if (m_workingRow->GetRunCount() == 0) {
    m_obj.RemoveRowAt(m_start, true);
    return false;
  }
  UseSegment(m_workingRow->GetSentence(0));
  m_oldIndex = m_start + 1;
  return true;
}

bool CReflowPass::StartNewRow(int indent, int segmentHeight) {
  const int left = LeftMargin();
  auto row = std::make_unique<CTextRow>(m_view, &m_obj,
                                        CRect(left, 0, left + TextWidth(), CTextObj::kStartRowHeight));
  row->SetParaFormat(m_oldRow->GetParaFormat());
  row->AppendRun(MakeSegment(row.get(), indent, TextWidth(), segmentHeight));
  if (!CTextLayout(m_obj).PlaceRow(m_view, m_oldIndex, row.get()) && Chained()) {
    Overflow(m_oldIndex);
    return false;
  }
  m_workingRow = row.get();
  m_obj.InsertRowAt(m_oldIndex, std::move(row));
  ++m_oldIndex;
  UseSegment(m_workingRow->GetSentence(0));
  m_rowIsFresh = true;
  return true;
}

void CReflowPass::Overflow(int rowIndex) {
  TrimConsumed();
  CTextLayout(m_obj).Overflow(m_view, rowIndex, m_start, m_flowOn, &m_lentRows);
}

bool CReflowPass::OpenSegmentForSource() {
  if (SegmentIsEmpty()) return true;
  // The paragraph mark takes the format of the text that follows it.
  if (m_segment->IsOnlyParagraphMark() && !m_source->IsParagraphMark() && m_source->GetInlineObject() == nullptr) {
    TakeSourceFormat();
    return true;
  }
  if (SameRunFormat(*m_segment, *m_source)) return true;
  const int used = int(m_filledWidth / 10);
  if (used < m_segment->GetRect().Width()) {
    // The rest of the segment becomes a segment of its own for the new format.
    const CRect whole = m_segment->GetRect();
    m_segment->SetRectDirect(whole.left, whole.top, whole.left + used, whole.bottom);
    auto rest = MakeSegment(m_workingRow, whole.left + used, whole.right, m_workingRow->GetRect().Height());
    CSentence* made = rest.get();
    m_workingRow->InsertRunAt(m_workingRow->FindSentenceIndex(m_segment) + 1, std::move(rest));
    m_segment = made;
    m_filledWidth = 0;
    return true;
  }
  CSentence* next = m_workingRow->NextRun(m_segment);
  if (next != nullptr) {
    m_segment = next;
    m_filledWidth = 0;
    return true;
  }
  // The row is full.
  m_workingRow->LayoutRuns(m_view, false);
  return StartNewRow(0, 0);
}

bool CReflowPass::BreakRow(bool paragraphStarts) {
  TrimConsumed();
  if (CTextLayout(m_obj).ApplyLineBreakRules(m_view, m_oldIndex - 1)) {
    // Text moved to the front of the old row: it is taken again from there.
    m_source = m_oldRow->GetSentence(0);
  } else {
    m_workingRow->LayoutRuns(m_view, false);
  }
  const int indent = paragraphStarts ? CTextLayout(m_obj).FirstLineIndent(m_oldRow->GetParaFormat(), m_source) : 0;
  if (!StartNewRow(indent, 0)) return false;
  TakeSourceFormat();
  m_segmentCapacity = CapacityOf(*m_segment);
  m_meter.Prepare(m_view, *m_source);
  return true;
}

bool CReflowPass::PlaceSourceCells() {
  while (m_consumed < m_source->GetSenText().size()) {
    const std::string& text = m_source->GetSenText();
    const int cellWidth = m_meter.Width(text, m_consumed);
    m_filledWidth += cellWidth;
    if (m_filledWidth > m_segmentCapacity) {
      if (SegmentIsEmpty() && m_segment->GetRect().Width() >= TextWidth()) {
        // Nothing fits even in a whole empty line: the cell stands alone.
        m_consumed += 2;
        m_rowIsFresh = false;
        continue;
      }
      FlushPending();
      CSentence* next = m_workingRow->NextRun(m_segment);
      if (SegmentIsEmpty()) {
        // The space goes to the run before, as everywhere a segment
        // goes, so that the line keeps its right edge for justification.
        CSentence* before = m_workingRow->PrevRun(m_segment);
        if (before != nullptr && before->GetRight() == m_segment->GetLeft()) {
          const CRect widened = before->GetRect();
          before->SetRectDirect(widened.left, widened.top, m_segment->GetRight(), widened.bottom);
        }
        m_workingRow->RemoveRun(m_segment, true);
      }
      if (next != nullptr) {
        // The test repeats with this cell in the next segment.
        UseSegment(next);
        TakeSourceFormat();
        continue;
      }
      if (!BreakRow(false)) return false;
      continue;
    }
    // A control character (the paragraph mark) ends the row, unless nothing
    // has been placed in it yet.
    if (cellWidth == 0 && !m_rowIsFresh) {
      const bool isMark = text[m_consumed] == '\r';
      if (!BreakRow(isMark)) return false;
      continue;
    }
    m_consumed += 2;
    m_rowIsFresh = false;
  }
  FlushPending();
  return true;
}

bool CReflowPass::NextTextMayJoinLastRow(const CTextRow& nextFirst) {
  const CSentence* head = nextFirst.GetSentence(0);
  if (head == nullptr || head->GetSenText().empty() || head->IsParagraphMark() || m_workingRow->IsClipped())
    return false;
  // Space left in the row for the next link's first character.
  if (m_workingRow->NextRun(m_segment) != nullptr) return true;
  CCellMeter headMeter;
  headMeter.Prepare(m_view, *head);
  if (m_segmentCapacity - m_filledWidth >= headMeter.Width(head->GetSenText(), 0)) return true;
  // A full row still gives text to the next link when a line-break rule
  // would move it there, as it would in a layout of the whole text.
  const CSentence* tail = nullptr;
  for (int i = m_workingRow->GetRunCount() - 1; i >= 0 && tail == nullptr; --i) {
    const CSentence* run = m_workingRow->GetSentence(i);
    if (run->GetSenLength() >= 2) tail = run;
  }
  return tail != nullptr && CTextLayout::LineBreakRulesMayMove(*tail, *head);
}

void CReflowPass::PullBackAtLinkEnd() {
  // The text that follows may start links further on: an empty link passes
  // rows on from its own next link.
  const CTextObj* follower = CTextLayout::Of(m_obj).GetNextLink();
  while (follower != nullptr && follower->GetRowCount() == 0) follower = CTextLayout::Of(*follower).GetNextLink();
  if (follower == nullptr) return;
  FlushPending();
  // Pull back rows that now fit: a row whose tallest run fits into what the
  // object's height leaves below the last row may belong here. A row that
  // does not stay goes back as it was (CLentRows). Where the band has no
  // room for a new row's starting height, none could be placed: then only
  // text that joins the last row can come back.
  const int lastBottom = ArrangedBottom(*m_workingRow);
  if (CTextLayout::Of(m_obj).GetBandBottom() - lastBottom >= CTextObj::kStartRowHeight &&
      Pull(m_obj.m_rect.Height() - lastBottom) > 0)
    return;
  // Otherwise the first row that follows comes back when its text may join
  // the last row, by filling its room or by a line-break rule.
  const CTextRow* nextFirst = follower->GetFirstRow();
  if (NextTextMayJoinLastRow(*nextFirst)) Pull(std::max(1, nextFirst->GetMaxRunHeight()));
}

void CReflowPass::SplitLongRow(int index) {
  CTextRow* row = m_obj.GetRow(index);
  if (row == nullptr || row->GetRunCount() <= 2 * kRunsPerOldRow) return;
  std::vector<std::unique_ptr<CSentence>> runs = row->TakeRunsFrom(kRunsPerOldRow);
  std::vector<std::unique_ptr<CTextRow>> pieces;
  pieces.reserve(runs.size() / kRunsPerOldRow + 1);
  for (size_t i = 0; i < runs.size(); ++i) {
    if (i % kRunsPerOldRow == 0) {
      pieces.push_back(std::make_unique<CTextRow>(m_view, &m_obj, row->GetRect()));
      pieces.back()->SetParaFormat(row->GetParaFormat());
    }
    pieces.back()->AppendRun(std::move(runs[i]));
  }
  auto& rows = m_obj.LaidRows();
  rows.insert(rows.begin() + index + 1, std::make_move_iterator(pieces.begin()), std::make_move_iterator(pieces.end()));
  m_obj.NoteTextChanged();
}

bool CReflowPass::Run() {
  if (!StartFirstRow()) {
    SetLayoutComplete(true);
    return false;
  }
  auto& rows = m_obj.LaidRows();
  // The row count grows while rows are pulled in.
  while (m_oldIndex < int(rows.size())) {
    SplitLongRow(m_oldIndex);
    m_oldRow = rows[size_t(m_oldIndex)].get();
    while (m_oldRow->GetRunCount() > 0) {
      m_source = m_oldRow->GetSentence(0);
      m_consumed = m_pendingFrom = 0;
      if (m_source->GetSenText().empty()) {
        m_oldRow->RemoveRunAt(0, true);
        continue;
      }
      if (!OpenSegmentForSource()) return false;
      TakeSourceFormat();
      m_segmentCapacity = CapacityOf(*m_segment);
      m_meter.Prepare(m_view, *m_source);
      if (!PlaceSourceCells()) return false;
      // An embedded object follows its text into the segment.
      if (m_source->GetInlineObject() != nullptr) m_segment->SetInlineObject(m_source->TakeInlineObject());
      m_oldRow->RemoveRunAt(0, true);
      m_source = nullptr;
    }
    const bool wasLast = m_oldIndex == int(rows.size()) - 1;
    m_obj.RemoveRowAt(m_oldIndex, true);
    if (wasLast && Chained()) PullBackAtLinkEnd();
  }
  // The last row, then every row from the start, get their final arrangement.
  m_workingRow->LayoutRuns(m_view, false);
  m_obj.ArrangeRows(m_view, true, m_start + 1);
  return true;
}

// ---- CTextLayout ----

int CTextLayout::FirstLineIndent(const RowAttrib& format, const CSentence* firstRun) const {
  if (Text().IsTableCell() || format.m_nAlignment == kAlignCentre || format.m_nAlignment == kAlignRight) return 0;
  // Positive: that many character widths; negative: that length (0.1 mm).
  const int value = format.m_nFirstIndent;
  if (value == 0) return 0;
  const SenAttrib& font = firstRun != nullptr ? firstRun->Format() : Text().TypingFormat();
  // 64-bit: an indent from a damaged file must not overflow.
  long long indent =
      value > 0 ? static_cast<long long>(CRunLayout::GetFontHeight(font) / 10) * value : -static_cast<long long>(value);
  const int charWidth = CRunLayout::GetCellWidth(font);
  indent = std::min<long long>(indent, Text().GetTextWidth() - charWidth);
  return int(std::max<long long>(0, indent));
}

void CTextLayout::Reflow(CViewServices* view, int startRow, bool flowOn) {
  ReflowRows(view, startRow, flowOn, PreviousLinkEnd::kRedo);
}

void CTextLayout::ReflowRows(CViewServices* view, int startRow, bool flowOn, PreviousLinkEnd previousEnd) {
  CChainFlowScope flow(Text().GetWorkForm(), &Text(), view);
  // The row before the first changed one is redone too, so that it can take
  // text back.
  const int start = std::max(0, startRow > 0 ? startRow - 1 : 0);
  // Before a link's first row that is the previous link's last row, redone
  // once this link's first row is laid out. A dirty link has not been laid
  // out since the previous link gave it its text, so that link's last row
  // already saw what follows it.
  const bool redoPreviousEnd =
      start == 0 && previousEnd == PreviousLinkEnd::kRedo && Text().IsChained() && !Text().IsDirty();
  LayOutRows(view, start, flowOn, flow);
  if (redoPreviousEnd) RedoPreviousLinkEnd(view);
}

void CTextLayout::LayOutRows(CViewServices* view, int start, bool flowOn, CChainFlowScope& flow) {
  SetLayoutComplete(false);
  int caretIndex = -1;
  int anchorIndex = -1;
  const bool keepPositions = Text().IsActive() && !Text().IsChained();
  if (keepPositions) {
    caretIndex = Text().PosToIndex(Text().CaretPos());
    if (!Text().Edit().anchor.IsNone()) anchorIndex = Text().PosToIndex(Text().Edit().anchor);
  }
  if (Text().LaidRows().empty()) {
    if (!Text().IsChained()) {
      Text().m_bDirty = true;
      SetLayoutComplete(true);
      return;
    }
    Text().m_bDirty = false;
    Text().PullRowsFromNextColumn(view, Text().m_rect.Height() - Text().TextBox().m_nTopMargin);
    flow.RequestRemoveEmptyPages();
  }
  if (start >= Text().GetRowCount()) {
    SetLayoutComplete(true);
    return;
  }
  CReflowPass pass(Text(), view, start, flowOn);
  if (!pass.Run()) return;
  if (Text().IsChained() && Text().GetRowCount() > 1 && Text().LaidRows().back()->GetBottom() > GetBandBottom()) {
    Overflow(view, Text().GetRowCount() - 1, start, flowOn, &pass.LentRows());
    return;
  }
  FinishReflow(view, caretIndex, anchorIndex);
  if (Text().IsChained()) flow.RequestRemoveEmptyPages();
}

void CTextLayout::RedoPreviousLinkEnd(CViewServices* view) {
  CTextObj* previous = GetPrevLink();
  if (previous == nullptr || previous->IsDirty() || previous->GetRowCount() == 0) return;
  // The walk back ends there, so that a chain of one-row links never nests
  // one reflow per link.
  CTextLayout(*previous).ReflowRows(view, previous->GetRowCount() - 1, false, PreviousLinkEnd::kKeep);
}

void CTextLayout::FinishReflow(CViewServices* view, int caretIndex, int anchorIndex) {
  Text().InvalidateSelf(view);
  DeleteEmptyRows();
  if (caretIndex >= 0) Text().CaretPos() = Text().IndexToPos(caretIndex);
  if (anchorIndex >= 0) Text().EditState().anchor = Text().IndexToPos(anchorIndex);
  SetLayoutComplete(true);
  Text().m_bDirty = false;
}

void CTextLayout::Overflow(CViewServices* view, int rowIndex, int start, bool flowOn, CLentRows* lent) {
  CChainFlowScope flow(Text().GetWorkForm(), &Text(), view);
  Text().m_bDirty = false;
  int firstPushed = rowIndex;
  // A row before it that passes the band goes too.
  if (Text().GetRowCount() > 1 && firstPushed > 1 && firstPushed - 1 < Text().GetRowCount() &&
      Text().LaidRows()[size_t(firstPushed - 1)]->GetBottom() > GetBandBottom())
    --firstPushed;
  // The first row always stays.
  firstPushed = std::max(firstPushed, 1);
  // Rows without runs carry nothing; the next link must not start with one
  // (the row before would then not count as justified until that link is laid out).
  for (int i = Text().GetRowCount() - 1; i >= firstPushed; --i) {
    if (Text().LaidRows()[size_t(i)]->GetRunCount() == 0) Text().RemoveRowAt(i, true);
  }
  std::vector<const CTextRow*> pushed;
  for (int i = firstPushed; i < Text().GetRowCount(); ++i) pushed.push_back(Text().LaidRows()[size_t(i)].get());
  if (lent != nullptr && !pushed.empty() && lent->lender == GetNextLink() && lent->SameTextAs(pushed)) {
    // What came back from the next link goes back as it was laid out there:
    // that link's layout of the same text stands.
    while (Text().GetRowCount() > firstPushed) Text().RemoveRowAt(Text().GetRowCount() - 1, true);
    CTextObj* next = lent->lender;
    auto& rows = next->LaidRows();
    for (auto& copy : lent->copies) copy->SetParent(next);
    next->NoteTextChanged();
    rows.insert(rows.begin(), std::make_move_iterator(lent->copies.begin()),
                std::make_move_iterator(lent->copies.end()));
    lent->copies.clear();
    next->SetDirty(lent->lenderWasDirty);
  } else if (firstPushed < Text().GetRowCount()) {
    PushRowsToNextColumn(view, firstPushed);
    if (CTextObj* next = GetNextLink()) {
      // Laid out at once when asked or on screen, else when it is shown.
      next->SetDirty(true);
      if (flowOn || Of(*next).IsPageVisible(view)) flow.ScheduleReflow(next);
    }
  }
  Text().ArrangeRows(view, true, start + 1);
  DeleteEmptyRows();
  SetLayoutComplete(true);
  Text().InvalidateSelf(view);
}

void CTextLayout::ArrangeRows(CViewServices* view, bool recomputeWidths, int startRow) {
  const size_t before = Text().LaidRows().size();
  DeleteEmptyRows();
  const int from = Text().LaidRows().size() != before ? 0 : std::max(0, startRow - 1);
  const int width = Text().m_rect.Width();
  for (int i = from; i < Text().GetRowCount(); ++i) {
    CTextRow* row = Text().LaidRows()[size_t(i)].get();
    row->LayoutRuns(view, recomputeWidths);
    const CRect r = row->GetRect();
    int left = Text().TextBox().m_nLeftMargin;
    if (row->GetAlignment() == kAlignCentre) left = (width - r.Width()) / 2;
    if (row->GetAlignment() == kAlignRight) left = width - Text().TextBox().m_nRightMargin - r.Width();
    row->SetRectDirect(left, r.top, left + r.Width(), r.bottom);
  }
}

void CTextLayout::DeleteEmptyRows() {
  for (size_t i = Text().LaidRows().size(); i-- > 0;) {
    if (Text().LaidRows()[i]->GetRunCount() == 0) Text().RemoveRowAt(int(i), true);
  }
}

void CTextLayout::PushRowsToNextColumn(CViewServices* view, int rowIndex) {
  CTablePage* page = Text().GetPage();
  if (page == nullptr || page->GetWorkForm() == nullptr || !Text().IsChained()) return;
  std::vector<std::unique_ptr<CBasicObj>> rowsLastFirst;
  rowsLastFirst.reserve(size_t(std::max(0, Text().GetRowCount() - rowIndex)));
  while (Text().GetRowCount() > rowIndex) {
    std::unique_ptr<CTextRow> row = std::move(Text().LaidRows().back());
    Text().LaidRows().pop_back();
    Text().NoteTextChanged();
    if (Text().m_pCurrentRow == row.get()) Text().m_pCurrentRow = nullptr;
    row->SetParent(nullptr);
    rowsLastFirst.push_back(std::move(row));
  }
  page->FlowIntoColumn(view, Text().m_nChainId + 1, std::move(rowsLastFirst));
}

int CTextLayout::PullRowsFromNextColumn(CViewServices* view, int freeHeight, std::vector<CRect>* takenPlaces) {
  if (!Text().IsChained()) return 0;
  CTextObj* next = GetNextLink();
  return next != nullptr ? CTextLayout(*next).PullRowsToPrevious(view, freeHeight, takenPlaces) : 0;
}

int CTextLayout::PullRowsToPrevious(CViewServices* view, int freeHeight, std::vector<CRect>* takenPlaces) {
  CTextObj* previous = GetPrevLink();
  if (previous == nullptr) return 0;
  if (Text().LaidRows().empty()) Text().PullRowsFromNextColumn(view, freeHeight);
  int pulled = 0;
  bool blocked = false;
  while (!Text().LaidRows().empty()) {
    CTextRow* row = Text().LaidRows().front().get();
    // A row whose tallest run fits may belong to the previous link; its
    // reflow places it, or gives it back.
    const int height = row->GetMaxRunHeight(view);
    if (height > freeHeight) {
      blocked = true;
      break;
    }
    if (takenPlaces != nullptr) takenPlaces->push_back(row->GetRect());
    std::unique_ptr<CTextRow> taken = std::move(Text().LaidRows().front());
    Text().LaidRows().erase(Text().LaidRows().begin());
    Text().NoteTextChanged();
    if (Text().m_pCurrentRow == taken.get()) Text().m_pCurrentRow = nullptr;
    previous->AppendRow(std::move(taken));
    Text().m_bDirty = true;
    freeHeight -= height;
    ++pulled;
    if (Text().LaidRows().empty()) {
      Text().PullRowsFromNextColumn(view, freeHeight);
      if (Text().LaidRows().empty()) break;
    }
  }
  if (!blocked) Text().InvalidateSelf(view);
  return pulled;
}

// Held within int: a stored rectangle may span more than int can hold.
int CTextLayout::GetBandBottom() const {
  const CTextObj& text = Text();
  const int64_t bottom = int64_t(text.m_rect.bottom) - text.m_rect.top - text.TextBox().m_nTopMargin;
  return int(std::clamp<int64_t>(bottom, INT32_MIN, INT32_MAX));
}

CTextObj* CTextLayout::GetNextLink() const {
  if (Text().m_nChainId < 0) return nullptr;
  const CWorkForm* form = Text().GetWorkForm();
  if (form == nullptr) return nullptr;
  return DynamicDowncast<CTextObj>(form->GetColumnById(Text().m_nChainId + 1));
}

CTextObj* CTextLayout::GetPrevLink() const {
  if (Text().m_nChainId <= 0) return nullptr;
  const CWorkForm* form = Text().GetWorkForm();
  if (form == nullptr) return nullptr;
  return DynamicDowncast<CTextObj>(form->GetColumnById(Text().m_nChainId - 1));
}

bool CTextLayout::IsPageVisible(CViewServices* view) const {
  if (view == nullptr || !view->HasWindow()) return false;
  const CTablePage* page = Text().GetPage();
  const CWorkForm* form = Text().GetWorkForm();
  if (page == nullptr || form == nullptr) return false;
  const CSize paper = form->GetPageSize();
  CRect px = view->RectToPixels(CRect(0, 0, paper.cx, paper.cy));
  px = view->PageToLayoutRect(px, page);
  CRect visible;
  return visible.IntersectRect(view->LayoutToClientRect(px), view->GetClientRect()) != 0;
}
