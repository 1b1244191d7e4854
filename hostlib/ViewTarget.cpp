#include "hostlib/ViewTarget.h"

#include "hostlib/HostCalls.h"
#include "hostlib/UnitWnd.h"
#include "model/WorkForm.h"
#include "platform/WinMessages.h"
#include "view/TableView.h"

CBasicObj* SViewTarget::Find(const std::string& name) const {
  return sheet != nullptr ? sheet->FindNamedObject(name) : nullptr;
}

SViewTarget ViewTargetOf(int32_t count, const SHostArg* args) {
  SViewTarget target;
  target.unit = FindInterfaceUnit(count, args);
  if (target.unit == nullptr) return target;
  target.view = target.unit->GetActiveView();
  // The unit's active sheet is its view's current one: the view is looked
  // up once a call.
  target.sheet = target.view != nullptr ? target.view->GetCurrentWorkForm() : nullptr;
  return target;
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
