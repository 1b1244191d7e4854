/*
 * Keeps a text object's selection and its highlight in step with keys and mouse. The selection
 * runs from an anchor to the caret, and highlighting inverts pixels, so inverting a range twice
 * restores it. The last painted end is remembered so that an extension inverts just the
 * difference. A button press either starts a drag of the selected text or places the caret, moves
 * show the drop place or extend the selection, and the release drops the text or ends the gesture.
 * All of this state lives in the text object, not here.
 */
#include "text/TextSelection.h"

#include <algorithm>

#include "base/ItemList.h"
#include "model/UndoManager.h"
#include "model/UndoMode.h"
#include "model/ViewServices.h"
#include "text/TextDragCursors.h"
#include "text/TextEditor.h"
#include "text/TextObj.h"

namespace {

constexpr UINT kMouseLeft = 0x0001;
constexpr UINT kMouseControl = 0x0008;
constexpr UINT kDropDownFirstId = 33189;  // + item number, the first item being 1
// One above kDropDownFirstId, because menu items count from 1 while the index handed to
// OnMacroMenu counts from 0.
constexpr UINT kMacroMenuFirstId = 33190;
constexpr int kDropDownMaxItems = 30;

void SetCursorOf(CViewServices* view, const CCursorId& cursor) {
  if (view != nullptr) view->SetCursor(cursor);
}

void HideCaretOf(CViewServices* view) {
  if (view == nullptr) return;
  if (CWindowServices* window = view->GetWindow()) window->HideCaret();
}

}  // namespace

// ---- selection ----

void CTextSelection::GetSelection(TextPos& start, TextPos& end, bool ordered) const {
  // Without rows or a selection both ends come back as the origin, which looks the same as an
  // empty selection there; callers that care ask HasSelection first.
  if (Text().LaidRows().empty() || !Text().HasSelection()) {
    start = end = TextPos{0, 0, 0};
    return;
  }
  start = Text().Edit().anchor;
  end = Text().CaretPos();
  // Unordered, start is the anchor and end the caret, so a selection made backwards has its end
  // before its start.
  if (ordered && end < start) std::swap(start, end);
}

// Takes a point relative to the text object. Both ends count as inside, and a point that maps to
// no position is outside.
bool CTextSelection::IsPointInSelection(CViewServices* view, UINT flags, int x, int y) {
  if (!Text().HasSelection()) return false;
  TextPos start;
  TextPos end;
  Text().GetSelection(start, end, true);
  const TextPos at = Text().PointToPos(view, flags, x, y);
  return !at.IsNone() && start <= at && at <= end;
}

// Must run before the caret moves, since the caret's present place becomes the anchor. An existing
// anchor stays, so repeated extensions grow the same selection.
void CTextSelection::BeginShiftSelect() {
  if (!Text().HasSelection()) Text().EditState().anchor = Text().CaretPos();
}

// With repaint, undoes the highlight by inverting it a second time. The range ends at the last
// painted end rather than the caret, because the caret may have moved since the highlight was
// drawn. The result is always -1.
int CTextSelection::ClearSelectionMarks(CViewServices* view, bool repaint) {
  const TextEditState& edit = Text().Edit();
  if (Text().HasSelection() && repaint)
    Text().InvertRange(view, edit.anchor, edit.lastPainted.IsNone() ? Text().CaretPos() : edit.lastPainted, nullptr);
  Text().ForgetSelection();
  return -1;
}

void CTextSelection::InvertRange(CViewServices* view, const TextPos& from, const TextPos& to, CDC* dc) {
  if (from == to) return;
  const TextPos end = Text().GetEndPos();
  const TextPos origin{0, 0, 0};
  // An end outside the text means the selection no longer fits it, so it is forgotten and nothing
  // is drawn. Repaint has to be false here: clearing with repaint would ask for this same range to
  // be inverted again.
  if (from < origin || to < origin || from > end || to > end) {
    Text().ClearSelectionMarks(view, false);
    return;
  }
  TextPos start = from;
  TextPos last = to;
  if (last < start) std::swap(start, last);
  const int height = Text().m_rect.Height();
  // Cuts the band to the text object's height, so rows that stick out above or below are not
  // inverted outside it; empty bands are skipped.
  auto invertBand = [&](CTextRow* row, int left, int right) {
    const int top = std::max(0, row->GetTop());
    const int bottom = std::min(height, row->GetBottom());
    if (right > left && bottom > top) row->InvertRect(view, CRect(left, top, right, bottom), dc);
  };
  CTextRow* first = Text().GetRow(start.row);
  CTextRow* final = Text().GetRow(last.row);
  if (first == nullptr || final == nullptr) return;
  const int startX = Text().PosToPoint(view, start).x;
  const int endX = Text().PosToPoint(view, last).x;
  if (start.row == last.row) {
    invertBand(first, startX, endX);
    return;
  }
  // Over several rows, the first is inverted from the start to its right edge, those between in
  // full, and the last from its left edge to the end.
  invertBand(first, startX, first->GetRight());
  for (int r = start.row + 1; r < last.row; ++r) {
    CTextRow* row = Text().GetRow(r);
    invertBand(row, row->GetLeft(), row->GetRight());
  }
  invertBand(final, final->GetLeft(), endX);
}

