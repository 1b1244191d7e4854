// The text tool's mouse, keys and caret navigation.

#include <string>

#include "model/TablePage.h"
#include "model/ViewServices.h"
#include "model/WorkForm.h"
#include "text/Sentence.h"
#include "text/TextDragCursors.h"
#include "text/TextObj.h"
#include "text/TextTool.h"

namespace {
// The origin of one column's text. Paired with chain id 0 it is the very start of the chain,
// before a leading paragraph mark.
const TextPos kTextStart{0, 0, 0};
constexpr int kTabSpaces = 4;

CTextObj* ColumnUnder(CViewServices* view, CTablePage* page, CPoint point) {
  return page != nullptr ? DynamicDowncast<CTextObj>(page->ColumnAt(view, point)) : nullptr;
}

bool HoldsRows(const CTextObj* column) { return column != nullptr && column->HoldsRows(); }
}  // namespace

// ---- positions under the mouse ----

ChainPos CTextTool::PosFromPoint(CViewServices* view, CTablePage* page, CPoint point) const {
  // Gives the none position when there is no text column under the point or the column has no
  // rows, so callers test IsNone before they use the id.
  CTextObj* column = ColumnUnder(view, page, point);
  if (!HoldsRows(column)) return ChainPos{};
  const CRect rect = column->GetRect();
  // PointToPos takes coordinates relative to the column: a point at (120, 80) over a column whose
  // rectangle starts at (100, 50) is passed as (20, 30).
  const TextPos pos = column->PointToPos(view, 0, point.x - rect.left, point.y - rect.top);
  if (pos.IsNone()) return ChainPos{};
  return ChainPos{column->GetChainId(), pos};
}

// Both ends count as inside. A none position under the mouse or at either end of the range gives
// false.
bool CTextTool::IsPointInSelection(CViewServices* view, CTablePage* page, CPoint point) const {
  const ChainPos at = PosFromPoint(view, page, point);
  ChainPos first;
  ChainPos last;
  GetSelectionRange(first, last, true);
  if (at.IsNone() || first.IsNone() || last.IsNone()) return false;
  return first <= at && at <= last;
}

// ---- the mouse ----

bool CTextTool::HandToSelectTool(CViewServices* view, UINT flags, CPoint point, bool right) {
  // Returns true once the select tool has taken over the press, and OnLButtonDown then stops. With
  // no object under the point it returns false and the text tool keeps the press. Only a left
  // press leaves text editing first.
  CTablePage* page = view != nullptr ? view->GetCurrentPage() : nullptr;
  if (page == nullptr || page->ObjectAt(view, point) == nullptr) return false;
  if (!right) LeaveTextEdit(view);
  s_nKind = 0;
  CDrawTool* select = FindTool(kSelectTool);
  view->SetCurrentTool(select);
  if (select != nullptr) {
    if (right) {
      select->OnRButtonDown(view, flags, point);
    } else {
      select->OnLButtonDown(view, flags, point);
    }
  }
  return true;
}

// Decides what a press begins: a handover to the select tool, a possible drag of the selected
// text, or a new caret. OnMouseMove and OnLButtonUp carry on from the flags set here.
void CTextTool::OnLButtonDown(CViewServices* view, UINT flags, CPoint point) {
  if (view == nullptr || HandToSelectTool(view, flags, point, false)) return;
  // The capture is held from here on, through the early returns below too, until OnLButtonUp
  // releases it.
  view->SetCapture();
  CTablePage* page = view->GetCurrentPage();
  CTextObj* column = ColumnUnder(view, page, point);
  if (column == nullptr) return;
  // A press on selected text keeps the selection and only marks a drag as pending. The text moves
  // in OnLButtonUp, if the button comes up outside the selection. A nonzero protect mode rules the
  // drag out, and the press then places the caret.
  if (HasSelection(view) && IsPointInSelection(view, page, point) && view->GetProtectMode() == 0) {
    m_bDragPending = 1;
    view->SetCursor(DragCursor());
    return;
  }
  CancelSelection(view, true);
  if (!column->HoldsRows()) {
    UpdateCaret(view);
    return;
  }
  column->Activate(view);
  column->OnLButtonDown(view, flags, point);
  // The column has worked out the caret from the press. The tool takes over both the position and
  // the chain id, since a position means nothing without its link.
  m_caret = column->GetCaret();
  m_nCaretId = column->GetChainId();
  UpdateCaret(view);
  PickUpCaretFormat(view);
  CBasicObj* first = view->GetFirstSelected();
  if (s_nKind == 0 && first != nullptr && first->IsActive()) first->UpdateCaret(view);
}

