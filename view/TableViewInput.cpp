// Mouse input: points reach the current page and its tool in layout
// coordinates, then the host hears of them. The host's handler may replace
// the document or delete the sheet, so nothing held before a raise is used
// after it.

#include "model/BasicObj.h"
#include "model/TablePage.h"
#include "platform/WinMessages.h"
#include "view/TableView.h"
#include "view/ViewEventSink.h"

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
