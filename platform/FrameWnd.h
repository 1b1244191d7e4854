#pragma once
// The routing part of a frame window: commands go to the active view first,
// then to the frame, then to the frame's parent (the window unit). The states
// of the commands that tool bars and status panes show are updated whenever
// the loop goes idle; a command nobody handles shows disabled.

#include <map>

#include "platform/Wnd.h"

class CFrameWnd : public CWnd {
 public:
  void SetActiveView(CWnd* view) { m_pActiveView = view; }
  CWnd* GetActiveView() const { return m_pActiveView; }

  bool OnCmdMsg(UINT id, int code, CCmdUI* cmdUi, bool probe = false) override;

  // A command whose state the frame keeps up to date.
  void AddCommandState(UINT id);
  // Its state after the last idle update; null for a command not added.
  const CCmdUI* GetCommandState(UINT id) const;

 protected:
  LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  CWnd* m_pActiveView = nullptr;
  std::map<UINT, CCmdUI> m_states;
};