// With the left button down this either shows where a pending drag would drop or extends the
// selection. Without it, only the cursor's shape changes.
void CTextTool::OnMouseMove(CViewServices* view, UINT flags, CPoint point) {
  if (view == nullptr) return;
  AutoScroll(view);
  CTablePage* page = view->GetCurrentPage();
  CTextObj* column = ColumnUnder(view, page, point);
  if ((flags & kFlagLeftButton) != 0) {
    if (!HoldsRows(column)) return;
    const ChainPos at = PosFromPoint(view, page, point);
    if (at.IsNone()) return;
    if (HasSelection(view) && m_bDragPending) {
      if (!IsPointInSelection(view, page, point)) {
        // Ctrl is read on each move outside the selection, so the cursor changes between copy and
        // move during the drag.
        view->SetCursor((flags & kFlagCtrl) != 0 ? CopyCursor() : DragCursor());
        // Shows the drop place only. m_caret stays as it is, because it still belongs to the
        // selection being dragged.
        ColumnOf(view, at.id)->ShowCaretAt(view, at.pos);
      } else {
        HideCaret(view);
      }
      return;
    }
    // The word chosen by a double click stays as it is while the button is still down.
    if (m_bWordSelecting) return;
    if (m_bSelecting) {
      m_nCaretId = at.id;
      m_caret = at.pos;
    } else {
      // The first move after a press pins both ends to the caret the press left. Later moves take
      // the branch above and shift only the caret, so the anchor stays where the button went down.
      SetAnchor(Caret());
      SetExtent(Caret());
    }
    InvalidateSelection(view, nullptr);
    m_bSelecting = 1;
    if (HasSelection(view) && m_anchor != m_caret) HideCaret(view);
    return;
  }
  // The cursor's shape: the I-beam over text unless the text asks for its own.
  if (HoldsRows(column) && !IsPointInSelection(view, page, point)) {
    const CRect rect = column->GetRect();
    if (column->OnHover(view, 1, CPoint(point.x - rect.left, point.y - rect.top)) != 0) return;
    view->SetCursor(CCursorId::System(IDC_IBEAM));
    return;
  }
  // Also reached over the selection, where a press starts a drag instead of placing the caret.
  view->SetCursor(CCursorId::System(IDC_ARROW));
}

void CTextTool::OnLButtonUp(CViewServices* view, UINT flags, CPoint point) {
  if (view == nullptr) return;
  view->ReleaseCapture();
  m_bWordSelecting = 0;
  if (m_bTimerOn) {
    m_bTimerOn = 0;
    view->KillTimer(kAutoScrollTimer);
  }
  CTablePage* page = view->GetCurrentPage();
  CTextObj* column = ColumnUnder(view, page, point);
  if (HoldsRows(column) && HasSelection(view) && m_bDragPending && !IsPointInSelection(view, page, point)) {
    const ChainPos at = PosFromPoint(view, page, point);
    // The drop does what the cursor showed: Ctrl among the flags copies.
    if (!at.IsNone()) DropSelection(view, at, (flags & kFlagCtrl) != 0);
  } else if (!m_bSelecting || Anchor() == Caret()) {
    // A plain click never set m_bSelecting, and neither did a drag released inside the selection,
    // so both end with nothing selected. So does a selecting drag that came back to its anchor.
    CancelSelection(view, true);
  }
  // Cleared only now, because the branches above and IsPointInSelection's use there depend on the
  // state of the gesture.
  m_bDragPending = 0;
  m_bSelecting = 0;
  PickUpCaretFormat(view);
}

