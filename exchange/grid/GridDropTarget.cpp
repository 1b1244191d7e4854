/*
 * Relays drag events to the one grid it was registered for, answering with no effect or a refused
 * drop while it has none. Register must come first, since it sets the grid pointer the handlers
 * use.
 */
#include "exchange/grid/GridDropTarget.h"

#include "exchange/grid/GridCtrl.h"

bool CGridDropTarget::Register(CWnd* wnd) {
  if (m_bRegistered || wnd == nullptr) return false;
  auto* grid = dynamic_cast<CVexelGridCtrl*>(wnd);
  if (grid == nullptr) return false;
  m_pGrid = grid;
  m_bRegistered = RegisterDropTarget(*grid, this);
  return m_bRegistered;
}

void CGridDropTarget::Revoke() {
  // The platform is told only while the grid's window exists; the flag is cleared either way, so
  // Register can be called again.
  if (m_bRegistered && m_pGrid != nullptr && m_pGrid->IsWindow()) RegisterDropTarget(*m_pGrid, nullptr);
  m_bRegistered = false;
}

DWORD CGridDropTarget::OnDragEnter(const CDataObject& data, DWORD keyState, CPoint pointPx) {
  return m_pGrid != nullptr ? m_pGrid->OnDragEnter(data, keyState, pointPx) : DROPEFFECT_NONE;
}

DWORD CGridDropTarget::OnDragOver(const CDataObject& data, DWORD keyState, CPoint pointPx) {
  return m_pGrid != nullptr ? m_pGrid->OnDragOver(data, keyState, pointPx) : DROPEFFECT_NONE;
}

void CGridDropTarget::OnDragLeave() {
  if (m_pGrid != nullptr) m_pGrid->OnDragLeave();
}

bool CGridDropTarget::OnDrop(const CDataObject& data, DWORD effect, CPoint pointPx) {
  return m_pGrid != nullptr && m_pGrid->OnDrop(data, effect, pointPx);
}
