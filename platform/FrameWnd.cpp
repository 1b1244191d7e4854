/*
 * Offers commands to the view, the frame and the parent in turn, stopping at the first that
 * handles them, and refreshes the registered command states on each idle message.
 */
#include "platform/FrameWnd.h"

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
  ON_MESSAGE(WM_IDLEUPDATECMDUI, &CFrameWnd::OnIdleUpdateCmdUI)
END_MESSAGE_MAP()

bool CFrameWnd::OnCmdMsg(UINT id, int code, CCmdUI* cmdUi, bool probe) {
  if (m_pActiveView != nullptr && m_pActiveView->IsWindow() && m_pActiveView->OnCmdMsg(id, code, cmdUi, probe))
    return true;
  if (CWnd::OnCmdMsg(id, code, cmdUi, probe)) return true;
  return GetParent() != nullptr && GetParent()->OnCmdMsg(id, code, cmdUi, probe);
}

// Adding a command again keeps its present state.
void CFrameWnd::AddCommandState(UINT id) { m_states.try_emplace(id, id); }

const CCmdUI* CFrameWnd::GetCommandState(UINT id) const {
  const auto it = m_states.find(id);
  return it == m_states.end() ? nullptr : &it->second;
}

LRESULT CFrameWnd::OnIdleUpdateCmdUI(WPARAM, LPARAM) {
  for (auto& [id, state] : m_states) {
    // Starting from a new object keeps the previous pass's state out of this one.
    CCmdUI fresh(id);
    fresh.DoUpdate(this, true);
    state = fresh;
  }
  return 0;
}
