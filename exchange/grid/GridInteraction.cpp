// How the grid answers the user: mouse modes from a press to its release
// (selecting, sizing rows and columns, preparing an edit), the auto-scroll
// timer, the keys, the in-place editing cycle and dropped text.

#include <algorithm>

#include "exchange/grid/GridCtrl.h"
#include "exchange/grid/GridDialogSite.h"
#include "platform/WndBackend.h"
#include "exchange/grid/GridDropTarget.h"
#include "exchange/grid/GridInPlaceEdit.h"
#include "exchange/grid/GridTitleTip.h"
#include "platform/Clipboard.h"
#include "platform/DataObject.h"
#include "platform/DrawText.h"
#include "platform/PaintDC.h"
#include "platform/VirtualKeys.h"

namespace {

constexpr int kSizingLineWidthPx = 2;

}  // namespace

bool CVexelGridCtrl::SubclassSite(CGridDialogSite& site) {
  // A grid that already has a window is refused before the site is touched.
  if (IsWindow() || !site.Bind(*this)) return false;
  m_pSite = &site;
  SetBackend(site.MakeBackend(false));
  if (!CWnd::Create(WS_VISIBLE, site.GetClientRect(), nullptr, UINT(site.GetDlgCtrlID()), std::string(),
                    CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW)) {
    // Undoes the binding when the window can't be made, so the site does not keep a grid without a
    // window.
    site.ForgetGrid();
    m_pSite = nullptr;
    return false;
  }
  LOGFONT font;
  // A negative height asks for the character height, without the internal leading.
  font.lfHeight = -12;
  font.lfCharSet = GB2312_CHARSET;
  font.lfFaceName = "\xCB\xCE\xCC\xE5";  // 宋体
  SetFont(font, false);
  ResetScrollBars();
  return true;
}

// ---- mouse ----

bool CVexelGridCtrl::MouseOverColumnResizeArea(CPoint point) const {
  if (point.y >= GetFixedRowHeight()) return false;
  const CCellID cell = GetCellFromPt(point);
  CRect rect;
  if (!GetCellRect(cell, &rect)) return false;
  const int range = m_nResizeCaptureRange;
  // With a range of 3 and a cell from 50 to 100, x from 97 to 99 and from 50 to 52 count. The
  // second strip belongs to the border of the column before, which column 0 does not have.
  return (point.x >= rect.right - range && point.x < rect.right) || (cell.col != 0 && point.x < rect.left + range);
}

bool CVexelGridCtrl::MouseOverRowResizeArea(CPoint point) const {
  if (point.x >= GetFixedColumnWidth()) return false;
  const CCellID cell = GetCellFromPt(point);
  CRect rect;
  if (!GetCellRect(cell, &rect)) return false;
  const int range = m_nResizeCaptureRange;
  // The column test with the axes swapped: the strip at the top counts for the row before, so row
  // 0 has none.
  return (point.y >= rect.bottom - range && point.y < rect.bottom) || (cell.row != 0 && point.y < rect.top + range);
}

// Inverts the pixels, so drawing again at the same point takes the line away. m_mouseMode picks
// the direction and must stay the same between the two calls.
void CVexelGridCtrl::DrawSizingLine(CPoint point) {
  CClientDC dc(this);
  const CRect client = GetGridClientRect();
  if (m_mouseMode == EMouseMode::kSizingColumn)
    dc.InvertRect(CRect(point.x, client.top, point.x + kSizingLineWidthPx, client.bottom));
  else
    dc.InvertRect(CRect(client.left, point.y, client.right, point.y + kSizingLineWidthPx));
  m_bSizingLineShown = true;
  m_lastMousePoint = point;
}

void CVexelGridCtrl::EndSizingLine() {
  if (m_bSizingLineShown) DrawSizingLine(m_lastMousePoint);
  // Cleared after the call, since DrawSizingLine sets the flag even when it erases.
  m_bSizingLineShown = false;
}

