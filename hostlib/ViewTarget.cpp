/*
 * Finds a named object on the target's sheet, sends menu commands to the active view and repaints
 * it, testing the pointer or command before each step so that a missing one does nothing.
 */
#include "hostlib/ViewTarget.h"

#include "hostlib/HostCalls.h"
#include "hostlib/UnitWnd.h"
#include "model/WorkForm.h"
#include "platform/WinMessages.h"
#include "view/TableView.h"

CBasicObj* SViewTarget::Find(const std::string& name) const {
  return sheet != nullptr ? sheet->FindNamedObject(name) : nullptr;
}

void SendViewCommand(const SViewTarget& target, unsigned command) {
  if (target.view != nullptr && command != 0) target.view->SendMessage(WM_COMMAND, command);
}

void SendViewCommand(int32_t count, const SHostArg* args, unsigned command) {
  SendViewCommand(ViewTargetOf(count, args), command);
}

void RepaintView(CTableView* view) {
  if (view != nullptr) view->InvalidateClientRect(nullptr, true);
}
