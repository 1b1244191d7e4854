// The text tool's copies of the body text: runs and plain text of a range,
// the clipboard, and dropping dragged text.

#include <algorithm>

#include "model/UndoManager.h"
#include "model/ViewServices.h"
#include "model/WorkForm.h"
#include "text/FormatTextClipboard.h"
#include "text/RevisionMarking.h"
#include "text/TextObj.h"
#include "text/TextTool.h"

namespace {
const TextPos kTextStart{0, 0, 0};

void ShowBusy(CViewServices* view) {
  if (view != nullptr) view->SetCursor(CCursorId::System(IDC_WAIT));
}
}  // namespace

void CTextTool::CopyRangeRuns(CViewServices* view, const ChainPos& first, const ChainPos& last, TextRows& rows) const {
  if (first == last || !IsValidPos(view, first) || !IsValidPos(view, last)) return;
  const CTextObj* head = ColumnOf(view, first.id);
  if (first.id == last.id) {
    head->CopyRangeRuns(view, first.pos, last.pos, rows);
    return;
  }
  TextRows scratch;
  head->CopyRangeRuns(view, first.pos, head->GetEndPos(), scratch);
  for (int id = first.id + 1; id < last.id; ++id) {
    if (const CTextObj* column = ColumnOf(view, id)) column->CopyAllRuns(view, scratch);
  }
  ColumnOf(view, last.id)->CopyRangeRuns(view, kTextStart, last.pos, scratch);
  for (auto& row : scratch) rows.push_back(std::move(row));
}

std::string CTextTool::GetRangeText(CViewServices* view, const ChainPos& first, const ChainPos& last) const {
  if (first == last || !IsValidPos(view, first) || !IsValidPos(view, last)) return {};
  const CTextObj* head = ColumnOf(view, first.id);
  if (first.id == last.id) return head->GetRangeText(first.pos, last.pos);
  std::string text = head->GetRangeText(first.pos, head->GetEndPos());
  // A column between keeps its leading paragraph marks: they end the
  // paragraph before it, and an empty paragraph at a page's end would else
  // join the next one.
  for (int id = first.id + 1; id < last.id; ++id) {
    if (const CTextObj* column = ColumnOf(view, id)) text += column->GetRangeText(kTextStart, column->GetEndPos());
  }
  return text + ColumnOf(view, last.id)->GetRangeText(kTextStart, last.pos);
}

std::string CTextTool::GetSelectedText(CViewServices* view) const {
  if (!HasSelection(view)) return {};
  ChainPos first;
  ChainPos last;
  GetSelectionRange(first, last, true);
  return GetRangeText(view, first, last);
}

std::string CTextTool::GetDocText(CViewServices* view) const {
  return GetRangeText(view, ChainPos{0, kTextStart}, GetDocEndPos(view));
}

void CTextTool::Copy(CViewServices* view) {
  const CTextObj* first = ColumnOf(view, 0);
  if (first == nullptr || !first->HoldsRows() || !HasSelection(view)) return;
  ChainPos from;
  ChainPos to;
  GetSelectionRange(from, to, true);
  if (from == to) return;
  ShowBusy(view);
  TextRows rows;
  CopyRangeRuns(view, from, to, rows);
  // What was deleted under review stays behind; the rest goes without marks.
  StripRowsRevisions(rows);
  PutFormatTextOnClipboard(rows, GetRangeText(view, from, to));
}

void CTextTool::Cut(CViewServices* view) {
  if (!HasNonEmptySelection(view)) return;
  const int pages = PageCount(view);
  Copy(view);
  ShowBusy(view);
  TextRows removed;
  DeleteSelection(view, &removed);
  KeepRemovedAsDeleted(view, removed, CaretAfterKept::kAfter, PutBack::kOriginals, Untracked::kRecordRemoval);
  ReapplyZoomIfPagesChanged(view, pages);
  UpdateCaret(view);
}

