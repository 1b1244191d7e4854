// Mouse input and the scrolling it drives: points reach the current page and
// its tool in layout coordinates, then the host hears of them (the host's
// handler may replace the document or delete the sheet, so nothing held
// before a raise is used after it); the right button's menus; the
// auto-scroll timer while a tool drags outside the client area, the page
// keys with the caret following, and the arrow keys moving the selected
// objects; and what the view hands to its frame.

#include <algorithm>

#include "model/BasicObj.h"
#include "model/DrawTool.h"
#include "model/TablePage.h"
#include "model/UndoManager.h"
#include "model/WorkForm.h"
#include "platform/VirtualKeys.h"
#include "platform/WinMessages.h"
#include "text/TextTool.h"
#include "view/FrameMessages.h"
#include "view/OFrame.h"
#include "view/TableView.h"
#include "view/ViewEventSink.h"

namespace {
enum ContextMenuSetting { kBuiltinMenu = 1, kUserMenu = 2 };

constexpr int kNoScroll = -1;
// Points probed above the old caret when no page lies under it (the gap).
constexpr int kCaretProbesPx[] = {0, 6, 12, 18};
// The caret's new place is kept this far inside its column.
constexpr int kColumnInsetPx = 5;
}  // namespace

CPoint CTableView::ClientToLayout(CPoint pointPx) const {
  return CPoint(pointPx.x - m_ptLayoutOrigin.x, pointPx.y - m_ptLayoutOrigin.y);
}

void CTableView::TellFrameOfEdits() {
  if (GetParent() != nullptr) GetParent()->SendMessage(WM_IDLEUPDATECMDUI, 1);
}

void CTableView::MakePageCurrentAt(CPoint pointPx) {
  CTablePage* page = PageFromPoint(pointPx);
  if (page == nullptr || page == m_pPage) return;
  // The selection belongs to the page it was made on.
  Select(nullptr, false);
  SetCurrentPage(page, 0);
}

void CTableView::OnLButtonDown(UINT flags, CPoint point) {
  if (!IsInitialised() || m_pWorkForm == nullptr) return;
  SetCapture();
  SetFocus();
  MakePageCurrentAt(point);
  NotifyUpdateRuler();
  const CPoint at = ClientToLayout(point);
  if (m_pPage != nullptr) m_pPage->OnLButtonDown(this, flags, at);
  if (CBasicObj* first = GetFirstSelected(); first != nullptr && first->IsActive() == 0) HideCaret();
  if (m_pEventSink != nullptr) m_pEventSink->FireLButtonDown();
  TellFrameOfEdits();
}

void CTableView::OnMouseMove(UINT flags, CPoint point) {
  SendCursorPos(point);
  if (m_pWorkForm == nullptr) return;
  if (GetProtectMode() == 2) {
    CBasicObj* first = GetFirstSelected();
    if (first == nullptr || (first->GetLock() != 0 && first->IsActive() == 0)) return;
  }
  if ((flags & MK_LBUTTON) != 0 && IsTextMode()) {
    if (CTablePage* page = PageFromPoint(point); page != nullptr) SetCurrentPage(page, 0);
  }
  const CPoint at = ClientToLayout(point);
  if (m_pPage != nullptr) m_pPage->OnMouseMove(this, flags, at);
}

void CTableView::OnLButtonUp(UINT flags, CPoint point) {
  if (m_pWorkForm == nullptr) return;
  if (IsTextMode()) {
    if (CTablePage* page = PageFromPoint(point); page != nullptr) SetCurrentPage(page, 0);
  }
  const CPoint at = ClientToLayout(point);
  if (m_pPage != nullptr) m_pPage->OnLButtonUp(this, flags, at);
  ReportSelFont();
  if (m_pEventSink != nullptr) m_pEventSink->FireLButtonUp();
  TellFrameOfEdits();
}