void CVexelGridCtrl::BeginSizing(bool column, CPoint point) {
  m_mouseMode = column ? EMouseMode::kSizingColumn : EMouseMode::kSizingRow;
  CRect rect;
  GetCellRect(m_leftClickDownCell, &rect);
  // Near the leading border it is the line before that is sized.
  int& index = column ? m_leftClickDownCell.col : m_leftClickDownCell.row;
  const int near = column ? point.x - rect.left : point.y - rect.top;
  // With a range of 3, a press at 101 on a column that starts at 100 sizes the column before it.
  // `index` is a reference, so m_leftClickDownCell moves along and the second GetCellRect fetches
  // the right line.
  if (near < m_nResizeCaptureRange && index > 0) {
    --index;
    GetCellRect(m_leftClickDownCell, &rect);
  }
  m_nSizingIndex = index;
  DrawSizingLine(point);
  const CRect client = GetGridClientRect();
  // ClipCursor wants screen coordinates. The cursor is held from the leading edge of the sized
  // line to the end of the client area, so it can't be dragged to a negative size; OnLButtonUp
  // lifts the limit.
  const CPoint topLeft = ClientToScreen(column ? CPoint(rect.left, client.top) : CPoint(client.left, rect.top));
  const CPoint bottomRight = ClientToScreen(client.BottomRight());
  const CRect confine(topLeft, bottomRight);
  ClipCursor(&confine);
}

void CVexelGridCtrl::OnMouseMove(UINT flags, CPoint point) {
  const CRect client = GetGridClientRect();
  if (!client.PtInRect(point) && m_mouseMode != EMouseMode::kDragging && !(flags & MK_LBUTTON)) return;
  // Moves without the button set the divide modes, and OnLButtonDown later reads them to decide
  // whether a press starts sizing.
  if (!(flags & MK_LBUTTON)) {
    if (m_pTitleTip && m_pTitleTip->IsShown() && !m_rectTitleTipCell.PtInRect(point)) m_pTitleTip->Hide();
    if (m_bAllowColumnResize && point.y < GetFixedRowHeight() && MouseOverColumnResizeArea(point)) {
      if (m_mouseMode != EMouseMode::kOverColDivide) SetCursor(CCursorId::System(IDC_SIZEWE));
      m_mouseMode = EMouseMode::kOverColDivide;
    } else if (m_bAllowRowResize && point.x < GetFixedColumnWidth() && MouseOverRowResizeArea(point)) {
      if (m_mouseMode != EMouseMode::kOverRowDivide) SetCursor(CCursorId::System(IDC_SIZENS));
      m_mouseMode = EMouseMode::kOverRowDivide;
    } else if (m_mouseMode != EMouseMode::kNothing) {
      SetCursor(CCursorId::System(IDC_ARROW));
      m_mouseMode = EMouseMode::kNothing;
    }
    if (m_mouseMode == EMouseMode::kNothing && m_bTitleTips && m_pTitleTip) {
      const CCellID cell = GetCellFromPt(point);
      CRect rect;
      // The rectangle kept here decides, on later moves, when the pointer has left the cell and
      // the tip must hide.
      if (IsValid(cell) && GetCellRect(cell, &rect) && !m_pTitleTip->IsShown()) {
        m_rectTitleTipCell = rect;
        m_pTitleTip->Show(rect, GetItemText(cell.row, cell.col), 0);
      }
    }
    m_lastMousePoint = point;
    return;
  }
  // The press missed the cells, so there is no start for a selection or a sizing.
  if (!IsValid(m_leftClickDownCell)) {
    m_lastMousePoint = point;
    return;
  }
  switch (m_mouseMode) {
    case EMouseMode::kSelectAll:
    case EMouseMode::kSelectColumns:
    case EMouseMode::kSelectRows:
    case EMouseMode::kSelectCells: {
      const CCellID cell = GetCellFromPt(point);
      if (!IsValid(cell)) break;
      // Moves inside the focus cell change nothing. The selection may follow the pointer over
      // fixed cells, but the focus goes only to the others.
      if (cell != m_idCurrentCell) {
        OnSelecting(cell);
        if (cell.row >= m_nFixedRows && cell.col >= m_nFixedCols) SetFocusCell(cell);
      }
      break;
    }
    case EMouseMode::kSizingColumn:
    case EMouseMode::kSizingRow:
      // The old line is erased at its recorded point before that point is replaced. DrawSizingLine
      // stores the new one, hence the early return.
      EndSizingLine();
      DrawSizingLine(point);
      return;
    default: break;
  }
  m_lastMousePoint = point;
}

