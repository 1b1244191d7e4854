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
#include "text/LentRows.h"
#include "text/RunCompare.h"
#include "text/RunLayout.h"
#include "text/SentenceRunData.h"
#include "text/TextObj.h"
#include "text/TextSwitches.h"

namespace {

// Links that overflowed while an outer reflow ran are laid out when the
// outermost one ends, so that a long chain never nests one reflow per link.
struct CChainFlow {
  int depth = 0;
  std::vector<CTextObj*> pending;
  CWorkForm* removeEmptyIn = nullptr;
  const CTextObj* outermost = nullptr;
  CViewServices* view = nullptr;
};

CChainFlow& Flow() {
  static CChainFlow flow;
  return flow;
}

class CFlowScope {
 public:
  CFlowScope(CTextObj* obj, CViewServices* view) {
    CChainFlow& f = Flow();
    if (f.depth++ == 0) {
      f.outermost = obj;
      f.view = view;
    }
  }
  ~CFlowScope() {
    CChainFlow& f = Flow();
    if (f.depth > 1) {
      --f.depth;
      return;
    }
    try {
      while (!f.pending.empty()) {
        CTextObj* next = f.pending.front();
        f.pending.erase(f.pending.begin());
        next->Reflow(f.view, 0, false);
      }
    } catch (...) {
      // Out of memory mid-chain: the links not laid out stay dirty and are
      // laid out when shown.
      for (CTextObj* obj : f.pending) obj->SetDirty(true);
    }
    CWorkForm* form = f.removeEmptyIn;
    const CTextObj* keep = f.outermost;
    CViewServices* view = f.view;
    f = CChainFlow();
    // The page of the object the caller reflowed stays: the caller still holds it.
    if (form != nullptr) form->RemoveEmptyPages(view, keep);
  }
  CFlowScope(const CFlowScope&) = delete;
  CFlowScope& operator=(const CFlowScope&) = delete;
};

void RequestRemoveEmptyPages(CWorkForm* form) {
  if (form != nullptr) Flow().removeEmptyIn = form;
}

void ScheduleReflow(CTextObj* obj) {
  auto& pending = Flow().pending;
  if (std::find(pending.begin(), pending.end(), obj) == pending.end()) pending.push_back(obj);
}

// A placeholder run describing free space of a row.
std::unique_ptr<CSentence> MakeSegment(CTextRow* row, int left, int right, int height) {
  return std::make_unique<CSentence>(nullptr, row, CRect(left, 0, right, height));
}

bool IsMarkRun(const CSentence* run) { return run != nullptr && run->IsParagraphMark(); }

}  // namespace

// One pass of Reflow over the rows from a start row to the end.
class CReflowPass {
 public:
  CReflowPass(CTextObj& obj, CViewServices* view, int start, bool flowOn)
      : m_obj(obj), m_view(view), m_start(start), m_flowOn(flowOn) {}

  // False when the pass ended in an overflow (already handled).
  bool Run();
  CLentRows& Lent() { return m_lent; }

  // Runs are taken from the front of an old row; a row holding very many
  // (a pasted or imported text) is cut into rows of a few runs first, so
  // that taking them stays linear. Row boundaries are not paragraph
  // boundaries, so the layout is the same.
  static constexpr int kRunsPerOldRow = 32;

 private:
  int TextWidth() const { return m_obj.GetTextWidth(); }
  int LeftMargin() const { return m_obj.m_textBox.m_nLeftMargin; }
  bool Chained() const { return m_obj.IsChained() != 0; }
  // Cells of P waiting to be appended to T.
  size_t Pending() const { return m_pos - m_runStart; }
  bool TEmpty() const { return m_pT->GetSenText().empty() && Pending() == 0; }
  void Flush();
  // Erases the consumed front of P, so the old row holds exactly what is left.
  void MaterializeP();
  void TakeFormatOfP();
  // A new working row at index m_h with one segment; false on overflow.
  bool StartNewRow(int indent, int segmentHeight);
  void Overflow(int rowIndex);
  int ArrangedBottom(const CTextRow& row) const;
  void TryTakeBackIntoLastRow();
  void SplitLongRow(int index);
  // Pulls rows from the next link and keeps copies of what came.
  int Pull(int freeHeight);