void CTableView::OnLButtonDblClk(UINT flags, CPoint point) {
  if (m_pWorkForm == nullptr || GetProtectMode() == 1) return;
  const CPoint at = ClientToLayout(point);
  if (m_pPage != nullptr) m_pPage->OnLButtonDblClk(this, flags, at);
  ReportSelFont();
  if (m_pEventSink != nullptr) m_pEventSink->FireDblClick();
}

void CTableView::OnKeyDown(UINT key, UINT repeat, UINT flags) {
  HandleKey(key, repeat, flags);
  if (m_pEventSink == nullptr) return;
  m_pEventSink->FireKeyDown(int(key), int(flags));
  // The handler may have replaced everything; only the sink is asked again.
  if (m_pEventSink != nullptr && key != VK_CONTROL && GetKeyState(VK_CONTROL) < 0)
    m_pEventSink->FireCtrlKeyDown(int(key), int(flags));
}

void CTableView::OnRButtonDown(UINT flags, CPoint point) {
  if (!IsInitialised() || m_pWorkForm == nullptr || GetKeyState(VK_LBUTTON) < 0) return;
  MakePageCurrentAt(point);
  NotifyUpdateRuler();
  if (m_pPage != nullptr) m_pPage->OnRButtonDown(this, flags, ClientToLayout(point));
  if (CBasicObj* first = GetFirstSelected(); first != nullptr && first->IsActive() == 0) HideCaret();
  if (GetKeyState(VK_LBUTTON) < 0 || m_pEventSink == nullptr) return;
  m_pEventSink->FirePopupMenu();
  if (m_pEventSink == nullptr) return;
  switch (m_pEventSink->GetContextMenuSetting()) {
    case kBuiltinMenu: ShowBuiltinMenu(point); break;
    // Without a menu file the user menu would only ever report a failed
    // open; the built-in menu stands in until a file is set.
    case kUserMenu:
      if (m_pEventSink->GetUserMenuFile().empty()) ShowBuiltinMenu(point);
      else ShowUserMenu(point);
      break;
    default: break;
  }
}

void CTableView::OnTimer(UINT id) {
  if (id != CDrawTool::kAutoScrollTimer) {
    CScrollView::OnTimer(id);
    return;
  }
  const CPoint cursor = ScreenToClient(CWnd::GetCursorPos());
  const CRect client = CWnd::GetClientRect();
  if (client.PtInRect(cursor)) return;
  const int hPos = GetScrollPos(SB_HORZ), vPos = GetScrollPos(SB_VERT);
  int hMin = 0, hMax = 0, vMin = 0, vMax = 0;
  GetScrollRange(SB_HORZ, &hMin, &hMax);
  GetScrollRange(SB_VERT, &vMin, &vMax);
  m_nAutoScrollH = kNoScroll;
  if (cursor.x <= client.left && hPos > hMin)
    m_nAutoScrollH = SB_LINELEFT;
  else if (cursor.x >= client.right && hPos < GetScrollLimit(SB_HORZ))
    m_nAutoScrollH = SB_LINERIGHT;
  m_nAutoScrollV = kNoScroll;
  // The bottom edge counts one pixel early.
  if (cursor.y <= client.top && vPos > vMin)
    m_nAutoScrollV = SB_LINEUP;
  else if (cursor.y >= client.bottom - 1 && vPos < GetScrollLimit(SB_VERT))
    m_nAutoScrollV = SB_LINEDOWN;
  if (m_nAutoScrollH != kNoScroll)
    SendMessage(WM_HSCROLL, UINT(m_nAutoScrollH));
  else if (m_nAutoScrollV != kNoScroll)
    SendMessage(WM_VSCROLL, UINT(m_nAutoScrollV));
  // The rulers mark the cursor even when the replay below is skipped.
  SendCursorPos(cursor);

  // The drag goes on where the content now lies under the cursor.
  if (IsTextMode()) {
    if (CTablePage* page = PageFromPoint(cursor); page != nullptr) SetCurrentPage(page, 0);
  } else if (GetProtectMode() != 0) {
    return;
  }
  UINT flags = MK_LBUTTON;
  if (GetKeyState(VK_SHIFT) < 0)
    flags = MK_SHIFT;
  else if (GetKeyState(VK_CONTROL) < 0)
    flags = MK_CONTROL;
  OnMouseMove(flags, cursor);
  CScrollView::OnTimer(id);
}

