// The text tool's editing of the body text: ranges across columns, typing,
// Enter, Delete and Backspace, the revision marks they leave while revisions
// are tracked, the undo records they file, and insertion for the host.

#include <algorithm>

#include "base/CellText.h"
#include "model/TablePage.h"
#include "model/UndoManager.h"
#include "model/ViewServices.h"
#include "model/WorkForm.h"
#include "text/RevisionMarking.h"
#include "text/TextObj.h"
#include "text/TextTool.h"

namespace {
const TextPos kTextStart{0, 0, 0};
// Linear indexes count bytes. A character, a paragraph mark or an embedded object takes one cell,
// so stepping over it moves an index by 2.
constexpr int kCellBytes = 2;

// The extent start to end is what undo takes out again, and rows are what it puts back at
// insertAt. A pure removal passes an empty extent, 0 to 0.
void RecordEdit(CViewServices* view, int start, int end, int insertAt, TextRows& rows) {
  if (view == nullptr) return;
  view->UndoManager().RecordTextEdit(UndoMode::NewEdit, start, end, insertAt, RowsToObjects(rows));
}
}  // namespace

// ---- ranges ----

void CTextTool::DeleteTextRange(CViewServices* view, const ChainPos& from, const ChainPos& to, TextRows* removed) {
  // The ends may come in either order. Rows taken out are appended to removed in reading order:
  // the first column's part, whole columns between, then the last column's part. No Reflow is
  // called here; DeleteSelection does that afterwards, so positions in the later columns still
  // hold while the loop runs.
  if (from == to) return;
  const ChainPos first = std::min(from, to);
  const ChainPos last = std::max(from, to);
  if (!IsValidPos(view, first) || !IsValidPos(view, last)) {
    CancelSelection(view, false);
    return;
  }
  CTextObj* head = ColumnOf(view, first.id);
  ShowColumnPage(view, head);
  if (first.id == last.id) {
    head->DeleteRange(view, first.pos, last.pos, removed);
    return;
  }
  head->DeleteRange(view, first.pos, head->GetEndPos(), removed);
  for (int id = first.id + 1; id < last.id; ++id) {
    CTextObj* column = ColumnOf(view, id);
    if (column == nullptr) continue;
    TextRows whole;
    // Rows leave from the back so that the remaining row numbers stay valid. Rows 0, 1, 2 are
    // collected as 2, 1, 0, and the reverse walk below hands them on as 0, 1, 2.
    for (int r = column->GetRowCount() - 1; r >= 0; --r) {
      std::unique_ptr<CTextRow> taken;
      column->RemoveRow(column->GetRow(r), removed == nullptr, &taken);
      if (taken) whole.push_back(std::move(taken));
    }
    if (removed != nullptr) {
      for (auto it = whole.rbegin(); it != whole.rend(); ++it) removed->push_back(std::move(*it));
    }
    // Laid out before it is shown: the flow fills it again from the next one.
    column->SetDirty(true);
    if (view != nullptr) view->InvalidateObject(column, 0);
  }
  CTextObj* tail = ColumnOf(view, last.id);
  tail->DeleteRange(view, kTextStart, last.pos, removed);
  tail->SetDirty(true);
  if (view != nullptr) view->InvalidateObject(tail, 0);
}

void CTextTool::DeleteIndexRange(CViewServices* view, int from, int to, TextRows* removed) {
  // Both indexes are turned into positions before anything is deleted, so they refer to the same
  // text.
  DeleteTextRange(view, LinearIndexToPos(view, from), LinearIndexToPos(view, to), removed);
}

// Answers the length inserted, which callers add to a linear index, or 0 when the chain has no
// such column. Reflow, caret and undo record are left to the caller.
int CTextTool::InsertRowsAt(CViewServices* view, const ChainPos& at, TextRows& rows) {
  CTextObj* column = ColumnOf(view, at.id);
  if (column == nullptr) return 0;
  return column->InsertObjectsAt(view, at.pos, rows);
}