  CTextObj& m_obj;
  CViewServices* m_view;
  int m_start;
  bool m_flowOn;
  int m_h = 0;
  CTextRow* m_pW = nullptr;       // the working row
  CTextRow* m_pOld = nullptr;     // the old row being consumed
  CSentence* m_pT = nullptr;      // the current segment
  CSentence* m_pP = nullptr;      // the run being consumed
  long long m_acc = 0;            // 0.01 mm placed in T
  long long m_cap = 0;
  bool m_fresh = true;
  size_t m_pos = 0;       // consumed bytes of P
  size_t m_runStart = 0;  // where P's cells for T begin
  CCellMeter m_meter;
  CLentRows m_lent;
};

int CReflowPass::Pull(int freeHeight) {
  CTextObj* next = m_obj.GetNextLink();
  if (next == nullptr) return 0;
  const int had = next->GetRowCount();
  const bool wasDirty = next->IsDirty();
  const int pulled = m_obj.PullRowsFromNextColumn(m_view, freeHeight);
  if (pulled == 0) return 0;
  if (m_lent.lender == nullptr) {
    m_lent.lender = next;
    m_lent.lenderWasDirty = wasDirty;
  }
  // Rows that reached the next link from the one after it cannot be put back.
  if (m_lent.lender != next || had - pulled != next->GetRowCount()) m_lent.valid = false;
  if (m_lent.valid) {
    const int count = m_obj.GetRowCount();
    for (int i = count - pulled; i < count; ++i) {
      std::unique_ptr<CBasicObj> copy = m_obj.GetRow(i)->Clone();
      m_lent.copies.emplace_back(static_cast<CTextRow*>(copy.release()));
    }
  }
  return pulled;
}

void CReflowPass::Flush() {
  if (m_pT == nullptr || m_pP == nullptr || Pending() == 0) {
    m_runStart = m_pos;
    return;
  }
  const std::string& p = m_pP->GetSenText();
  m_pT->SetSenText(m_pT->GetSenText() + p.substr(m_runStart, Pending()));
  m_runStart = m_pos;
}

void CReflowPass::MaterializeP() {
  Flush();
  if (m_pP != nullptr && m_pos > 0) m_pP->SetSenText(m_pP->GetSenText().substr(m_pos));
  m_pos = m_runStart = 0;
}

void CReflowPass::TakeFormatOfP() {
  SenAttrib format = m_pP->GetCharFormat();
  format.m_pFollowObj = m_pT->GetInlineObject();
  m_pT->SetCharFormat(format);
  m_pT->SetSingleByteFlag(m_pP->GetSingleByteFlag());
}

int CReflowPass::ArrangedBottom(const CTextRow& row) const {
  int L = row.GetParaFormat().m_nLineSpace;
  if (Chained() && row.GetTop() == m_obj.m_textBox.m_nTopMargin) L = 0;
  return row.GetTop() + L + row.GetMaxRunHeight();
}

bool CReflowPass::StartNewRow(int indent, int segmentHeight) {
  const int left = LeftMargin();
  auto row = std::make_unique<CTextRow>(m_view, &m_obj,
                                        CRect(left, 0, left + TextWidth(), CTextObj::kStartRowHeight));
  row->SetParaFormat(m_pOld->GetParaFormat());
  row->AppendRun(MakeSegment(row.get(), indent, TextWidth(), segmentHeight));
  if (!m_obj.PlaceRow(m_view, m_h, row.get()) && Chained()) {
    Overflow(m_h);
    return false;
  }
  m_pW = row.get();
  m_obj.InsertRowAt(m_h, std::move(row));
  ++m_h;
  m_pT = m_pW->GetSentence(0);
  m_acc = 0;
  m_cap = static_cast<long long>(m_pT->GetRect().Width()) * 10;
  m_fresh = true;
  return true;
}

void CReflowPass::Overflow(int rowIndex) {
  MaterializeP();
  m_obj.Overflow(m_view, rowIndex, m_start, m_flowOn, &m_lent);
}