void CTableView::PageScroll(UINT key) {
  if (m_pWorkForm == nullptr || m_layoutSize.cy <= m_clientSize.cy) return;
  const bool caretFollows = IsTextMode() && OwnTextTool()->GetCaretTextObj(this) != nullptr;
  const CPoint caret = GetCaretPos();
  OnVScroll(key == VK_PRIOR ? SB_PAGEUP : SB_PAGEDOWN, 0, nullptr);
  if (!caretFollows) return;
  CTablePage* page = nullptr;
  CPoint at = caret;
  for (int up : kCaretProbesPx) {
    at = CPoint(caret.x, caret.y - up);
    if ((page = PageFromPoint(at)) != nullptr) break;
  }
  if (page == nullptr) return;
  SetCurrentPage(page, 1);
  CPoint point = ClientToPagePoint(at, page);
  CBasicObj* column = page->ColumnAt(this, point);
  if (column == nullptr) column = page->GetColumn(0);
  if (column == nullptr) return;
  const CRect box = column->GetRect();
  const int inset = ScaleToDoc(kColumnInsetPx);
  point.x = std::clamp(point.x, box.left + inset, std::max(box.left + inset, box.right - inset));
  point.y = std::clamp(point.y, box.top + inset, std::max(box.top + inset, box.bottom - inset));
  // A click there puts the caret into the column; the release ends the
  // press, so that the next key or click starts afresh.
  const CPoint layout = PageToLayoutPoint(PointToPixels(point), page);
  m_pPage->OnLButtonDown(this, MK_LBUTTON, layout);
  m_pPage->OnLButtonUp(this, 0, layout);
  if (HasCapture()) ReleaseCapture();
}

void CTableView::MoveSelectionByKey(UINT key) {
  CBasicObj* first = GetFirstSelected();
  if (first == nullptr || first->IsInTextRun() || m_pPage == nullptr) return;
  int dx = 0, dy = 0;
  switch (key) {
    case VK_LEFT: dx = -m_nMoveStep; break;
    case VK_RIGHT: dx = m_nMoveStep; break;
    case VK_UP: dy = -m_nMoveStep; break;
    case VK_DOWN: dy = m_nMoveStep; break;
    default: return;
  }
  const std::vector<CBasicObj*> moved = m_selection;
  const int page = m_pWorkForm != nullptr ? m_pWorkForm->GetPageIndex(m_pPage) : 0;
  UndoManager().RecordMove(UndoMode::NewEdit, moved, -dx, -dy, page, page);
  for (CBasicObj* obj : moved) obj->MoveBy(this, dx, dy);
  EnsureVisible(nullptr);
  if (m_pPage != nullptr) m_pPage->RewrapText(this);
}

// ---- what the view hands to the frame that holds it ----

void CTableView::SendCursorPos(CPoint pointPx) {
  CPoint screen = ClientToScreen(pointPx);
  if (GetParent() != nullptr) GetParent()->SendMessage(kMessageMoveCursorPos, 0, LPARAM(&screen));
}

void CTableView::SetFrameOpenPath(const std::string& path) {
  if (auto* frame = dynamic_cast<COFrame*>(GetParent())) frame->SetPendingOpenPath(path);
}

CViewServices* CTableView::SendFrameCommand(UINT commandId) {
  auto* frame = dynamic_cast<COFrame*>(GetParent());
  if (frame == nullptr) return this;
  frame->SendMessage(WM_COMMAND, commandId, 0);
  CTableView* active = frame->GetActiveTableView();
  return active != nullptr ? active : this;
}