void CTextTool::OnLButtonDblClk(CViewServices* view, UINT flags, CPoint point) {
  if (view == nullptr) return;
  CancelSelection(view, true);
  CTextObj* column = ColumnUnder(view, view->GetCurrentPage(), point);
  if (!HoldsRows(column)) return;
  if (!column->IsActive()) column->Activate(view);
  // The column gets an ordinary press first, which puts its caret under the mouse, and then the
  // double click, which works from there.
  column->OnLButtonDown(view, flags, point);
  column->OnLButtonDblClk(view, flags, point);
  const int id = column->GetChainId();
  m_nCaretId = id;
  m_caret = column->GetCaret();
  SetExtent(Caret());
  // If the column set no anchor, the range is empty and stands at its caret.
  SetAnchor(ChainPos{id, column->GetAnchor().IsNone() ? column->GetCaret() : column->GetAnchor()});
  column->ClearSelectionMarks(view, false);
  // The first flag stops OnMouseMove from changing the range; the second keeps OnLButtonUp from
  // cancelling it unless anchor and caret coincide.
  m_bWordSelecting = 1;
  m_bSelecting = 1;
  HideCaret(view);
  PickUpCaretFormat(view);
}

void CTextTool::OnRButtonDown(CViewServices* view, UINT flags, CPoint point) {
  // The result is not needed: a right press with no object under it does nothing here.
  if (view != nullptr) HandToSelectTool(view, flags, point, true);
}

// ---- keys ----

void CTextTool::OnKeyDown(CViewServices* view, UINT key, UINT, UINT) {
  switch (key) {
    case kKeyBack: DeleteBackward(view); break;
    case kKeyTab: InsertTab(view); break;
    case kKeyEnter: InsertParagraph(view); break;
    case kKeyShift: BeginKeySelection(view); break;
    case kKeyEnd:
      CancelSelection(view, true);
      MoveToLineEnd(view);
      break;
    case kKeyHome:
      CancelSelection(view, true);
      MoveToLineStart(view);
      break;
    case kKeyLeft:
      CancelSelection(view, true);
      MoveCaretLeft(view);
      break;
    case kKeyUp:
      CancelSelection(view, true);
      MoveCaretUp(view);
      break;
    case kKeyRight:
      CancelSelection(view, true);
      MoveCaretRight(view);
      break;
    case kKeyDown:
      CancelSelection(view, true);
      MoveCaretDown(view);
      break;
    case kKeyDelete: DeleteForward(view); break;
    // Other keys skip the format pickup below.
    default: return;
  }
  PickUpCaretFormat(view);
}

void CTextTool::InsertTab(CViewServices* view) {
  std::string spaces;
  // Each space is a two-byte pair, blank and zero, so a tab adds 8 bytes. The explicit length is
  // needed, as a plain C string would end at the zero byte.
  for (int k = 0; k < kTabSpaces; ++k) spaces.append(" \0", 2);
  OnChar(view, spaces);
}

void CTextTool::BeginKeySelection(CViewServices* view) {
  // A held Shift repeats its key message; an existing range keeps its anchor.
  if (HasSelection(view)) return;
  SetAnchor(Caret());
  SetExtent(Caret());
}

// ---- navigation ----

template <class Move>
void CTextTool::MoveInColumn(CViewServices* view, Move move, bool copyBack) {
  CTextObj* column = GetCaretTextObj(view);
  if (column == nullptr) return;
  if (!column->IsActive()) column->Activate(view);
  // The move starts from the column's own caret, so that is first set to the tool's.
  column->SetCaretPosition(m_caret);
  move(*column);
  // A move inside the column reports to the tool itself; the row moves do not.
  if (copyBack) {
    m_caret = column->GetCaret();
    m_nCaretId = column->GetChainId();
  }
  UpdateCaret(view);
}