// With a dc the whole selection is inverted, which suits a freshly painted background. Without
// one, just the stretch between the last painted end and the caret is. With the end last painted
// at offset 5, moving the caret to 8 inverts 5 to 8; going back to 6 inverts 6 to 8 again and so
// restores it.
void CTextSelection::DrawSelection(CViewServices* view, CDC* dc) {
  if (!Text().HasSelection()) return;
  if (dc != nullptr) {
    TextPos start;
    TextPos end;
    Text().GetSelection(start, end, true);
    Text().InvertRange(view, start, end, dc);
    return;
  }
  Text().InvertRange(view, Text().Edit().lastPainted.IsNone() ? Text().Edit().anchor : Text().Edit().lastPainted,
                     Text().CaretPos(), nullptr);
  // Asked again because InvertRange forgets a selection whose ends lie outside the text.
  if (Text().HasSelection()) Text().EditState().lastPainted = Text().CaretPos();
}

void CTextSelection::InvalidateText(CViewServices* view, CDC* dc) {
  Text().InvertRange(view, TextPos{0, 0, 0}, Text().GetEndPos(), dc);
}

void CTextSelection::SelectAll(CViewServices* view) {
  if (Text().LaidRows().empty() || !Text().IsActive()) return;
  const TextEditState& edit = Text().Edit();
  // The old highlight must be undone first, otherwise inverting the whole text would leave the
  // formerly selected part looking unselected.
  if (Text().HasSelection())
    Text().InvertRange(view, edit.anchor, edit.lastPainted.IsNone() ? Text().CaretPos() : edit.lastPainted, nullptr);
  Text().EditState().anchor = TextPos{0, 0, 0};
  Text().SetCaretPosition(Text().GetEndPos());
  Text().CaretPos() = Text().GetEndPos();
  Text().InvertRange(view, Text().Edit().anchor, Text().CaretPos(), nullptr);
  Text().EditState().lastPainted = Text().CaretPos();
  Text().RefreshCaret(view);
}

// ---- extension by keys ----

void CTextSelection::ExtendSelLeft(CViewServices* view) {
  Text().MoveCaretLeft(view);
  Text().DrawSelection(view, nullptr);
}

void CTextSelection::ExtendSelRight(CViewServices* view) {
  Text().MoveCaretRight(view);
  Text().DrawSelection(view, nullptr);
}

void CTextSelection::ExtendSelUp(CViewServices* view) {
  Text().MoveCaretUp(view);
  Text().DrawSelection(view, nullptr);
}

void CTextSelection::ExtendSelDown(CViewServices* view) {
  Text().MoveCaretDown(view);
  Text().DrawSelection(view, nullptr);
}

void CTextSelection::ExtendSelToLineStart(CViewServices* view) {
  Text().MoveToRowStart(view);
  Text().DrawSelection(view, nullptr);
}

void CTextSelection::ExtendSelToLineEnd(CViewServices* view) {
  Text().MoveToRowEnd(view);
  Text().DrawSelection(view, nullptr);
}

void CTextSelection::ExtendSelToBegin(CViewServices* view) {
  if (Text().LaidRows().empty() || !Text().IsActive()) return;
  Text().SetCaretPosition(Text().RowStartPos(0));
  Text().CaretMoved(view);
  Text().DrawSelection(view, nullptr);
  if (view != nullptr) view->EnsureVisible(&Text());
}

void CTextSelection::ExtendSelToEnd(CViewServices* view) {
  if (Text().LaidRows().empty() || !Text().IsActive()) return;
  Text().SetCaretPosition(Text().GetEndPos());
  Text().CaretMoved(view);
  Text().DrawSelection(view, nullptr);
  if (view != nullptr) view->EnsureVisible(&Text());
}

// ---- mouse ----

