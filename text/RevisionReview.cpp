// Review of the revision marks in the body text: finding the previous and
// next marked run, and accepting or rejecting one revision or all of them.
// The unit of review is the whole run.

#include <algorithm>

#include "model/UndoManager.h"
#include "model/ViewServices.h"
#include "model/WorkForm.h"
#include "platform/MessageBox.h"
#include "text/Emend.h"
#include "text/EmendInfo.h"
#include "text/Sentence.h"
#include "text/TextObj.h"
#include "text/TextRow.h"
#include "text/TextTool.h"

namespace {
// Row, run and offset are all zero, the place the caret is put when a forward search wraps.
const TextPos kTextStart{0, 0, 0};
// Linear indexes count the text in bytes, on the same scale as GetSenLength, so moving by one
// character cell means adding or subtracting two.
constexpr int kCellBytes = 2;

// 已到文档结尾处，是否继续从文档开始处搜索？
constexpr char kWrapToStartQuestion[] =
    "\xD2\xD1\xB5\xBD\xCE\xC4\xB5\xB5\xBD\xE1\xCE\xB2\xB4\xA6\xA3\xAC\xCA\xC7\xB7\xF1\xBC\xCC\xD0\xF8\xB4\xD3\xCE"
    "\xC4\xB5\xB5\xBF\xAA\xCA\xBC\xB4\xA6\xCB\xD1\xCB\xF7\xA3\xBF";
// 已到文档开始处，是否继续从文档结尾处搜索？
constexpr char kWrapToEndQuestion[] =
    "\xD2\xD1\xB5\xBD\xCE\xC4\xB5\xB5\xBF\xAA\xCA\xBC\xB4\xA6\xA3\xAC\xCA\xC7\xB7\xF1\xBC\xCC\xD0\xF8\xB4\xD3\xCE"
    "\xC4\xB5\xB5\xBD\xE1\xCE\xB2\xB4\xA6\xCB\xD1\xCB\xF7\xA3\xBF";
// 文档中没有修订。
constexpr char kNoRevisionsMessage[] = "\xCE\xC4\xB5\xB5\xD6\xD0\xC3\xBB\xD3\xD0\xD0\xDE\xB6\xA9\xA1\xA3";

// Looser than SettlementOf: the searches stop at a run that carries revision info, even if its
// newest mark is of a kind that settling leaves alone.
bool IsRevised(const CSentence& run) { return run.Format().GetEmendInfo() != nullptr; }

// kNone covers both a run without a mark and a mark that is neither an insertion nor a deletion;
// callers leave such a run as it is.
enum class Settlement { kNone, kTakeOut, kUnmark };

// Accepting a deletion or rejecting an insertion takes the text out;
// accepting an insertion or rejecting a deletion keeps it unmarked.
Settlement SettlementOf(const CSentence& run, bool accept) {
  // Only the newest mark decides. A run inserted first and deleted later counts as a deletion:
  // accepting takes it out, rejecting keeps it.
  const CEmendInfo* info = run.Format().GetEmendInfo();
  const CEmend* newest = info != nullptr ? info->GetLastEmend() : nullptr;
  if (newest == nullptr) return Settlement::kNone;
  switch (newest->GetKind()) {
    case kEmendDeleted: return accept ? Settlement::kTakeOut : Settlement::kUnmark;
    case kEmendInserted: return accept ? Settlement::kUnmark : Settlement::kTakeOut;
    default: return Settlement::kNone;
  }
}

// Clears the whole revision info, so older marks beneath the newest go too. The format is copied,
// changed and set back, which leaves the other character settings as they were.
void Unmark(CSentence& run) {
  SenAttrib format = run.GetCharFormat();
  format.SetEmendInfo(nullptr);
  run.SetCharFormat(format);
}

// Wraps one run in a row of its own, the shape RowsToObjects needs for an undo record. Ownership
// passes through release(), and the cast is unchecked, so the object handed in must be a
// CSentence.
TextRows RowHolding(std::unique_ptr<CBasicObj> run) {
  auto row = std::make_unique<CTextRow>();
  row->AppendRun(std::unique_ptr<CSentence>(static_cast<CSentence*>(run.release())));
  TextRows rows;
  rows.push_back(std::move(row));
  return rows;
}

}  // namespace