void CTextTool::MoveCaretLeft(CViewServices* view) {
  // No copying back: the move may end in another link and report that link's chain id, which the
  // starting column's id would overwrite.
  MoveInColumn(view, [view](CTextObj& c) { c.MoveCaretLeft(view); }, false);
}
void CTextTool::MoveCaretRight(CViewServices* view) {
  MoveInColumn(view, [view](CTextObj& c) { c.MoveCaretRight(view); }, false);
}
void CTextTool::MoveCaretUp(CViewServices* view) {
  MoveInColumn(view, [view](CTextObj& c) { c.MoveCaretUp(view); }, false);
}
void CTextTool::MoveCaretDown(CViewServices* view) {
  MoveInColumn(view, [view](CTextObj& c) { c.MoveCaretDown(view); }, false);
}
void CTextTool::MoveToLineStart(CViewServices* view) {
  MoveInColumn(view, [view](CTextObj& c) { c.MoveToRowStart(view); }, true);
}
void CTextTool::MoveToLineEnd(CViewServices* view) {
  MoveInColumn(view, [view](CTextObj& c) { c.MoveToRowEnd(view); }, true);
}

namespace {
// The first caret place of the text: behind a leading paragraph mark.
TextPos DocStartOf(const CTextObj& first) {
  const CTextRow* row = first.GetRow(0);
  const CSentence* run = row != nullptr ? row->GetSentence(0) : nullptr;
  // With a leading mark the caret place is {0, 0, 2}; a missing row or run gives {0, 0, 0}.
  if (run != nullptr && run->IsParagraphMark()) return TextPos{0, 0, 2};
  return kTextStart;
}
}  // namespace

void CTextTool::MoveToDocStart(CViewServices* view) {
  CancelSelection(view, true);
  m_nCaretId = 0;
  CTextObj* first = ColumnOf(view, 0);
  if (HoldsRows(first)) {
    ShowColumnPage(view, first);
    m_caret = DocStartOf(*first);
  }
  UpdateCaret(view);
  if (view != nullptr) view->EnsureVisible(nullptr);
}

void CTextTool::MoveToDocEnd(CViewServices* view) {
  if (!HoldsRows(ColumnOf(view, 0))) return;
  if (view != nullptr) view->SetCursor(CCursorId::System(IDC_WAIT));
  CancelSelection(view, true);
  // Reflow comes before the end is read, since it can change which link and row the text ends in.
  ReflowTexts(view, false);
  const ChainPos end = GetDocEndPos(view);
  m_nCaretId = end.id;
  m_caret = end.pos;
  ShowColumnPage(view, GetCaretTextObj(view));
  UpdateCaret(view);
  view->EnsureVisible(nullptr);
}

// Unlike MoveToDocStart, this keeps the selection and its anchor and moves only the caret.
void CTextTool::SelectToDocStart(CViewServices* view) {
  CTextObj* first = ColumnOf(view, 0);
  if (!HoldsRows(first)) return;
  m_nCaretId = 0;
  ShowColumnPage(view, first);
  m_caret = DocStartOf(*first);
  InvalidateSelection(view, nullptr);
  HideCaret(view);
  view->EnsureVisible(nullptr);
}

void CTextTool::SelectToDocEnd(CViewServices* view) {
  if (!HoldsRows(ColumnOf(view, 0))) return;
  // Takes the end from the current layout, without the reflow that MoveToDocEnd and SelectAll do
  // first.
  const ChainPos end = GetDocEndPos(view);
  m_nCaretId = end.id;
  m_caret = end.pos;
  ShowColumnPage(view, GetCaretTextObj(view));
  InvalidateSelection(view, nullptr);
  view->EnsureVisible(nullptr);
}

void CTextTool::SelectAll(CViewServices* view) {
  if (!HoldsRows(ColumnOf(view, 0))) return;
  CancelSelection(view, true);
  ReflowTexts(view, false);
  const ChainPos end = GetDocEndPos(view);
  SetExtent(end);
  m_nCaretId = end.id;
  m_caret = end.pos;
  // The anchor is the bare start, not DocStartOf, so a leading paragraph mark is selected too.
  SetAnchor(ChainPos{0, kTextStart});
  InvalidateRange(view, Anchor(), Extent(), nullptr);
  HideCaret(view);
}