void CTextSelection::OnLButtonDown(CViewServices* view, UINT flags, CPoint point) {
  if (!Text().IsActive() || !Text().m_rect.PtInRect(point)) return;
  const CPoint local(point.x - Text().m_rect.left, point.y - Text().m_rect.top);
  if (!Text().LaidRows().empty()) {
    const bool protectedDoc = view != nullptr && view->GetProtectMode() != 0;
    // A press inside the selection may begin a drag, so the selection is kept and the decision
    // left to OnLButtonUp. In a protected document the press places the caret as usual.
    if (Text().HasNonEmptySelection() && IsPointInSelection(view, flags, local.x, local.y) && !protectedDoc) {
      Text().EditState().dragPending = 1;
      SetCursorOf(view, DragCursor());
      return;
    }
    Text().ClearSelectionMarks(view, true);
    if (auto* row = dynamic_cast<CTextRow*>(Text().ChildAt(view, local))) {
      Text().SetCurrentRow(row);
      row->OnLButtonDown(view, flags, local);
    }
    Text().RefreshCaret(view);
  } else {
    Text().CaretPos() = TextPos{0, 0, 0};
    Text().RefreshCaret(view);
  }
  if (GetDropDownRect().PtInRect(local)) ShowDropDownMenu(view);
}

void CTextSelection::OnMouseMove(CViewServices* view, UINT flags, CPoint point) {
  if (!Text().m_rect.PtInRect(point)) return;
  const CPoint local(point.x - Text().m_rect.left, point.y - Text().m_rect.top);
  // Ctrl+Shift shows the copy cursor too, and the drop then copies.
  const CCursorId& dragCursor = (flags & kMouseControl) != 0 ? CopyCursor() : DragCursor();
  const bool leftDown = (flags & kMouseLeft) != 0;
  if (!Text().IsActive()) {
    if (!leftDown) return;
    SetCursorOf(view, dragCursor);
    // An inactive table cell under a drag shows a caret at the place below the mouse.
    if (Text().IsTableCell()) Text().ShowCaretAt(view, Text().PointToPos(view, flags, local.x, local.y));
    return;
  }
  if (!Text().LaidRows().empty() && leftDown) {
    if (Text().Edit().dragPending) {
      // The caret marks the drop place while the mouse is outside the selection; inside it is
      // hidden, as a release there moves nothing.
      if (!IsPointInSelection(view, flags, local.x, local.y)) {
        SetCursorOf(view, dragCursor);
        Text().ShowCaretAt(view, Text().PointToPos(view, flags, local.x, local.y));
      } else {
        HideCaretOf(view);
      }
      return;
    }
    // After a double click, moves with the button held leave the selection alone until the release
    // clears wordSelecting.
    if (!Text().Edit().wordSelecting) {
      // The first move of a drag fixes the anchor at the caret the press has set. The selecting
      // flag also tells OnLButtonUp to keep the selection.
      if (!Text().Edit().selecting) {
        Text().EditState().selecting = 1;
        if (!Text().HasSelection()) Text().EditState().anchor = Text().CaretPos();
      }
      const TextPos at = Text().PointToPos(view, flags, local.x, local.y);
      if (!at.IsNone()) Text().SetCaretPosition(at);
      Text().DrawSelection(view, nullptr);
      if (Text().HasNonEmptySelection()) {
        HideCaretOf(view);
      } else {
        Text().RefreshCaret(view);
      }
    }
  }
  const bool overSelection = !leftDown && !Text().Edit().dragPending && Text().HasNonEmptySelection() &&
                             IsPointInSelection(view, flags, local.x, local.y);
  const bool overButton = GetDropDownRect().PtInRect(local);
  SetCursorOf(view, CCursorId::System(overSelection || overButton ? IDC_ARROW : IDC_IBEAM));
}

void CTextSelection::OnLButtonUp(CViewServices* view, UINT flags, CPoint point) {
  if (Text().LaidRows().empty()) return;
  Text().EditState().wordSelecting = 0;
  // Releasing outside the object cancels a pending drag but leaves the selection as it is.
  if (!Text().IsActive() || !Text().m_rect.PtInRect(point)) {
    Text().EditState().dragPending = 0;
    Text().EditState().selecting = 0;
    return;
  }
  const CPoint local(point.x - Text().m_rect.left, point.y - Text().m_rect.top);
  // Anchor and caret at the same place select nothing, so there is no highlight to undo.
  if (Text().HasSelection() && Text().Edit().anchor == Text().CaretPos()) Text().ClearSelectionMarks(view, false);
  const bool protectedDoc = view != nullptr && view->GetProtectMode() != 0;
  if (Text().Edit().dragPending && Text().HasNonEmptySelection() &&
      !IsPointInSelection(view, flags, local.x, local.y) && !protectedDoc) {
    DropSelection(view, flags, local);
  } else if (!Text().Edit().selecting) {
    Text().ClearSelectionMarks(view, true);
  }
  SetCursorOf(view, CCursorId::System(IDC_IBEAM));
  Text().EditState().dragPending = 0;
  Text().EditState().selecting = 0;
  CTextEditor(Text()).TakeTypingFormatAtCaret();
}

