#pragma once
// One group of the editing view's commands (the table commands, printing,
// ...): a command target with its own message map of commands, update
// handlers, control notifications and the view's private messages, working on
// the view that holds it. The view offers each command, update, notification
// and message its own map does not take to its groups in their listed order
// (view/TableViewGroups.h), before the frame sees the command.

#include "platform/CmdTarget.h"

class CTableView;

class CViewCommandGroup : public CCmdTarget {
 public:
  explicit CViewCommandGroup(CTableView& view) : m_view(view) {}

  // The handler of a window message in the group's map; false when none.
  bool OnGroupMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
  // The handler of a control's notification code; false when none.
  bool OnGroupControl(UINT code, UINT id, LPARAM control);

 protected:
  CTableView& m_view;
};