// Removes the selected text and leaves the caret where it began. It files no undo record: the
// caller passes the rows to KeepRemovedAsDeleted or records them itself.
void CTextTool::DeleteSelection(CViewServices* view, TextRows* removed) {
  if (!HasSelection(view)) return;
  if (Anchor() == Caret()) {
    CancelSelection(view, false);
    return;
  }
  ChainPos first;
  ChainPos last;
  GetSelectionRange(first, last, true);
  if (first.id == -1 || first.pos.row == -1 || last.id == -1 || last.pos.row == -1) return;
  // Kept as a linear index because the reflow may move text between columns, after which the old
  // column and row could name another place. Text before the selection is untouched, so the index
  // still fits.
  const int start = GetLinearIndex(view, first);
  const int pages = PageCount(view);
  DeleteTextRange(view, first, last, removed);
  if (CTextObj* head = ColumnOf(view, first.id)) {
    if (view != nullptr) view->InvalidateObject(head, 0);
    head->Reflow(view, first.pos.row, false);
  }
  CancelSelection(view, false);
  SetCaretIndex(view, start);
  ReapplyZoomIfPagesChanged(view, pages);
}

// Expects the caret where the rows were taken out, as DeleteSelection leaves it. While tracking,
// the rows go back in marked as deleted and an undo record is filed here. Otherwise nothing goes
// back, the answer is 0, and with kLeaveToCaller the rows remain in removed for the caller's own
// record.
int CTextTool::KeepRemovedAsDeleted(CViewServices* view, TextRows& removed, CaretAfterKept caret, PutBack putBack,
                                    Untracked untracked) {
  CTextObj* column = GetCaretTextObj(view);
  if (!IsTrackingRevisionsIn(view) || column == nullptr) {
    if (untracked == Untracked::kRecordRemoval) RecordEdit(view, 0, 0, GetLinearIndex(view, Caret()), removed);
    return 0;
  }
  const int start = GetLinearIndex(view, Caret());
  // Two sets are needed: one returns to the text marked, the other goes unmarked into the undo
  // record. The copy is made before marking, so the recorded set stays free of the new marks.
  // putBack decides which set is the originals.
  TextRows copies = CloneRows(removed);
  TextRows& back = putBack == PutBack::kOriginals ? removed : copies;
  TextRows& recorded = putBack == PutBack::kOriginals ? copies : removed;
  MarkRowsDeleted(view, back);
  const int n = column->InsertObjectsAt(view, m_caret, back);
  column->Reflow(view, 0, false);
  // With start 10 and three characters kept, n is 6: kAfter puts the caret at 16, kBefore at 10.
  SetCaretIndex(view, caret == CaretAfterKept::kAfter ? start + n : start);
  SetCaret(view, Caret());
  // Undoing takes the marked text out and puts the unmarked rows back.
  RecordEdit(view, start, start + n, start, recorded);
  return n;
}

// ---- typing ----

void CTextTool::OnChar(CViewServices* view, std::string cells) {
  if (view == nullptr || cells.empty()) return;
  const int pages = PageCount(view);
  TextRows removed;
  // An empty selection is no text to replace: overtype applies as without one.
  if (HasNonEmptySelection(view)) {
    DeleteSelection(view, &removed);
    KeepRemovedAsDeleted(view, removed, CaretAfterKept::kAfter, PutBack::kOriginals, Untracked::kLeaveToCaller);
  } else if (IsOverwrite()) {
    const int caret = GetLinearIndex(view, Caret());
    const int end = GetLinearIndex(view, GetDocEndPos(view));
    if (caret >= 0 && caret < end) {
      // Overtype removes as many bytes as are typed, but stops at the end of the document. With
      // the caret at 8, the end at 12 and 6 bytes typed, only 8 to 12 goes.
      DeleteIndexRange(view, caret, std::min(end, caret + int(cells.size())), &removed);
      SetCaretIndex(view, caret);
    }
  }
  CancelSelection(view, false);
  CTextObj* column = GetCaretTextObj(view);
  if (column == nullptr) return;
  if (!column->IsActive()) column->Activate(view);
  column->SetCaretPosition(m_caret);
  column->SetTypingFormat(m_typingFormat);
  // Read after the removal, and after any text kept as deleted, so the typed text follows that
  // text.
  const int at = GetLinearIndex(view, Caret());
  // Taken before the string is moved into InsertText.
  const int length = int(cells.size());
  column->InsertText(view, std::move(cells));
  SetCaretIndex(view, at + length);
  UpdateCaret(view);
  // One record covers typing and replacement: undo takes out the new text and puts the removed
  // rows back at the same index.
  RecordEdit(view, at, at + length, at, removed);
  ReapplyZoomIfPagesChanged(view, pages);
}