void CVexelGridCtrl::OnLButtonDown(UINT flags, CPoint point) {
  if (m_pTitleTip) m_pTitleTip->Hide();
  // Read before SetFocus below, which would make it true for every press.
  const bool hadFocus = GetFocus() == this;
  m_leftClickDownPoint = point;
  m_leftClickDownCell = GetCellFromPt(point);
  if (!IsValid(m_leftClickDownCell)) return;
  // With Shift the range starts at the focus cell as it was before this press moves it.
  m_selectionStartCell = (flags & MK_SHIFT) ? m_idCurrentCell : m_leftClickDownCell;
  SetFocus();

  if (m_leftClickDownCell == m_idCurrentCell) {
    // Only prepared here: the release opens the edit. This path returns without capture or timer.
    m_mouseMode = EMouseMode::kPrepareEdit;
    return;
  }
  SetFocusCell(-1, -1);
  // A press on a fixed cell gives the focus to the nearest cell that isn't fixed: with one fixed
  // row, a click on row 0, column 2 focuses row 1, column 2.
  SetFocusCell(std::max(m_leftClickDownCell.row, m_nFixedRows), std::max(m_leftClickDownCell.col, m_nFixedCols));
  // A drag is prepared only if the grid had the focus already, so the click that brings the focus
  // selects as usual.
  if (m_bEnableDragAndDrop && hadFocus && (GetItemState(m_leftClickDownCell.row, m_leftClickDownCell.col) & GVIS_SELECTED)) {
    m_mouseMode = EMouseMode::kPrepareDrag;
    return;
  }

  // Capture lets the grid see moves and the release outside its window.
  SetCapture();
  if (m_mouseMode == EMouseMode::kOverColDivide || m_mouseMode == EMouseMode::kOverRowDivide) {
    BeginSizing(m_mouseMode == EMouseMode::kOverColDivide, point);
    return;
  }

  m_prevSelected.clear();
  // With Control, the selection as it stood before this press is kept beside the new one.
  if (flags & MK_CONTROL) m_prevSelected = m_selected;
  if (m_leftClickDownCell.row < m_nFixedRows) {
    OnFixedRowClick(m_leftClickDownCell);
  } else if (m_leftClickDownCell.col < m_nFixedCols) {
    OnFixedColumnClick(m_leftClickDownCell);
  } else {
    m_mouseMode = m_bListMode ? EMouseMode::kSelectRows : EMouseMode::kSelectCells;
    OnSelecting(m_leftClickDownCell);
  }
  // Runs until the release or the loss of the capture, and lets the selection go on while the
  // pointer rests outside the cells.
  SetTimer(kGridAutoScrollTimer, kGridAutoScrollMs);
  m_bTimerRunning = true;
  m_lastMousePoint = point;
}

void CVexelGridCtrl::OnLButtonUp(UINT flags, CPoint point) {
  (void)flags;
  // These resets run for every mode; those that set no limit, capture or timer lose nothing by
  // them.
  ClipCursor(nullptr);
  if (HasCapture()) ReleaseCapture();
  KillTimer(kGridAutoScrollTimer);
  m_bTimerRunning = false;

  switch (m_mouseMode) {
    case EMouseMode::kPrepareEdit: OnEditCell(m_idCurrentCell.row, m_idCurrentCell.col, VK_LBUTTON); break;
    // The press on a selected cell was released without a drag, so it counts as a click that drops
    // the selection.
    case EMouseMode::kPrepareDrag: ResetSelectedRange(); break;
    case EMouseMode::kSizingColumn: {
      EndSizingLine();
      CRect rect;
      // A release where the press was leaves the width alone. Otherwise the width is the distance
      // from the column's left edge: an edge at 100 and a release at 160 give 60.
      if (point != m_leftClickDownPoint && GetCellRect(0, m_nSizingIndex, &rect) && point.x >= rect.left) {
        SetColumnWidth(m_nSizingIndex, point.x - rect.left);
        ResetScrollBars();
        Invalidate();
      }
      break;
    }
    case EMouseMode::kSizingRow: {
      EndSizingLine();
      CRect rect;
      // Rows are measured the same way from their top edge, using column 0 for the rectangle.
      if (point != m_leftClickDownPoint && GetCellRect(m_nSizingIndex, 0, &rect) && point.y >= rect.top) {
        SetRowHeight(m_nSizingIndex, point.y - rect.top);
        ResetScrollBars();
        Invalidate();
      }
      break;
    }
    default: break;
  }
  m_mouseMode = EMouseMode::kNothing;
  SetCursor(CCursorId::System(IDC_ARROW));
  // The owner gets a command only if the press hit a cell.
  if (IsValid(m_leftClickDownCell)) PostCommandToOwner();
}