void CReflowPass::TryTakeBackIntoLastRow() {
  CTextObj* next = m_obj.GetNextLink();
  if (next == nullptr || next->GetRowCount() == 0) return;
  const CSentence* head = next->GetFirstRow()->GetSentence(0);
  if (head == nullptr || head->GetSenText().empty() || head->IsParagraphMark() || m_pW->IsClipped()) return;
  Flush();
  // The room is what the current segment's fill leaves of the line, against
  // the width of the character that would come back. Measured as the fill
  // measures, it agrees with the fill: a character that cannot come back
  // never makes rows go back and forth, and a justified row (whose runs reach
  // the line's end once arranged) takes text back too.
  if (m_pT == nullptr || m_pT->GetRight() < TextWidth()) return;
  CCellMeter headMeter;
  headMeter.Prepare(m_view, *head);
  const int c = headMeter.Width(head->GetSenText(), 0);
  if (m_cap - m_acc < c) return;
  Pull(CTextObj::kStartRowHeight);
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
  auto& rows = m_obj.m_rows;
  rows.insert(rows.begin() + index + 1, std::make_move_iterator(pieces.begin()), std::make_move_iterator(pieces.end()));
}

bool CReflowPass::Run() {
  auto& rows = m_obj.m_rows;
  CTextRow* first = rows[size_t(m_start)].get();
  const int left = LeftMargin();
  const int top = m_obj.m_textBox.m_nTopMargin;
  auto working = std::make_unique<CTextRow>(m_view, &m_obj,
                                            CRect(left, top, left + TextWidth(), top + CTextObj::kStartRowHeight));
  working->SetParaFormat(first->GetParaFormat());
  const CSentence* firstRun = first->GetSentence(0);
  int indent = 0;
  if (IsMarkRun(firstRun) || (m_obj.m_nChainId <= 0 && m_start == 0))
    indent = m_obj.FirstLineIndent(first->GetParaFormat(), firstRun);
  working->AppendRun(MakeSegment(working.get(), indent, TextWidth(), CTextObj::kStartRowHeight));
  m_pW = working.get();
  m_obj.InsertRowAt(m_start, std::move(working));
  m_obj.PlaceRow(m_view, m_start, m_pW);
  if (m_pW->GetRunCount() == 0) {
    m_obj.RemoveRowAt(m_start, true);
    SetLayoutComplete(true);
    return false;
  }
  m_pT = m_pW->GetSentence(0);
  m_cap = static_cast<long long>(m_pT->GetRect().Width()) * 10;
  m_h = m_start + 1;

  while (m_h < int(rows.size())) {
    SplitLongRow(m_h);
    m_pOld = rows[size_t(m_h)].get();
    while (m_pOld->GetRunCount() > 0) {
      m_pP = m_pOld->GetSentence(0);
      m_pos = m_runStart = 0;
      if (m_pP->GetSenText().empty()) {
        m_pOld->RemoveRunAt(0, true);
        continue;
      }
      // a. a change of format starts a new segment
      if (!TEmpty()) {
        if (m_pT->IsOnlyParagraphMark() && !m_pP->IsParagraphMark() && m_pP->GetInlineObject() == nullptr) {
          TakeFormatOfP();
        } else if (!SameRunFormat(*m_pT, *m_pP)) {
          const int used = int(m_acc / 10);
          if (used < m_pT->GetRect().Width()) {
            const CRect t = m_pT->GetRect();
            m_pT->SetRectDirect(t.left, t.top, t.left + used, t.bottom);
            auto segment = MakeSegment(m_pW, t.left + used, t.right, m_pW->GetRect().Height());
            CSentence* made = segment.get();
            m_pW->InsertRunAt(m_pW->FindSentenceIndex(m_pT) + 1, std::move(segment));
            m_pT = made;
            m_acc = 0;
          } else {
            m_pT = m_pW->NextRun(m_pT);
            if (m_pT == nullptr) {
              m_pW->LayoutRuns(m_view, false);
              if (!StartNewRow(0, 0)) return false;
            } else {
              m_acc = 0;
            }
          }
        }
      }
      // b.
      TakeFormatOfP();
      m_cap = static_cast<long long>(m_pT->GetRect().Width()) * 10;
      m_meter.Prepare(m_view, *m_pP);
      // c. cell by cell
      while (m_pos < m_pP->GetSenText().size()) {
        const std::string& text = m_pP->GetSenText();
        const int w = m_meter.Width(text, m_pos);
        m_acc += w;
        if (m_acc > m_cap) {
          if (TEmpty() && m_pT->GetRect().Width() >= TextWidth()) {
            // Nothing fits even in a whole empty line: the cell stands alone.
            m_pos += 2;
            m_fresh = false;
            continue;
          }
          Flush();
          CSentence* next = m_pW->NextRun(m_pT);
          if (TEmpty()) {
            // The space goes to the run before, as everywhere a segment
            // goes, so that the line keeps its right edge for justification.
            CSentence* before = m_pW->PrevRun(m_pT);
            if (before != nullptr && before->GetRight() == m_pT->GetLeft()) {
              const CRect b = before->GetRect();
              before->SetRectDirect(b.left, b.top, m_pT->GetRight(), b.bottom);
            }
            m_pW->RemoveRun(m_pT, true);
          }
          if (next != nullptr) {
            // The test repeats with this cell in the next segment.
            m_pT = next;
            TakeFormatOfP();
            m_acc = 0;
            m_cap = static_cast<long long>(m_pT->GetRect().Width()) * 10;
            continue;
          }
          MaterializeP();
          const int lineIndex = m_h - 1;
          if (m_obj.ApplyLineBreakRules(m_view, lineIndex)) {
            m_pP = m_pOld->GetSentence(0);
          } else {
            m_pW->LayoutRuns(m_view, false);
          }
          if (!StartNewRow(0, 0)) return false;
          TakeFormatOfP();
          m_cap = static_cast<long long>(m_pT->GetRect().Width()) * 10;
          m_meter.Prepare(m_view, *m_pP);
          continue;
        }
        if (w == 0 && !m_fresh) {
          MaterializeP();
          const bool isMark = text[m_pos] == '\r';
          if (m_obj.ApplyLineBreakRules(m_view, m_h - 1)) {
            m_pP = m_pOld->GetSentence(0);
          } else {
            m_pW->LayoutRuns(m_view, false);
          }
          const int markIndent = isMark ? m_obj.FirstLineIndent(m_pOld->GetParaFormat(), m_pP) : 0;
          if (!StartNewRow(markIndent, 0)) return false;
          TakeFormatOfP();
          m_cap = static_cast<long long>(m_pT->GetRect().Width()) * 10;
          m_meter.Prepare(m_view, *m_pP);
          continue;
        }
        m_pos += 2;
        m_fresh = false;
      }
      Flush();
      // d.
      if (m_pP->GetInlineObject() != nullptr) m_pT->SetInlineObject(m_pP->TakeInlineObject());
      m_pOld->RemoveRunAt(0, true);
      m_pP = nullptr;
    }
    // 5. the old row is used up
    const bool wasLast = m_h == int(rows.size()) - 1;
    m_obj.RemoveRowAt(m_h, true);
    if (wasLast && Chained()) {
      const int freeHeight = m_obj.GetBandBottom() - ArrangedBottom(*m_pW);
      int pulled = 0;
      if (freeHeight > 0) pulled = Pull(freeHeight);
      if (pulled == 0) TryTakeBackIntoLastRow();
    }
  }
  // 6.
  m_pW->LayoutRuns(m_view, false);
  m_obj.ArrangeRows(m_view, true, m_start + 1);
  return true;
}