// ---- finding ----

bool CTextTool::ChainHasRevisions(CViewServices* view) const {
  // Column ids run from 0 through the maximum inclusive. A missing id is skipped here, whereas the
  // searches below stop at one.
  const CWorkForm* form = WorkFormOf(view);
  if (form == nullptr) return false;
  for (int id = 0; id <= form->GetMaxColumnId(); ++id) {
    if (const CTextObj* column = ColumnOf(view, id); column != nullptr && column->CountRevisedRuns() > 0) return true;
  }
  return false;
}

// Returning false ends the caller's search loop. The check for remaining revisions comes before
// the question, because a wrapped search with nothing to find would only ask again.
bool CTextTool::AgreesToWrap(CViewServices* view, const char* question) const {
  // Searching from the other end again could never find anything.
  if (!ChainHasRevisions(view)) {
    AfxMessageBox(kNoRevisionsMessage, MB_OK | MB_ICONINFORMATION | MB_TASKMODAL);
    return false;
  }
  return AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION | MB_TASKMODAL) == IDYES;
}

// The caller passes a place it has just found, so column, row and run are used unchecked. The old
// selection is cancelled before the new anchor is set; the anchor goes to the run's start and the
// caret to its end, so the whole run is selected for AcceptEmend or RejectEmend.
void CTextTool::SelectRun(CViewServices* view, int id, int row, int run) {
  CTextObj* column = ColumnOf(view, id);
  CancelSelection(view, true);
  const int length = column->GetRow(row)->GetSentence(run)->GetSenLength();
  SetAnchor(ChainPos{id, TextPos{row, run, 0}});
  m_nCaretId = id;
  m_caret = TextPos{row, run, length};
  SetExtent(Caret());
  ShowColumnPage(view, column);
  if (view != nullptr) {
    view->InvalidateObject(column, 0);
    view->EnsureVisible(nullptr);
  }
}

void CTextTool::FindNextEmend(CViewServices* view) {
  const CWorkForm* form = WorkFormOf(view);
  if (form == nullptr) return;
  for (;;) {
    // Remembered beyond this call: AcceptEmend and RejectEmend read it to go on in the same
    // direction.
    m_bSearchForward = 1;
    ChainPos start = Caret();
    if (HasSelection(view)) {
      ChainPos first;
      ChainPos last;
      GetSelectionRange(first, last, true);
      if (last == GetDocEndPos(view)) return;
      // An index on a boundary resolves to the end of the run before it, so the selection's end
      // would find the same run again. With a run at 10 to 16 selected, 16 still belongs to it,
      // while 18 lies in the next run, even if that run is a single cell.
      start = LinearIndexToPos(view, GetLinearIndex(view, last) + kCellBytes);
    }
    for (int id = std::max(0, start.id); id <= form->GetMaxColumnId(); ++id) {
      const CTextObj* column = ColumnOf(view, id);
      if (column == nullptr) return;
      const bool startColumn = id == start.id;
      // Only the starting column begins at the caret's row, and only the starting row at its run;
      // later ones are scanned from 0. The max guards against negative positions. Without a
      // selection the caret's own run is tested first.
      for (int r = startColumn ? std::max(0, start.pos.row) : 0; r < column->GetRowCount(); ++r) {
        const CTextRow* row = column->GetRow(r);
        const bool startRow = startColumn && r == start.pos.row;
        for (int i = startRow ? std::max(0, start.pos.run) : 0; i < row->GetRunCount(); ++i) {
          if (IsRevised(*row->GetSentence(i))) return SelectRun(view, id, r, i);
        }
      }
    }
    if (!AgreesToWrap(view, kWrapToStartQuestion)) return;
    // The selection has to go before the next pass, or that pass would start from it again instead
    // of from the caret at the document start.
    CancelSelection(view, true);
    SetCaret(view, ChainPos{0, kTextStart});
  }
}