void CVexelGridCtrl::OnLButtonDblClk(UINT flags, CPoint point) {
  // The release before it ended every mode: find the border under the point again.
  if (m_bAllowColumnResize && point.y < GetFixedRowHeight() && MouseOverColumnResizeArea(point))
    m_mouseMode = EMouseMode::kOverColDivide;
  else if (m_bAllowRowResize && point.x < GetFixedColumnWidth() && MouseOverRowResizeArea(point))
    m_mouseMode = EMouseMode::kOverRowDivide;

  const CCellID cell = GetCellFromPt(point);
  CRect rect;
  if (m_mouseMode == EMouseMode::kOverColDivide && GetCellRect(cell, &rect)) {
    // Follows the rule of BeginSizing: just after a border, the column before it is meant.
    AutoSizeColumn(point.x < rect.left + m_nResizeCaptureRange && cell.col > 0 ? cell.col - 1 : cell.col);
    Invalidate();
  } else if (m_mouseMode == EMouseMode::kOverRowDivide && GetCellRect(cell, &rect)) {
    AutoSizeRow(point.y < rect.top + m_nResizeCaptureRange && cell.row > 0 ? cell.row - 1 : cell.row);
    Invalidate();
  } else if (m_mouseMode == EMouseMode::kNothing && m_pInPlaceEdit == nullptr) {
    // Uses the cell of the last recorded press. An edit may be open already, because a release on
    // the focus cell opens one; the test above keeps from opening another.
    if (IsValid(m_leftClickDownCell) && m_leftClickDownCell.row >= m_nFixedRows && m_leftClickDownCell.col >= m_nFixedCols) {
      OnEditCell(m_idCurrentCell.row, m_idCurrentCell.col, VK_LBUTTON);
    } else if (m_bListMode && IsValid(cell) && cell.row >= m_nFixedRows && cell.col < m_nFixedCols) {
      // In list mode a fixed column stands for its row and may be edited too; OnEditCell still
      // checks whether the cell allows it.
      OnEditCell(cell.row, cell.col, VK_LBUTTON);
    }
  }
  (void)flags;
  m_mouseMode = EMouseMode::kNothing;
}

void CVexelGridCtrl::OnCaptureChanged(CWnd* wnd) {
  (void)wnd;
  // Stops the timer only once the capture is really gone. The selecting and sizing modes are left
  // as they are, because OnLButtonUp releases the capture before it looks at the mode.
  if (HasCapture()) return;
  if (m_bTimerRunning) {
    KillTimer(kGridAutoScrollTimer);
    m_bTimerRunning = false;
  }
  if (m_mouseMode == EMouseMode::kDragging) m_mouseMode = EMouseMode::kNothing;
}

