#pragma once
// What an update handler says of a command: enabled, and its check mark.

#include "platform/CmdTarget.h"

class CCommandStates final : public CCmdUI {
 public:
  using CCmdUI::CCmdUI;
  void Enable(bool on) override { enabled = on; }
  void SetCheck(int check) override { checked = check; }
  bool enabled = false;
  int checked = -1;
};

// The states the view's routing gives the command.
template <class View>
CCommandStates StatesOf(View& view, UINT id) {
  CCommandStates states(id);
  view.OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &states);
  return states;
}