void CTextTool::FindPrevEmend(CViewServices* view) {
  for (;;) {
    m_bSearchForward = 0;
    ChainPos start = Caret();
    if (HasSelection(view)) {
      ChainPos first;
      ChainPos last;
      GetSelectionRange(first, last, true);
      const int before = GetLinearIndex(view, first) - kCellBytes;
      if (before < 0) return;
      start = LinearIndexToPos(view, before);
    }
    // Mirror image of the forward scan: the min holds a start beyond the last row or run to the
    // last one, and earlier columns and rows are scanned from their ends.
    for (int id = start.id; id >= 0; --id) {
      const CTextObj* column = ColumnOf(view, id);
      if (column == nullptr) return;
      const bool startColumn = id == start.id;
      for (int r = startColumn ? std::min(start.pos.row, column->GetRowCount() - 1) : column->GetRowCount() - 1;
           r >= 0; --r) {
        const CTextRow* row = column->GetRow(r);
        const bool startRow = startColumn && r == start.pos.row;
        for (int i = startRow ? std::min(start.pos.run, row->GetRunCount() - 1) : row->GetRunCount() - 1; i >= 0;
             --i) {
          if (IsRevised(*row->GetSentence(i))) return SelectRun(view, id, r, i);
        }
      }
    }
    if (!AgreesToWrap(view, kWrapToEndQuestion)) return;
    CancelSelection(view, true);
    SetCaretToDocEnd(view);
  }
}

// ---- one revision ----

bool CTextTool::SettleSelectedRevision(CViewServices* view, Verdict verdict) {
  // True tells the caller to go on searching. With nothing selected there is nothing to settle, so
  // accepting or rejecting just moves to the next marked run.
  if (!HasSelection(view)) return true;
  ChainPos first;
  ChainPos last;
  GetSelectionRange(first, last, true);
  // A selection restored from indexes starts at the end of the run before.
  NormalizePos(view, first, true);
  CTextObj* column = ColumnOf(view, first.id);
  CTextRow* row = column != nullptr ? column->GetRow(first.pos.row) : nullptr;
  if (row == nullptr) return false;
  CancelSelection(view, true);
  // Only the run at the selection's start is settled, even when the selection reaches over
  // several.
  CSentence* run = row->GetSentence(first.pos.run);
  const Settlement settlement = run != nullptr ? SettlementOf(*run, verdict == Verdict::kAccept) : Settlement::kNone;
  if (settlement == Settlement::kNone) return true;
  const ChainPos runStart{first.id, TextPos{first.pos.row, first.pos.run, 0}};
  // Kept as a linear index because the reflow below may move runs to other rows, after which
  // runStart could name a different place.
  const int p = GetLinearIndex(view, runStart);
  if (settlement == Settlement::kTakeOut) {
    // The removed run itself becomes the undo content, to go back at p. Nothing stands in its
    // place, hence the empty range 0, 0.
    TextRows taken = RowHolding(row->RemoveRunAt(first.pos.run, false));
    if (view != nullptr) view->UndoManager().RecordTextEdit(UndoMode::NewEdit, 0, 0, p, RowsToObjects(taken));
  } else {
    // The copy must be taken before Unmark, since it is what brings the mark back on undo. The
    // text keeps its length, so the record covers p to p + length.
    TextRows marked = RowHolding(run->Clone());
    const int length = run->GetSenLength();
    Unmark(*run);
    if (view != nullptr)
      view->UndoManager().RecordTextEdit(UndoMode::NewEdit, p, p + length, p, RowsToObjects(marked));
  }
  column->NoteTextChanged();
  column->SetDirty(true);
  column->Reflow(view, 0, false);
  SetCaret(view, LinearIndexToPos(view, p));
  if (view != nullptr) view->SetModified();
  return true;
}