void CTextTool::InsertParagraph(CViewServices* view) {
  if (view == nullptr) return;
  const int pages = PageCount(view);
  TextRows removed;
  if (HasNonEmptySelection(view)) {
    if (IsTrackingRevisionsIn(view)) {
      // This marks the selection deleted and files its own record, so removed stays empty and the
      // record below holds just the paragraph break. Without tracking, one record covers both.
      DeleteForward(view);
    } else {
      DeleteSelection(view, &removed);
    }
  }
  CancelSelection(view, false);
  CTextObj* column = GetCaretTextObj(view);
  if (column == nullptr) return;
  if (!column->IsActive()) column->Activate(view);
  column->SetCaretPosition(m_caret);
  const int at = GetLinearIndex(view, Caret());
  column->BreakParagraph(view);
  SetCaretIndex(view, at + kCellBytes);
  UpdateCaret(view);
  RecordEdit(view, at, at + kCellBytes, at, removed);
  ReapplyZoomIfPagesChanged(view, pages);
}

// ---- Delete and Backspace ----

void CTextTool::DeleteOneChar(CViewServices* view, CaretAfterKept caret) {
  // Deletes the current selection, whatever its length; DeleteForward and DeleteBackward select
  // one cell first when there is none. The caret choice matters only while tracking, since
  // otherwise KeepRemovedAsDeleted returns before using it.
  const int pages = PageCount(view);
  TextRows removed;
  DeleteSelection(view, &removed);
  if (IsTrackingRevisionsIn(view)) {
    CancelSelection(view, true);
    KeepRemovedAsDeleted(view, removed, caret, PutBack::kOriginals, Untracked::kRecordRemoval);
    PickUpCaretFormat(view);
  } else {
    KeepRemovedAsDeleted(view, removed, caret, PutBack::kOriginals, Untracked::kRecordRemoval);
  }
  // Text put back as deleted can change the page count again after DeleteSelection has compared
  // it.
  ReapplyZoomIfPagesChanged(view, pages);
}

void CTextTool::DeleteForward(CViewServices* view) {
  if (view == nullptr) return;
  if (HasNonEmptySelection(view)) {
    DeleteOneChar(view, CaretAfterKept::kAfter);
    UpdateCaret(view);
    return;
  }
  CancelSelection(view, false);
  CTextObj* column = GetCaretTextObj(view);
  if (column == nullptr) return;
  if (!column->IsActive()) column->Activate(view);
  const int caret = GetLinearIndex(view, Caret());
  // At the document's end there is no cell ahead to delete.
  if (caret < 0 || caret >= GetLinearIndex(view, GetDocEndPos(view))) return;
  column->SetCaretPosition(m_caret);
  SetAnchorIndex(view, caret);
  SetExtentIndex(view, caret + kCellBytes);
  SetCaretIndex(view, caret + kCellBytes);
  // With the caret at 4, the cell 4 to 6 is selected. Without tracking the caret ends at 4. With
  // tracking the marked cell stays and the caret goes to 6, so a repeated Delete reaches the next
  // character.
  DeleteOneChar(view, CaretAfterKept::kAfter);
  UpdateCaret(view);
}