// ---- CTextObj ----

int CTextObj::FirstLineIndent(const RowAttrib& format, const CSentence* firstRun) const {
  if (IsTableCell() || format.m_nAlignment == kAlignCentre || format.m_nAlignment == kAlignRight) return 0;
  const int n = format.m_nFirstIndent;
  if (n == 0) return 0;
  const SenAttrib& font = firstRun != nullptr ? firstRun->Format() : m_typingFormat;
  // 64-bit: an indent from a damaged file must not overflow.
  long long m = n > 0 ? static_cast<long long>(CRunLayout::GetFontHeight(font) / 10) * n : -static_cast<long long>(n);
  const int charWidth = CRunLayout::GetCellWidth(font);
  m = std::min<long long>(m, GetTextWidth() - charWidth);
  return int(std::max<long long>(0, m));
}

void CTextObj::Reflow(CViewServices* view, int startRow, bool flowOn) {
  CFlowScope scope(this, view);
  int start = std::max(0, startRow > 0 ? startRow - 1 : 0);
  SetLayoutComplete(false);
  int caretIndex = -1;
  int anchorIndex = -1;
  const bool keepPositions = IsActive() && !IsChained();
  if (keepPositions) {
    caretIndex = PosToIndex(m_caret);
    if (!m_anchor.IsNone()) anchorIndex = PosToIndex(m_anchor);
  }
  if (m_rows.empty()) {
    if (!IsChained()) {
      m_bDirty = 1;
      SetLayoutComplete(true);
      return;
    }
    m_bDirty = 0;
    PullRowsFromNextColumn(view, GetBandBottom() - m_textBox.m_nTopMargin);
    RequestRemoveEmptyPages(GetWorkForm());
  }
  if (start >= GetRowCount()) {
    SetLayoutComplete(true);
    return;
  }
  CReflowPass pass(*this, view, start, flowOn);
  if (!pass.Run()) return;
  if (IsChained() && GetRowCount() > 1 && m_rows.back()->GetBottom() > GetBandBottom()) {
    Overflow(view, GetRowCount() - 1, start, flowOn, &pass.Lent());
    return;
  }
  FinishReflow(view, start, caretIndex, anchorIndex);
}