// Moves the selected text to the drop point, or copies it with Ctrl held. Places are kept as text
// indexes, since row and run positions change as text is inserted and deleted.
void CTextSelection::DropSelection(CViewServices* view, UINT flags, CPoint local) {
  if (!Text().IsChained() && view != nullptr) view->UndoManager().RecordTextObj(UndoMode::NewEdit, &Text());
  const TextPos drop = Text().PointToPos(view, flags, local.x, local.y);
  const int i = Text().PosToIndex(drop);
  if (i < 0) return;
  TextPos start;
  TextPos end;
  Text().GetSelection(start, end, true);
  const int s = Text().PosToIndex(start);
  const int e = Text().PosToIndex(end);
  std::vector<std::unique_ptr<CTextRow>> rows;
  // The runs are copied before anything is changed, as the deletion below would take them away.
  Text().CopyRangeRuns(view, start, end, rows);
  int movedStart = i;
  int n = 0;
  if ((flags & kMouseControl) != 0) {
    n = Text().InsertObjectsAt(view, drop, rows);
  } else if (i > e) {
    n = Text().InsertObjectsAt(view, drop, rows);
    Text().DeleteSelectedText(view);
    movedStart = s + i - e;
  } else {
    Text().DeleteSelectedText(view);
    // The drop lies before the selection: its index is unchanged.
    n = Text().InsertObjectsAt(view, Text().IndexToPos(i), rows);
  }
  // Has to come before the indexes are turned back into positions, which refer to the newly laid
  // out rows.
  Text().Reflow(view, 0, false);
  const bool copied = (flags & kMouseControl) != 0;
  // A copy keeps the caret at the drop; moved text has its anchor at its start.
  Text().EditState().anchor = Text().IndexToPos(copied ? movedStart + n : movedStart);
  Text().SetCaretPosition(Text().IndexToPos(copied ? movedStart : movedStart + n));
  // With no painted end recorded, ClearSelectionMarks and SelectAll take the highlight to reach
  // the caret.
  Text().EditState().lastPainted = TextPos::None();
  Text().InvalidateSelf(view);
  HideCaretOf(view);
}

void CTextSelection::OnLButtonDblClk(CViewServices* view, UINT flags, CPoint point) {
  if (!Text().m_rect.PtInRect(point)) return;
  const CPoint local(point.x - Text().m_rect.left, point.y - Text().m_rect.top);
  if (Text().IsActive()) {
    Text().EditState().wordSelecting = 1;
    Text().ClearSelectionMarks(view, true);
    // The row's current run is set from the caret before the row gets the double click.
    if (CTextRow* row = Text().GetCurrentRow()) {
      row->SetCurrentRun(row->GetSentence(Text().CaretPos().run));
      row->OnLButtonDblClk(view, flags, local);
    }
  } else {
    // Activation comes first because OnLButtonDown ignores an inactive object; the double click
    // then acts as a single press.
    Text().Activate(view);
    Text().OnLButtonDown(view, flags, point);
  }
  Text().RefreshCaret(view);
  SetCursorOf(view, CCursorId::System(IDC_IBEAM));
  CTextEditor(Text()).TakeTypingFormatAtCaret();
}

// ---- drop-down button ----

CRect CTextSelection::GetDropDownRect() const {
  if (Text().TextBox().m_strItemList.empty()) return {};
  const int w = Text().m_rect.Width();
  const int h = Text().m_rect.Height();
  return CRect(w - 57, h / 2 - 23, w - 11, h / 2 + 23);
}

void CTextSelection::ShowDropDownMenu(CViewServices* view) {
  const std::string& list = Text().TextBox().m_strItemList;
  CWindowServices* window = view != nullptr ? view->GetWindow() : nullptr;
  const int separators = CountListSeparators(list);
  if (window == nullptr || separators < 2) return;
  CMenuData menu;
  // Items 1 to separators - 1 are offered, up to kDropDownMaxItems, and the first empty one ends
  // the menu. Four separators give at most three items, with ids 33190 to 33192.
  for (int i = 1; i < separators && int(menu.size()) < kDropDownMaxItems; ++i) {
    std::string item = GetListItem(list, i);
    if (item.empty()) break;
    menu.push_back(CMenuItem{kDropDownFirstId + UINT(i), std::move(item), MF_STRING, {}});
  }
  if (menu.empty()) return;
  const UINT chosen = window->TrackPopupMenu(menu, window->GetCursorPos());
  // An id outside the menu's range does nothing. The second item, 33191, is passed on as index 1.
  if (chosen >= kMacroMenuFirstId && chosen < kMacroMenuFirstId + UINT(kDropDownMaxItems))
    Text().OnMacroMenu(view, int(chosen - kMacroMenuFirstId));
}
