/*
 * Records the formats in a range of the body text and puts them back on undo or redo. Init turns
 * linear indexes into chain positions, a column id with a position inside that column, and walks
 * columns and rows between the two ends. Execute has the manager record the range for the opposite
 * mode, applies the snapshots, reflows the columns and restores caret and selection. Extents are
 * held as linear indexes because row and column positions do not survive a reflow.
 */
#include "text/TextFormatUndoActions.h"

#include <algorithm>

#include "model/UndoManager.h"
#include "model/ViewServices.h"
#include "text/BodyTextUndoFrame.h"
#include "text/TextObj.h"
#include "text/TextTool.h"
#include "text/TextUndoActions.h"

namespace {
const TextPos kTextStart{0, 0, 0};

// The two ends of a range of indexes, in chain order.
bool OrderedEnds(CViewServices* view, const CTextTool& tool, int start, int end, ChainPos& first, ChainPos& last) {
  // A selection made backwards is accepted: 12 and 5 give 5 as the first end and 12 as the last.
  first = tool.LinearIndexToPos(view, std::min(start, end));
  last = tool.LinearIndexToPos(view, std::max(start, end));
  return !first.IsNone() && !last.IsNone();
}

// Reflows every column from the first id to the last (read again after
// each reflow, which may add columns) and invalidates it.
void ReflowColumns(CViewServices* view, const CTextTool& tool, int firstId, int lastIndex) {
  for (int id = firstId; id <= tool.LinearIndexToPos(view, lastIndex).id; ++id) {
    CTextObj* column = CTextTool::ColumnOf(view, id);
    if (column == nullptr) break;
    column->Reflow(view, 0, false);
    view->InvalidateObject(column, 0);
  }
}
}  // namespace

// ---- CUndoCharFormatAction ----

// Runs side by side in one format make one snapshot: a long selection of
// uniform text records its format once, not once for every run.
void CUndoCharFormatAction::Keep(int start, int end, const SenAttrib& format) {
  // Runs 0 to 5 and 5 to 9 in one format become 0 to 9; a gap or another format starts a new
  // snapshot.
  if (!m_snapshots.empty() && m_snapshots.back().m_nEnd == start && m_snapshots.back().m_format == format) {
    m_snapshots.back().m_nEnd = end;
    return;
  }
  m_snapshots.emplace_back(start, end, format);
}

bool CUndoCharFormatAction::Init(int start, int end) {
  CTextTool* tool = TextToolOfView(m_pView);
  if (start == end || tool == nullptr) return false;
  // The order given is kept, not sorted, since Execute restores the direction of the selection
  // from it.
  m_nStart = start;
  m_nEnd = end;
  ChainPos first;
  ChainPos last;
  if (!OrderedEnds(m_pView, *tool, start, end, first, last)) return false;
  for (int id = first.id; id <= last.id; ++id) {
    const CTextObj* column = CTextTool::ColumnOf(m_pView, id);
    if (column == nullptr) return false;
    // A column without rows has no runs to record and is no failure.
    if (!column->HoldsRows()) continue;
    const TextPos from = id == first.id ? first.pos : kTextStart;
    const TextPos to = id == last.id ? last.pos : column->GetEndPos();
    // Index of the row's start, even if the range begins in a later run. The run loop therefore
    // counts from run 0 and carries the sum on into the next row: runs of 3, 4 and 2 from base 20
    // put the second at 23 to 27.
    int base = tool->GetLinearIndex(m_pView, ChainPos{id, TextPos{from.row, 0, 0}});
    for (int r = from.row; r <= to.row; ++r) {
      const CTextRow* row = column->GetRow(r);
      if (row == nullptr) return false;
      const int lastRun = row->GetRunCount() - 1;
      int firstRun = r == from.row ? std::max(0, from.run) : 0;
      int endRun = r == to.row ? std::min(to.run, lastRun) : lastRun;
      // Also refuses a row without runs, where lastRun is -1.
      if (firstRun > lastRun || endRun < 0) return false;
      for (int i = 0; i <= lastRun; ++i) {
        const CSentence* run = row->GetSentence(i);
        const int length = run->GetSenLength();
        // A run is recorded whole even if the range begins or ends inside it. Its outer part had
        // the same format, so restoring it there changes nothing.
        if (i >= firstRun && i <= endRun) Keep(base, base + length, run->GetCharFormat());
        base += length;
      }
    }
  }
  return !m_snapshots.empty();
}