void CVexelGridCtrl::OnTimer(UINT id) {
  if (id != kGridAutoScrollTimer) {
    CWnd::OnTimer(id);
    return;
  }
  // Asks for the cursor itself, since a mouse at rest sends no moves.
  const CPoint point = ScreenToClient(GetCursorPos());
  const CRect client = GetGridClientRect();
  const int fixedHeight = GetFixedRowHeight();
  const int fixedWidth = GetFixedColumnWidth();
  CPoint select(-1, -1);
  if (point.y >= client.bottom) {
    // The key moves the focus and scrolls, but OnKeyDown leaves the selection alone while a mouse
    // mode is active, so OnSelecting is called below.
    SendMessage(WM_KEYDOWN, VK_DOWN, 0);
    // The point is pulled back inside so that it hits a cell: with the client ending at 200 and
    // fixed rows 20 high, y becomes 199 below and 21 above.
    select = CPoint(std::clamp(int(point.x), 0, int(client.right) - 1), client.bottom - 1);
  } else if (point.y < fixedHeight) {
    SendMessage(WM_KEYDOWN, VK_UP, 0);
    select = CPoint(std::clamp(int(point.x), 0, int(client.right) - 1), fixedHeight + 1);
  }
  if (select.y >= 0) {
    const CCellID cell = GetCellFromPt(select);
    if (IsValid(cell)) OnSelecting(cell);
  }
  // Cleared so that the sideways test stands alone; past a corner, both directions scroll in the
  // same tick.
  select = CPoint(-1, -1);
  if (point.x >= client.right) {
    SendMessage(WM_KEYDOWN, VK_RIGHT, 0);
    select = CPoint(client.right - 1, std::clamp(int(point.y), 0, int(client.bottom) - 1));
  } else if (point.x < fixedWidth) {
    SendMessage(WM_KEYDOWN, VK_LEFT, 0);
    select = CPoint(fixedWidth + 1, std::clamp(int(point.y), 0, int(client.bottom) - 1));
  }
  if (select.x >= 0) {
    const CCellID cell = GetCellFromPt(select);
    if (IsValid(cell)) OnSelecting(cell);
  }
}

void CVexelGridCtrl::OnFixedRowClick(const CCellID& cell) {
  if (!IsValid(cell)) return;
  if (m_bListMode && m_bSortOnClick) {
    const CCursorId old = GetCursor();
    SetCursor(CCursorId::System(IDC_WAIT));
    // A second click on the sort column turns the order round; another column starts ascending.
    if (cell.col == m_nSortColumn) {
      m_bAscending = !m_bAscending;
    } else {
      m_bAscending = true;
      m_nSortColumn = cell.col;
    }
    SortTextItems(m_nSortColumn, m_bAscending);
    Invalidate();
    SetCursor(old);
    return;
  }
  // The corner above the fixed columns selects everything, the rest of the row whole columns.
  m_mouseMode = cell.col < m_nFixedCols ? EMouseMode::kSelectAll : EMouseMode::kSelectColumns;
  OnSelecting(cell);
}

void CVexelGridCtrl::OnFixedColumnClick(const CCellID& cell) {
  if (!IsValid(cell)) return;
  // The same corner reached from the column side; other rows select whole rows.
  m_mouseMode = cell.row < m_nFixedRows ? EMouseMode::kSelectAll : EMouseMode::kSelectRows;
  OnSelecting(cell);
}

// m_mouseMode decides what the cell means here, so callers set it first. In modes that don't
// select, nothing happens.
void CVexelGridCtrl::OnSelecting(const CCellID& cell) {
  if (!m_bEnableSelection) return;
  const int lastRow = GetRowCount() - 1;
  const int lastCol = m_nCols - 1;
  switch (m_mouseMode) {
    case EMouseMode::kSelectAll: SelectAllCells(); break;
    case EMouseMode::kSelectColumns:
      if (cell.col >= m_nFixedCols)
        SetSelectedRange(m_nFixedRows, std::min(m_selectionStartCell.col, cell.col), lastRow,
                         std::max(m_selectionStartCell.col, cell.col));
      break;
    case EMouseMode::kSelectRows:
      // The start may lie on either side of the cell, so the ends are sorted: start row 7 and cell
      // row 3 give rows 3 to 7.
      if (cell.row >= m_nFixedRows)
        SetSelectedRange(std::min(m_selectionStartCell.row, cell.row), m_nFixedCols,
                         std::max(m_selectionStartCell.row, cell.row), lastCol);
      break;
    case EMouseMode::kSelectCells:
      if (cell.row >= m_nFixedRows && cell.col >= m_nFixedCols && IsValid(m_selectionStartCell))
        SetSelectedRange(std::min(m_selectionStartCell.row, cell.row), std::min(m_selectionStartCell.col, cell.col),
                         std::max(m_selectionStartCell.row, cell.row), std::max(m_selectionStartCell.col, cell.col));
      break;
    default: break;
  }
}

