// The selection of a text object, highlighted by inverting pixels (drawing
// twice erases it), its extension by keys and mouse, dragging selected text
// to move or copy it, and the drop-down button of a text box.
#include <algorithm>

#include "base/ItemList.h"
#include "model/UndoManager.h"
#include "model/ViewServices.h"
#include "model/UndoMode.h"
#include "text/TextDragCursors.h"
#include "text/TextObj.h"

namespace {

constexpr UINT kMouseLeft = 0x0001;
constexpr UINT kMouseControl = 0x0008;
constexpr UINT kDropDownFirstId = 33189;  // + item number, the first item being 1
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

void CTextObj::GetSelection(TextPos& start, TextPos& end, bool ordered) const {
  if (m_rows.empty() || !HasSelection()) {
    start = end = TextPos{0, 0, 0};
    return;
  }
  start = Edit().anchor;
  end = m_caret;
  if (ordered && end < start) std::swap(start, end);
}

bool CTextObj::IsPointInSelection(CViewServices* view, UINT flags, int x, int y) {
  if (!HasSelection()) return false;
  TextPos start;
  TextPos end;
  GetSelection(start, end, true);
  const TextPos at = PointToPos(view, flags, x, y);
  return !at.IsNone() && start <= at && at <= end;
}

void CTextObj::BeginShiftSelect() {
  if (!HasSelection()) EditState().anchor = m_caret;
}

int CTextObj::ClearSelectionMarks(CViewServices* view, bool repaint) {
  const TextEditState& edit = Edit();
  if (HasSelection() && repaint) InvertRange(view, edit.anchor, edit.lastPainted.IsNone() ? m_caret : edit.lastPainted, nullptr);
  ForgetSelection();
  return -1;
}

void CTextObj::InvertRange(CViewServices* view, const TextPos& from, const TextPos& to, CDC* dc) {
  if (from == to) return;
  const TextPos end = GetEndPos();
  const TextPos origin{0, 0, 0};
  if (from < origin || to < origin || from > end || to > end) {
    ClearSelectionMarks(view, false);
    return;
  }
  TextPos start = from;
  TextPos last = to;
  if (last < start) std::swap(start, last);
  const int height = m_rect.Height();
  auto invertBand = [&](CTextRow* row, int left, int right) {
    const int top = std::max(0, row->GetTop());
    const int bottom = std::min(height, row->GetBottom());
    if (right > left && bottom > top) row->InvertRect(view, CRect(left, top, right, bottom), dc);
  };
  CTextRow* first = GetRow(start.row);
  CTextRow* final = GetRow(last.row);
  if (first == nullptr || final == nullptr) return;
  const int startX = PosToPoint(view, start).x;
  const int endX = PosToPoint(view, last).x;
  if (start.row == last.row) {
    invertBand(first, startX, endX);
    return;
  }
  invertBand(first, startX, first->GetRight());
  for (int r = start.row + 1; r < last.row; ++r) {
    CTextRow* row = GetRow(r);
    invertBand(row, row->GetLeft(), row->GetRight());
  }
  invertBand(final, final->GetLeft(), endX);
}

void CTextObj::DrawSelection(CViewServices* view, CDC* dc) {
  if (!HasSelection()) return;
  if (dc != nullptr) {
    TextPos start;
    TextPos end;
    GetSelection(start, end, true);
    InvertRange(view, start, end, dc);
    return;
  }
  InvertRange(view, Edit().lastPainted.IsNone() ? Edit().anchor : Edit().lastPainted, m_caret, nullptr);
  if (HasSelection()) EditState().lastPainted = m_caret;
}

void CTextObj::InvalidateText(CViewServices* view, CDC* dc) { InvertRange(view, TextPos{0, 0, 0}, GetEndPos(), dc); }

void CTextObj::SelectAll(CViewServices* view) {
  if (m_rows.empty() || !IsActive()) return;
  const TextEditState& edit = Edit();
  if (HasSelection()) InvertRange(view, edit.anchor, edit.lastPainted.IsNone() ? m_caret : edit.lastPainted, nullptr);
  EditState().anchor = TextPos{0, 0, 0};
  SetCaretPosition(GetEndPos());
  m_caret = GetEndPos();
  InvertRange(view, Edit().anchor, m_caret, nullptr);
  EditState().lastPainted = m_caret;
  RefreshCaret(view);
}

// ---- extension by keys ----

void CTextObj::ExtendSelLeft(CViewServices* view) {
  MoveCaretLeft(view);
  DrawSelection(view, nullptr);
}

void CTextObj::ExtendSelRight(CViewServices* view) {
  MoveCaretRight(view);
  DrawSelection(view, nullptr);
}

void CTextObj::ExtendSelUp(CViewServices* view) {
  MoveCaretUp(view);
  DrawSelection(view, nullptr);
}

void CTextObj::ExtendSelDown(CViewServices* view) {
  MoveCaretDown(view);
  DrawSelection(view, nullptr);
}

void CTextObj::ExtendSelToLineStart(CViewServices* view) {
  MoveToRowStart(view);
  DrawSelection(view, nullptr);
}

void CTextObj::ExtendSelToLineEnd(CViewServices* view) {
  MoveToRowEnd(view);
  DrawSelection(view, nullptr);
}

void CTextObj::ExtendSelToBegin(CViewServices* view) {
  if (m_rows.empty() || !IsActive()) return;
  SetCaretPosition(RowStartPos(0));
  CaretMoved(view);
  DrawSelection(view, nullptr);
  if (view != nullptr) view->EnsureVisible(this);
}

void CTextObj::ExtendSelToEnd(CViewServices* view) {
  if (m_rows.empty() || !IsActive()) return;
  SetCaretPosition(GetEndPos());
  CaretMoved(view);
  DrawSelection(view, nullptr);
  if (view != nullptr) view->EnsureVisible(this);
}

// ---- mouse ----

void CTextObj::OnLButtonDown(CViewServices* view, UINT flags, CPoint point) {
  if (!IsActive() || !m_rect.PtInRect(point)) return;
  const CPoint local(point.x - m_rect.left, point.y - m_rect.top);
  if (!m_rows.empty()) {
    const bool protectedDoc = view != nullptr && view->GetProtectMode() != 0;
    if (HasNonEmptySelection() && IsPointInSelection(view, flags, local.x, local.y) && !protectedDoc) {
      EditState().dragPending = 1;
      SetCursorOf(view, DragCursor());
      return;
    }
    ClearSelectionMarks(view, true);
    if (auto* row = dynamic_cast<CTextRow*>(ChildAt(view, local))) {
      SetCurrentRow(row);
      row->OnLButtonDown(view, flags, local);
    }
    RefreshCaret(view);
  } else {
    m_caret = TextPos{0, 0, 0};
    RefreshCaret(view);
  }
  if (GetDropDownRect().PtInRect(local)) ShowDropDownMenu(view);
}

void CTextObj::OnMouseMove(CViewServices* view, UINT flags, CPoint point) {
  if (!m_rect.PtInRect(point)) return;
  const CPoint local(point.x - m_rect.left, point.y - m_rect.top);
  // Ctrl+Shift shows the copy cursor too, and the drop then copies.
  const CCursorId& dragCursor = (flags & kMouseControl) != 0 ? CopyCursor() : DragCursor();
  const bool leftDown = (flags & kMouseLeft) != 0;
  if (!IsActive()) {
    if (!leftDown) return;
    SetCursorOf(view, dragCursor);
    if (IsTableCell()) ShowCaretAt(view, PointToPos(view, flags, local.x, local.y));
    return;
  }
  if (!m_rows.empty() && leftDown) {
    if (Edit().dragPending) {
      if (!IsPointInSelection(view, flags, local.x, local.y)) {
        SetCursorOf(view, dragCursor);
        ShowCaretAt(view, PointToPos(view, flags, local.x, local.y));
      } else {
        HideCaretOf(view);
      }
      return;
    }
    if (!Edit().wordSelecting) {
      if (!Edit().selecting) {
        EditState().selecting = 1;
        if (!HasSelection()) EditState().anchor = m_caret;
      }
      const TextPos at = PointToPos(view, flags, local.x, local.y);
      if (!at.IsNone()) SetCaretPosition(at);
      DrawSelection(view, nullptr);
      if (HasNonEmptySelection()) {
        HideCaretOf(view);
      } else {
        RefreshCaret(view);
      }
    }
  }
  const bool overSelection = !leftDown && !Edit().dragPending && HasNonEmptySelection() &&
                             IsPointInSelection(view, flags, local.x, local.y);
  const bool overButton = GetDropDownRect().PtInRect(local);
  SetCursorOf(view, CCursorId::System(overSelection || overButton ? IDC_ARROW : IDC_IBEAM));
}

void CTextObj::OnLButtonUp(CViewServices* view, UINT flags, CPoint point) {
  if (m_rows.empty()) return;
  EditState().wordSelecting = 0;
  if (!IsActive() || !m_rect.PtInRect(point)) {
    EditState().dragPending = 0;
    EditState().selecting = 0;
    return;
  }
  const CPoint local(point.x - m_rect.left, point.y - m_rect.top);
  if (HasSelection() && Edit().anchor == m_caret) ClearSelectionMarks(view, false);
  const bool protectedDoc = view != nullptr && view->GetProtectMode() != 0;
  if (Edit().dragPending && HasNonEmptySelection() && !IsPointInSelection(view, flags, local.x, local.y) &&
      !protectedDoc) {
    DropSelection(view, flags, local);
  } else if (!Edit().selecting) {
    ClearSelectionMarks(view, true);
  }
  SetCursorOf(view, CCursorId::System(IDC_IBEAM));
  EditState().dragPending = 0;
  EditState().selecting = 0;
  TakeTypingFormatAtCaret();
}

void CTextObj::DropSelection(CViewServices* view, UINT flags, CPoint local) {
  if (!IsChained() && view != nullptr) view->UndoManager().RecordTextObj(UndoMode::NewEdit, this);
  const TextPos drop = PointToPos(view, flags, local.x, local.y);
  const int i = PosToIndex(drop);
  if (i < 0) return;
  TextPos start;
  TextPos end;
  GetSelection(start, end, true);
  const int s = PosToIndex(start);
  const int e = PosToIndex(end);
  std::vector<std::unique_ptr<CTextRow>> rows;
  CopyRangeRuns(view, start, end, rows);
  int movedStart = i;
  int n = 0;
  if ((flags & kMouseControl) != 0) {
    n = InsertObjectsAt(view, drop, rows);
  } else if (i > e) {
    n = InsertObjectsAt(view, drop, rows);
    DeleteSelectedText(view);
    movedStart = s + i - e;
  } else {
    DeleteSelectedText(view);
    // The drop lies before the selection: its index is unchanged.
    n = InsertObjectsAt(view, IndexToPos(i), rows);
  }
  Reflow(view, 0, false);
  const bool copied = (flags & kMouseControl) != 0;
  // A copy keeps the caret at the drop; moved text has its anchor at its start.
  EditState().anchor = IndexToPos(copied ? movedStart + n : movedStart);
  SetCaretPosition(IndexToPos(copied ? movedStart : movedStart + n));
  EditState().lastPainted = TextPos::None();
  InvalidateSelf(view);
  HideCaretOf(view);
}

void CTextObj::OnLButtonDblClk(CViewServices* view, UINT flags, CPoint point) {
  if (!m_rect.PtInRect(point)) return;
  const CPoint local(point.x - m_rect.left, point.y - m_rect.top);
  if (IsActive()) {
    EditState().wordSelecting = 1;
    ClearSelectionMarks(view, true);
    if (CTextRow* row = GetCurrentRow()) {
      row->SetCurrentRun(row->GetSentence(m_caret.run));
      row->OnLButtonDblClk(view, flags, local);
    }
  } else {
    Activate(view);
    OnLButtonDown(view, flags, point);
  }
  RefreshCaret(view);
  SetCursorOf(view, CCursorId::System(IDC_IBEAM));
  TakeTypingFormatAtCaret();
}

// ---- drop-down button ----

CRect CTextObj::GetDropDownRect() const {
  if (m_textBox.m_strItemList.empty()) return {};
  const int w = m_rect.Width();
  const int h = m_rect.Height();
  return CRect(w - 57, h / 2 - 23, w - 11, h / 2 + 23);
}

void CTextObj::ShowDropDownMenu(CViewServices* view) {
  const std::string& list = m_textBox.m_strItemList;
  CWindowServices* window = view != nullptr ? view->GetWindow() : nullptr;
  const int separators = CountListSeparators(list);
  if (window == nullptr || separators < 2) return;
  CMenuData menu;
  for (int i = 1; i < separators && int(menu.size()) < kDropDownMaxItems; ++i) {
    std::string item = GetListItem(list, i);
    if (item.empty()) break;
    menu.push_back(CMenuItem{kDropDownFirstId + UINT(i), std::move(item), MF_STRING, {}});
  }
  if (menu.empty()) return;
  const UINT chosen = window->TrackPopupMenu(menu, window->GetCursorPos());
  if (chosen >= kMacroMenuFirstId && chosen < kMacroMenuFirstId + UINT(kDropDownMaxItems))
    OnMacroMenu(view, int(chosen - kMacroMenuFirstId));
}