void CTextObj::FinishReflow(CViewServices* view, int, int caretIndex, int anchorIndex) {
  InvalidateSelf(view);
  DeleteEmptyRows();
  if (caretIndex >= 0) m_caret = IndexToPos(caretIndex);
  if (anchorIndex >= 0) m_anchor = IndexToPos(anchorIndex);
  SetLayoutComplete(true);
  if (IsChained()) RequestRemoveEmptyPages(GetWorkForm());
  m_bDirty = 0;
}

void CTextObj::Overflow(CViewServices* view, int rowIndex, int start, bool flowOn, CLentRows* lent) {
  m_bDirty = 0;
  int h = rowIndex;
  if (GetRowCount() > 1 && h > 1 && h - 1 < GetRowCount() && m_rows[size_t(h - 1)]->GetBottom() > GetBandBottom())
    --h;
  h = std::max(h, 1);
  // Rows without runs carry nothing; the next link must not start with one
  // (the row before would then not count as justified until that link is laid out).
  for (int i = GetRowCount() - 1; i >= h; --i) {
    if (m_rows[size_t(i)]->GetRunCount() == 0) RemoveRowAt(i, true);
  }
  std::vector<const CTextRow*> pushed;
  for (int i = h; i < GetRowCount(); ++i) pushed.push_back(m_rows[size_t(i)].get());
  if (lent != nullptr && !pushed.empty() && lent->lender == GetNextLink() && lent->SameTextAs(pushed)) {
    // What came back from the next link goes back unchanged: that link keeps
    // its rows as they were laid out.
    while (GetRowCount() > h) RemoveRowAt(GetRowCount() - 1, true);
    CTextObj* next = lent->lender;
    auto& rows = next->m_rows;
    for (auto& copy : lent->copies) copy->SetParent(next);
    rows.insert(rows.begin(), std::make_move_iterator(lent->copies.begin()), std::make_move_iterator(lent->copies.end()));
    lent->copies.clear();
    next->SetDirty(lent->lenderWasDirty);
  } else if (h < GetRowCount()) {
    PushRowsToNextColumn(view, h);
    if (CTextObj* next = GetNextLink()) {
      if (flowOn || next->IsPageVisible(view)) {
        ScheduleReflow(next);
      } else {
        next->SetDirty(true);
      }
    }
  }
  ArrangeRows(view, true, start + 1);
  DeleteEmptyRows();
  SetLayoutComplete(true);
  InvalidateSelf(view);
}