// ---- keys ----

CCellID CVexelGridCtrl::NextCellForKey(UINT key, bool shift) {
  // Works out the target without moving the focus, although Page, Home and End scroll on the way.
  // At an edge it returns the current cell, which OnKeyDown takes as nothing to do.
  CCellID next = m_idCurrentCell;
  const int rows = GetRowCount();
  switch (key) {
    case VK_TAB:
      if (shift) {
        // Tab wraps between rows but not round the grid: past the last column it goes to the first
        // cell of the next row that isn't fixed, and from the last cell it stays put.
        if (next.col > m_nFixedCols) {
          --next.col;
        } else if (next.row > m_nFixedRows) {
          --next.row;
          next.col = m_nCols - 1;
        }
      } else {
        if (next.col < m_nCols - 1) {
          ++next.col;
        } else if (next.row < rows - 1) {
          ++next.row;
          next.col = m_nFixedCols;
        }
      }
      break;
    case VK_DOWN:
      if (next.row < rows - 1) ++next.row;
      break;
    case VK_UP:
      if (next.row > m_nFixedRows) --next.row;
      break;
    case VK_RIGHT:
      if (next.col < m_nCols - 1) ++next.col;
      break;
    case VK_LEFT:
      if (next.col > m_nFixedCols) --next.col;
      break;
    case VK_NEXT:
    case VK_PRIOR: {
      // The focus moves by as many rows as the page scrolled: if the top row goes from 1 to 11,
      // row 4 becomes 14. If nothing scrolled, it jumps to the last or first row.
      const CCellID before = GetTopLeftNonFixedCell();
      SendMessage(WM_VSCROLL, MAKEWPARAM(key == VK_NEXT ? SB_PAGEDOWN : SB_PAGEUP, 0), 0);
      const CCellID after = GetTopLeftNonFixedCell();
      if (after.row == before.row)
        next.row = key == VK_NEXT ? rows - 1 : m_nFixedRows;
      else
        next.row = std::clamp(next.row + after.row - before.row, m_nFixedRows, rows - 1);
      break;
    }
    case VK_HOME:
      SendMessage(WM_VSCROLL, MAKEWPARAM(SB_TOP, 0), 0);
      // Home and End change the row and keep the column.
      next.row = m_nFixedRows;
      break;
    case VK_END:
      SendMessage(WM_VSCROLL, MAKEWPARAM(SB_BOTTOM, 0), 0);
      next.row = rows - 1;
      break;
    default: break;
  }
  return next;
}

void CVexelGridCtrl::OnKeyDown(UINT key, UINT repeat, UINT flags) {
  // Without a focus cell there is nothing to move from or edit, so the base class gets the key.
  if (!IsValid(m_idCurrentCell)) {
    CWnd::OnKeyDown(key, repeat, flags);
    return;
  }
  const bool control = GetKeyState(VK_CONTROL) < 0;
  const bool shift = GetKeyState(VK_SHIFT) < 0;
  // Other keys held with Control fall through and act as they would alone.
  if (control) {
    switch (key) {
      case 'A': OnEditSelectAll(); return;
      case 'C': OnEditCopy(); return;
      case 'V': OnEditPaste(); return;
      case 'X': OnEditCut(); return;
      default: break;
    }
  }
  if (key == VK_DELETE) {
    // Clears the focus cell, not the selected range. The key is used up even if the cell can't be
    // edited.
    if (IsCellEditable(m_idCurrentCell)) {
      SetItemText(m_idCurrentCell.row, m_idCurrentCell.col, std::string());
      RedrawCell(m_idCurrentCell);
      SetModified(true);
    }
    return;
  }
  if (key == VK_TAB && !m_bHandleTabKey) {
    CWnd::OnKeyDown(key, repeat, flags);
    return;
  }
  const CCellID next = NextCellForKey(key, shift);
  if (next == m_idCurrentCell) return;
  // While a mouse mode is active, as when OnTimer sends the key, only the focus moves. Otherwise a
  // selecting mode is borrowed for the one OnSelecting call and then put back.
  if (m_mouseMode == EMouseMode::kNothing) {
    m_prevSelected.clear();
    m_mouseMode = m_bListMode ? EMouseMode::kSelectRows : EMouseMode::kSelectCells;
    // Shift keeps the old start, so the range grows. Shift with Tab is a step back, not an
    // extension, and starts anew.
    if (!shift || key == VK_TAB) m_selectionStartCell = next;
    OnSelecting(next);
    m_mouseMode = EMouseMode::kNothing;
  }
  SetFocusCell(next);
  if (!IsCellVisible(next)) {
    EnsureVisible(next);
    Invalidate();
  }
}