void CTextTool::Paste(CViewServices* view, int flag) {
  if (view == nullptr) return;
  const int pages = PageCount(view);
  TextRows removed;
  if (HasNonEmptySelection(view)) {
    DeleteSelection(view, &removed);
    if (IsTrackingRevisionsIn(view) && GetCaretTextObj(view) != nullptr) {
      KeepRemovedAsDeleted(view, removed, CaretAfterKept::kAfter, PutBack::kCopies, Untracked::kLeaveToCaller);
      // The paste goes in after the text now marked deleted, in a run of its own.
      ChainPos at = Caret();
      NormalizePos(view, at, false);
      SetCaret(view, at);
      PickUpCaretFormat(view);
    }
  }
  CancelSelection(view, false);
  CTextObj* column = GetCaretTextObj(view);
  if (column == nullptr) return;
  if (!column->IsActive()) column->Activate(view);
  column->ClearSelectionMarks(view, false);
  column->SetCaretPosition(m_caret);
  const int start = GetLinearIndex(view, Caret());
  const int lengthBefore = GetLinearIndex(view, GetDocEndPos(view));
  column->Paste(view, flag);
  // The column's paste moves no caret of the chain: the pasted length does.
  const int pasted = GetLinearIndex(view, GetDocEndPos(view)) - lengthBefore;
  SetCaretIndex(view, start + std::max(0, pasted));
  UpdateCaret(view);
  const int end = GetLinearIndex(view, Caret());
  view->UndoManager().RecordTextEdit(UndoMode::NewEdit, start, end, start, RowsToObjects(removed));
  ReapplyZoomIfPagesChanged(view, pages);
}

// ---- dropping dragged text ----

void CTextTool::DropSelection(CViewServices* view, const ChainPos& at, bool copy) {
  ChainPos first;
  ChainPos last;
  GetSelectionRange(first, last, true);
  const int f = GetLinearIndex(view, first);
  const int l = GetLinearIndex(view, last);
  const int d = GetLinearIndex(view, at);
  if (f < 0 || l < 0 || d < 0) return;
  const int len = l - f;
  const bool tracking = IsTrackingRevisionsIn(view);
  CUndoManager& undo = view->UndoManager();
  int selStart = d;
  int selEnd = d;
  auto reflowBetween = [&](int fromId, int toId) {
    for (int id = std::min(fromId, toId); id <= std::max(fromId, toId); ++id) {
      if (CTextObj* column = ColumnOf(view, id)) {
        column->Reflow(view, 0, false);
        view->InvalidateObject(column, 0);
      }
    }
  };
  // Takes the selection out; with tracking puts its marked copies back at
  // the first end and answers the rows to move, ready to go in as an insertion.
  auto takeOut = [&](int& kept) {
    TextRows rows;
    DeleteSelection(view, &rows);
    kept = 0;
    if (tracking) {
      if (CTextObj* column = GetCaretTextObj(view)) {
        TextRows back = CloneRows(rows);
        MarkRowsDeleted(view, back);
        kept = column->InsertObjectsAt(view, m_caret, back);
        column->Reflow(view, 0, false);
        TextRows recorded = CloneRows(rows);
        undo.RecordTextEdit(UndoMode::NewEdit, f, f + kept, f, RowsToObjects(recorded));
      }
      DropDeletedRunsInRows(rows);
      MarkRowsInserted(view, rows);
    }
    return rows;
  };
  if (copy) {
    TextRows rows;
    CopyRangeRuns(view, first, last, rows);
    if (tracking) {
      DropDeletedRunsInRows(rows);
      MarkRowsInserted(view, rows);
    }
    const int n = InsertRowsAt(view, at, rows);
    if (CTextObj* column = ColumnOf(view, at.id)) column->Reflow(view, 0, false);
    undo.RecordTextEdit(UndoMode::NewEdit, d, d + n, 0, {});
    selEnd = d + n;
  } else if (at > last) {
    int kept = 0;
    TextRows rows = takeOut(kept);
    // The drop point moved back by the removed length and on by what stayed
    // behind marked deleted; it is counted once.
    const int destination = d - len + kept;
    const ChainPos place = LinearIndexToPos(view, destination);
    const int n = InsertRowsAt(view, place, rows);
    reflowBetween(first.id, place.id);
    if (tracking) {
      undo.RecordTextEdit(UndoMode::NewEdit, destination, destination + n, destination, {});
    } else {
      undo.RecordTextDrag(UndoMode::NewEdit, destination, destination + n, f);
    }
    selStart = destination;
    selEnd = destination + n;
  } else {
    int kept = 0;
    TextRows rows = takeOut(kept);
    const int n = InsertRowsAt(view, at, rows);
    reflowBetween(at.id, at.id);
    if (tracking) {
      undo.RecordTextEdit(UndoMode::NewEdit, d, d + n, d, {});
    } else {
      undo.RecordTextDrag(UndoMode::NewEdit, d, d + n, f + n);
    }
    selEnd = d + n;
  }
  CancelSelection(view, false);
  SetAnchorIndex(view, selStart);
  SetCaretIndex(view, selEnd);
  SetExtent(Caret());
  HideCaret(view);
  view->EnsureVisible(nullptr);
  view->SetZoom(view->GetZoomMode(), view->GetZoom());
}