bool CUndoCharFormatAction::Execute(CUndoManager& manager) {
  CTextTool* tool = TextToolOfView(m_pView);
  if (tool == nullptr || m_pView->GetCurrentWorkForm() == nullptr) return false;
  CBodyTextFrame frame(m_pView, tool, CBodyTextFrame::Finish::kFull);
  // Has to come before the loop below, which overwrites the formats that the opposite action
  // needs.
  manager.RecordCharFormat(OppositeMode(), m_nStart, m_nEnd);
  for (const CUndoSenAttribData& snapshot : m_snapshots) {
    // Positions are looked up for each snapshot in turn, so a change of runs by the one before
    // cannot leave them stale.
    tool->ApplySenAttribToRange(m_pView, snapshot.m_format, tool->LinearIndexToPos(m_pView, snapshot.m_nStart),
                                tool->LinearIndexToPos(m_pView, snapshot.m_nEnd));
  }
  const int first = std::min(m_nStart, m_nEnd);
  const int last = std::max(m_nStart, m_nEnd);
  ReflowColumns(m_pView, *tool, tool->LinearIndexToPos(m_pView, first).id, last);
  // Start and end go back unsorted: recorded as 12 and 5, the caret returns to 5 and the anchor to
  // 12.
  tool->SetCaretIndex(m_pView, m_nEnd);
  tool->SetAnchorIndex(m_pView, m_nStart);
  tool->SetExtentIndex(m_pView, m_nEnd);
  return true;
}

// ---- CUndoParaFormatAction ----

bool CUndoParaFormatAction::Init(int start, int end) {
  CTextTool* tool = TextToolOfView(m_pView);
  if (tool == nullptr) return false;
  m_nStart = start;
  m_nEnd = end;
  ChainPos first;
  ChainPos last;
  if (!OrderedEnds(m_pView, *tool, start, end, first, last)) return false;
  ChainPos ignored;
  // Widens the range to whole paragraphs, the first end to a paragraph start and the last to a
  // paragraph end. This is how two equal indexes still yield rows.
  if (!tool->GetParagraphRange(m_pView, first, first, ignored) || !tool->GetParagraphRange(m_pView, last, ignored, last))
    return false;
  tool->NormalizePos(m_pView, first, true);
  tool->NormalizePos(m_pView, last, false);
  for (int id = first.id; id <= last.id; ++id) {
    const CTextObj* column = CTextTool::ColumnOf(m_pView, id);
    if (column == nullptr) return false;
    const int fromRow = id == first.id ? first.pos.row : 0;
    // A column without rows between the ends gives -1 here and adds no snapshot.
    const int toRow = id == last.id ? last.pos.row : column->GetRowCount() - 1;
    for (int r = fromRow; r <= toRow; ++r) {
      const CTextRow* row = column->GetRow(r);
      if (row == nullptr) return false;
      const int rowStart = tool->GetLinearIndex(m_pView, ChainPos{id, TextPos{r, 0, 0}});
      m_snapshots.emplace_back(rowStart, rowStart + row->GetTextLength(), row->GetParaFormat());
    }
  }
  return !m_snapshots.empty();
}

bool CUndoParaFormatAction::Execute(CUndoManager& manager) {
  CTextTool* tool = TextToolOfView(m_pView);
  if (tool == nullptr || m_pView->GetCurrentWorkForm() == nullptr) return false;
  CBodyTextFrame frame(m_pView, tool, CBodyTextFrame::Finish::kFull);
  manager.RecordParaFormat(OppositeMode(), m_nStart, m_nEnd);
  for (auto it = m_snapshots.rbegin(); it != m_snapshots.rend(); ++it) {
    ChainPos from = tool->LinearIndexToPos(m_pView, it->m_nStart);
    ChainPos to = tool->LinearIndexToPos(m_pView, it->m_nEnd);
    tool->NormalizePos(m_pView, from, true);
    tool->NormalizePos(m_pView, to, false);
    // The extent of one recorded row may now be broken over several rows or columns; from and to
    // cover them all.
    tool->ApplyRowAttribToRange(m_pView, it->m_format, from.id, from.pos.row, to.id, to.pos.row);
  }
  ChainPos first;
  ChainPos last;
  // The snapshots reach beyond m_nStart and m_nEnd to the paragraph ends, so the reflow is widened
  // in the same way.
  if (OrderedEnds(m_pView, *tool, m_nStart, m_nEnd, first, last)) {
    ChainPos ignored;
    tool->GetParagraphRange(m_pView, first, first, ignored);
    tool->GetParagraphRange(m_pView, last, ignored, last);
    ReflowColumns(m_pView, *tool, first.id, tool->GetLinearIndex(m_pView, last));
  }
  tool->SetCaretIndex(m_pView, m_nEnd);
  // Equal indexes stood for a bare caret, so no selection is set up again.
  if (m_nStart == m_nEnd) {
    tool->CancelSelection(m_pView, false);
  } else {
    tool->SetAnchorIndex(m_pView, m_nStart);
    tool->SetExtentIndex(m_pView, m_nEnd);
  }
  tool->UpdateCaret(m_pView);
  return true;
}