void CVexelGridCtrl::OnChar(UINT ch, UINT repeat, UINT flags) {
  (void)repeat;
  (void)flags;
  // Control shortcuts are dealt with in OnKeyDown, and their characters must not open an edit. The
  // same holds for Tab below when the grid handles it.
  if (GetKeyState(VK_CONTROL) < 0 || m_mouseMode != EMouseMode::kNothing) return;
  if (m_bHandleTabKey && ch == VK_TAB) return;
  OnEditCell(m_idCurrentCell.row, m_idCurrentCell.col, ch);
}

// ---- editing ----

void CVexelGridCtrl::OnEditCell(int row, int col, UINT firstKey) {
  // Scrolls first, because the visibility test and the rectangle below depend on the scroll
  // position.
  EnsureVisible(row, col);
  if (!IsValid(row, col) || !IsCellEditable(row, col) || !IsCellVisible(row, col)) return;
  CRect rect;
  if (!GetCellRect(row, col, &rect)) return;
  // The owner hears of the edit before it is created. Its answer is not looked at, so the edit
  // opens either way.
  SendNotify(GVN_BEGINLABELEDIT, CCellID(row, col));
  const UINT format = GetItemFormat(row, col);
  DWORD style = ES_LEFT;
  // Right alignment wins if both flags are set; with neither, the text stays on the left.
  if (format & DT_RIGHT) style = ES_RIGHT;
  else if (format & DT_CENTER) style = ES_CENTER;
  CreateInPlaceEditControl(rect, style, kGridInPlaceEditId, row, col, GetItemText(row, col), firstKey);
}

void CVexelGridCtrl::CreateInPlaceEditControl(const CRect& rect, DWORD style, UINT id, int row, int col,
                                              const std::string& text, UINT firstKey) {
  // Giving the focus back to the grid makes a running edit report its text before the next one is
  // made. The old object lives on until its posted WM_CLOSE is handled.
  if (m_pInPlaceEdit != nullptr) m_pInPlaceEdit->EndEdit(0);
  // The edit owns itself: it goes with its window once it has reported.
  m_pInPlaceEdit = new CGridInPlaceEdit(this, rect, style, id, row, col, text, firstKey);
}

void CVexelGridCtrl::OnEndEditCell(int row, int col, const std::string& text) { SetItemText(row, col, text); }

LRESULT CVexelGridCtrl::OnNotifyMessage(WPARAM wParam, LPARAM lParam) {
  const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
  if (hdr == nullptr) return 0;
  // The edit's own report stops here. The owner gets a fresh notice from OnEndInPlaceEdit once the
  // text is stored; other notifications pass on to it with their result returned.
  if (hdr->code == GVN_ENDLABELEDIT && wParam == kGridInPlaceEditId) {
    OnEndInPlaceEdit(*reinterpret_cast<const GV_DISPINFO*>(lParam));
    return 0;
  }
  return SendToOwner(WM_NOTIFY, wParam, lParam);
}