void CTextTool::AcceptEmend(CViewServices* view) {
  if (!SettleSelectedRevision(view, Verdict::kAccept)) return;
  m_bSearchForward != 0 ? FindNextEmend(view) : FindPrevEmend(view);
}

void CTextTool::RejectEmend(CViewServices* view) {
  if (!SettleSelectedRevision(view, Verdict::kReject)) return;
  m_bSearchForward != 0 ? FindNextEmend(view) : FindPrevEmend(view);
}

// ---- all revisions ----

void CTextTool::SettleAllRevisions(CViewServices* view, Verdict verdict) {
  const bool accept = verdict == Verdict::kAccept;
  // Taken before the selection is cancelled and the caret sent to the document end, so the caret
  // can return afterwards.
  const int caretIndex = GetLinearIndex(view, Caret());
  CancelSelection(view, true);
  SetCaretToDocEnd(view);
  const ChainPos docEnd = GetDocEndPos(view);
  // The span from the first to the last revision is copied whole first, so
  // that one record puts every mark back whatever the undo depth.
  int low = -1;
  int high = -1;
  for (int id = 0; id <= docEnd.id; ++id) {
    const CTextObj* column = ColumnOf(view, id);
    if (column == nullptr) break;
    for (int r = 0; r < column->GetRowCount(); ++r) {
      const CTextRow* row = column->GetRow(r);
      for (int i = 0; i < row->GetRunCount(); ++i) {
        const CSentence& run = *row->GetSentence(i);
        if (SettlementOf(run, accept) == Settlement::kNone) continue;
        const int p = GetLinearIndex(view, ChainPos{id, TextPos{r, i, 0}});
        if (low < 0) low = p;
        // Ends at the last run to be settled. Runs of 4 bytes at 10 and 6 bytes at 30 give low 10
        // and high 36.
        high = p + run.GetSenLength();
      }
    }
  }
  if (low < 0) {
    SetCaretIndex(view, std::min(caretIndex, GetLinearIndex(view, docEnd)));
    UpdateCaret(view);
    return;
  }
  TextRows original;
  // Must run while the marks and the deleted text are still in place; low and high are indexes
  // into the unchanged text.
  CopyRangeRuns(view, LinearIndexToPos(view, low), LinearIndexToPos(view, high), original);
  // Backwards, so that the runs still to come keep their places.
  int removedBytes = 0;
  for (int id = docEnd.id; id >= 0; --id) {
    CTextObj* column = ColumnOf(view, id);
    if (column == nullptr) break;
    for (int r = column->GetRowCount() - 1; r >= 0; --r) {
      CTextRow* row = column->GetRow(r);
      for (int i = row->GetRunCount() - 1; i >= 0; --i) {
        CSentence* run = row->GetSentence(i);
        const Settlement settlement = SettlementOf(*run, accept);
        if (settlement == Settlement::kNone) continue;
        if (settlement == Settlement::kTakeOut) {
          // The length is read first because the run is gone after RemoveRunAt.
          removedBytes += run->GetSenLength();
          row->RemoveRunAt(i, true);
        } else {
          Unmark(*run);
        }
        column->NoteTextChanged();
        column->SetDirty(true);
      }
    }
  }
  if (view != nullptr) {
    // The range is that of the text after settling. If 4 bytes were taken out of the span 10 to
    // 36, the record covers 10 to 32, which undo replaces with the copied runs.
    view->UndoManager().RecordTextEdit(UndoMode::NewEdit, low, high - removedBytes, low, RowsToObjects(original));
    view->SetModified();
  }
  ReflowTexts(view, false);
  const int end = GetLinearIndex(view, GetDocEndPos(view));
  // The old index is held to the new end: a caret at 50 in a text that now ends at 46 goes to 46.
  SetCaretIndex(view, caretIndex >= end ? end : caretIndex);
  UpdateCaret(view);
}

void CTextTool::AcceptAllEmends(CViewServices* view) { SettleAllRevisions(view, Verdict::kAccept); }

void CTextTool::RejectAllEmends(CViewServices* view) { SettleAllRevisions(view, Verdict::kReject); }