void CTextObj::ArrangeRows(CViewServices* view, bool recomputeWidths, int startRow) {
  const size_t before = m_rows.size();
  DeleteEmptyRows();
  const int from = m_rows.size() != before ? 0 : std::max(0, startRow - 1);
  const int width = m_rect.Width();
  for (int i = from; i < GetRowCount(); ++i) {
    CTextRow* row = m_rows[size_t(i)].get();
    row->LayoutRuns(view, recomputeWidths);
    const CRect r = row->GetRect();
    int left = m_textBox.m_nLeftMargin;
    if (row->GetAlignment() == kAlignCentre) left = (width - r.Width()) / 2;
    if (row->GetAlignment() == kAlignRight) left = width - m_textBox.m_nRightMargin - r.Width();
    row->SetRectDirect(left, r.top, left + r.Width(), r.bottom);
  }
}

void CTextObj::DeleteEmptyRows() {
  for (size_t i = m_rows.size(); i-- > 0;) {
    if (m_rows[i]->GetRunCount() == 0) RemoveRowAt(int(i), true);
  }
}

void CTextObj::PushRowsToNextColumn(CViewServices* view, int rowIndex) {
  CTablePage* page = GetPage();
  if (page == nullptr || page->GetWorkForm() == nullptr || !IsChained()) return;
  std::vector<std::unique_ptr<CBasicObj>> rowsLastFirst;
  rowsLastFirst.reserve(size_t(std::max(0, GetRowCount() - rowIndex)));
  while (GetRowCount() > rowIndex) {
    std::unique_ptr<CTextRow> row = std::move(m_rows.back());
    m_rows.pop_back();
    if (m_pCurrentRow == row.get()) m_pCurrentRow = nullptr;
    row->SetParent(nullptr);
    rowsLastFirst.push_back(std::move(row));
  }
  page->FlowIntoColumn(view, m_nChainId + 1, std::move(rowsLastFirst));
}

int CTextObj::PullRowsFromNextColumn(CViewServices* view, int freeHeight) {
  if (!IsChained()) return 0;
  CTextObj* next = GetNextLink();
  return next != nullptr ? next->PullRowsToPrevious(view, freeHeight) : 0;
}

int CTextObj::PullRowsToPrevious(CViewServices* view, int freeHeight) {
  CTextObj* previous = GetPrevLink();
  if (previous == nullptr) return 0;
  if (m_rows.empty()) PullRowsFromNextColumn(view, freeHeight);
  int pulled = 0;
  bool blocked = false;
  while (!m_rows.empty()) {
    CTextRow* row = m_rows.front().get();
    // A row comes back only when it will stay: it is placed like a new row
    // (which needs the starting height) and then gets its line spacing.
    const int laid = row->GetParaFormat().m_nLineSpace + row->GetMaxRunHeight(view);
    const int needed = std::max(kStartRowHeight, laid);
    if (needed > freeHeight) {
      blocked = true;
      break;
    }
    std::unique_ptr<CTextRow> taken = std::move(m_rows.front());
    m_rows.erase(m_rows.begin());
    if (m_pCurrentRow == taken.get()) m_pCurrentRow = nullptr;
    previous->AppendRow(std::move(taken));
    m_bDirty = 1;
    freeHeight -= laid;
    ++pulled;
    if (m_rows.empty()) {
      PullRowsFromNextColumn(view, freeHeight);
      if (m_rows.empty()) break;
    }
  }
  if (!blocked) InvalidateSelf(view);
  return pulled;
}

bool CTextObj::IsPageVisible(CViewServices* view) const {
  if (view == nullptr || !view->HasWindow()) return false;
  const CTablePage* page = GetPage();
  const CWorkForm* form = GetWorkForm();
  if (page == nullptr || form == nullptr) return false;
  const CSize paper = form->GetPageSize();
  CRect px = view->RectToPixels(CRect(0, 0, paper.cx, paper.cy));
  px = view->PageToLayoutRect(px, page);
  CRect visible;
  return visible.IntersectRect(view->LayoutToClientRect(px), view->GetClientRect()) != 0;
}