void CVexelGridCtrl::OnEndInPlaceEdit(const GV_DISPINFO& info) {
  if (!IsWindow()) return;
  const GV_ITEM item = info.item;
  const UINT key = UINT(item.lParam);
  // Compared before OnEndEditCell stores the text, or the two would no longer differ.
  if (key != VK_ESCAPE && item.text != GetItemText(item.row, item.col)) SetModified(true);
  OnEndEditCell(item.row, item.col, item.text);
  RedrawCell(item.row, item.col);
  SendNotify(GVN_ENDLABELEDIT, CCellID(item.row, item.col));
  switch (key) {
    case VK_DOWN:
    case VK_UP:
    case VK_RIGHT:
    case VK_LEFT:
    case VK_NEXT:
    case VK_PRIOR:
    case VK_END:
    case VK_HOME:
      // An ending arrow moves the focus and opens the edit there, so arrows walk from cell to
      // cell. At the grid's edge the same cell opens again; Tab, Return and Escape just close.
      OnKeyDown(key, 0, 0);
      // If the old edit has not closed yet, CreateInPlaceEditControl calls its EndEdit again, and
      // its m_bEnding prevents a second report.
      OnEditCell(m_idCurrentCell.row, m_idCurrentCell.col, key);
      break;
    default: break;
  }
}

// ---- drops ----

void CVexelGridCtrl::ClearDropHighlight() {
  if (IsValid(m_lastDragOverCell)) {
    // Takes away only the drop mark, so a selected cell stays selected.
    SetItemState(m_lastDragOverCell.row, m_lastDragOverCell.col,
                 GetItemState(m_lastDragOverCell.row, m_lastDragOverCell.col) & ~GVIS_DROPHILITED);
    RedrawCell(m_lastDragOverCell);
  }
  m_lastDragOverCell = CCellID();
}

DWORD CVexelGridCtrl::OnDragEnter(const CDataObject& data, DWORD keyState, CPoint point) {
  if (!m_bEnableDragAndDrop || !data.IsDataAvailable(CF_TEXT)) return DROPEFFECT_NONE;
  m_lastDragOverCell = GetCellFromPt(point, false);
  if (!IsCellEditable(m_lastDragOverCell)) return DROPEFFECT_NONE;
  SetItemState(m_lastDragOverCell.row, m_lastDragOverCell.col,
               GetItemState(m_lastDragOverCell.row, m_lastDragOverCell.col) | GVIS_DROPHILITED);
  RedrawCell(m_lastDragOverCell);
  // Control turns the move into a copy, as in OnDragOver.
  return (keyState & MK_CONTROL) ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
}

DWORD CVexelGridCtrl::OnDragOver(const CDataObject& data, DWORD keyState, CPoint point) {
  if (!m_bEnableDragAndDrop || !data.IsDataAvailable(CF_TEXT) || !m_bEditable) return DROPEFFECT_NONE;
  const CCellID cell = GetCellFromPt(point, false);
  if (!IsValid(cell)) {
    ClearDropHighlight();
    return DROPEFFECT_NONE;
  }
  if (cell != m_lastDragOverCell) {
    // Runs before m_lastDragOverCell is replaced, because it finds the old mark through that
    // field. A cell that can't be edited is remembered too, but gets no mark.
    ClearDropHighlight();
    m_lastDragOverCell = cell;
    if (IsCellEditable(cell)) {
      SetItemState(cell.row, cell.col, GetItemState(cell.row, cell.col) | GVIS_DROPHILITED);
      RedrawCell(cell);
    }
  }
  if (!IsCellEditable(cell)) return DROPEFFECT_NONE;
  return (keyState & MK_CONTROL) ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
}

void CVexelGridCtrl::OnDragLeave() { ClearDropHighlight(); }

bool CVexelGridCtrl::OnDrop(const CDataObject& data, DWORD effect, CPoint point) {
  (void)effect;
  (void)point;
  // The target is the cell last dragged over, not one looked up from the drop point.
  if (!m_bEnableDragAndDrop || !IsCellEditable(m_lastDragOverCell)) {
    ClearDropHighlight();
    return false;
  }
  m_mouseMode = EMouseMode::kNothing;
  // Copied first, since ClearDropHighlight resets the field.
  const CCellID target = m_lastDragOverCell;
  ClearDropHighlight();
  return PasteTextToGrid(target, data);
}