void CTextTool::DeleteBackward(CViewServices* view) {
  if (view == nullptr) return;
  if (HasNonEmptySelection(view)) {
    DeleteOneChar(view, CaretAfterKept::kBefore);
    UpdateCaret(view);
    return;
  }
  CancelSelection(view, false);
  if (Caret() == ChainPos{0, kTextStart}) return;
  const int caret = GetLinearIndex(view, Caret());
  // Less than one whole cell lies before the caret, or the index is negative.
  if (caret < kCellBytes) return;
  SetAnchorIndex(view, caret - kCellBytes);
  SetExtentIndex(view, caret);
  SetCaretIndex(view, caret);
  // With the caret at 6, the cell 4 to 6 is selected and the caret ends at 4 either way. While
  // tracking that is before the marked cell, so a repeated Backspace moves on to 2 to 4.
  DeleteOneChar(view, CaretAfterKept::kBefore);
  // In a column's first row the column before may take text back.
  if (m_caret.row == 0 && m_nCaretId > 0) {
    if (CTextObj* previous = ColumnOf(view, m_nCaretId - 1); previous != nullptr && previous->HoldsRows()) {
      // Held as an index across the reflow, which may carry the caret's text into the previous
      // column.
      const int caretIndex = GetLinearIndex(view, Caret());
      previous->Reflow(view, previous->GetRowCount() - 1, false);
      if (CTextRow* last = previous->GetLastRow()) view->InvalidateObject(last, 0);
      SetCaretIndex(view, caretIndex);
    }
  }
  UpdateCaret(view);
}

// ---- insertion for the host and the commands ----

int CTextTool::InsertTextAtPos(CViewServices* view, ChainPos at, const std::string& cells, const RowAttrib* para,
                               const SenAttrib* format) {
  // A position past the end is pulled back to the end. The caret is not moved and no undo record
  // is filed here; ReplaceRange, for one, files its own.
  const ChainPos end = GetDocEndPos(view);
  if (at > end) at = end;
  CTextObj* column = ColumnOf(view, at.id);
  return column != nullptr ? column->InsertString(view, at.pos, cells, para, format) : 0;
}

int CTextTool::InsertTextAtDocStart(CViewServices* view, const std::string& cells, const RowAttrib* para,
                                    const SenAttrib* format) {
  CTextObj* first = ColumnOf(view, 0);
  return first != nullptr ? first->InsertString(view, kTextStart, cells, para, format) : 0;
}

int CTextTool::InsertTextAtDocEnd(CViewServices* view, const std::string& cells, const RowAttrib* para,
                                  const SenAttrib* format) {
  return InsertTextAtPos(view, GetDocEndPos(view), cells, para, format);
}

int CTextTool::PrependDocText(CViewServices* view, const std::string& plain, const RowAttrib* para,
                              const SenAttrib* format) {
  // TextToCells converts in place, so it works on a copy of the caller's text.
  std::string cells = plain;
  TextToCells(cells);
  return InsertTextAtDocStart(view, cells, para, format);
}

int CTextTool::AppendDocText(CViewServices* view, const std::string& plain, const RowAttrib* para,
                             const SenAttrib* format) {
  std::string cells = plain;
  TextToCells(cells);
  return InsertTextAtDocEnd(view, cells, para, format);
}

int CTextTool::InsertInlineObject(CViewServices* view, CBasicObj* obj, bool placed) {
  if (view == nullptr || obj == nullptr) return 0;
  // Rectangle and page index are read while the object still stands on its page, because the undo
  // record needs its former place.
  const CRect rect = obj->GetRect();
  CTablePage* page = obj->GetPage();
  CWorkForm* form = WorkFormOf(view);
  const int pageIndex = form != nullptr && page != nullptr ? form->GetPageIndex(page) : 0;
  // Unless the caller has already placed the caret, a click just left of the object's top left
  // corner sets it.
  if (!placed) OnLButtonDown(view, 0, CPoint(rect.left - 2, rect.top));
  CTextObj* column = GetCaretTextObj(view);
  if (column == nullptr || !column->IsActive() || page == nullptr) return 0;
  const int at = GetLinearIndex(view, Caret());
  // Ownership passes from the page to taken, and from there to the column if it accepts the
  // object.
  std::unique_ptr<CBasicObj> taken = page->RemoveObject(view, obj, false);
  if (!taken) return 0;
  const int embedded = column->EmbedObjectAt(view, taken, m_caret.row, m_caret.run, m_caret.offset);
  if (embedded == 0) {
    // Refused: the object goes back where it stood.
    if (taken) page->AddObject(view, std::move(taken), true);
    return 0;
  }
  SetCaretIndex(view, at + kCellBytes);
  view->UndoManager().RecordFollowText(UndoMode::NewEdit, obj, at, rect, 1, pageIndex);
  UpdateCaret(view);
  return embedded;
}
