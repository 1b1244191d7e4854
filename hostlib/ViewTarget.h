#pragma once
// What the interface commands on the active view work on: the interface's
// unit, its active view and that view's current sheet. Without an active
// view or sheet the commands answer their defaults and change nothing.

#include <cstdint>
#include <string>

#include "hostlib/HostCalls.h"
#include "hostlib/HostRecords.h"
#include "hostlib/UnitWnd.h"
#include "view/TableView.h"

class CBasicObj;
class CWorkForm;

struct SViewTarget {
  CUnitWnd* unit = nullptr;
  CTableView* view = nullptr;
  CWorkForm* sheet = nullptr;

  bool HasSheet() const { return view != nullptr && sheet != nullptr; }
  // The first object of the sheet with that field name; null for an empty
  // name, a missing one, or no sheet.
  CBasicObj* Find(const std::string& name) const;
};

// The unit of argument 0 (an empty interface is reported to the host).
// Inline: every command on the view asks it first.
inline SViewTarget ViewTargetOf(int32_t count, const SHostArg* args) {
  SViewTarget target;
  target.unit = FindInterfaceUnit(count, args);
  if (target.unit == nullptr) return target;
  target.view = target.unit->GetActiveView();
  // The unit's active sheet is its view's current one: the view is looked
  // up once a call.
  target.sheet = target.view != nullptr ? target.view->GetCurrentWorkForm() : nullptr;
  return target;
}

// Sends the active view the menu command, as the user picking it would;
// command 0, where a table of commands has none, sends nothing.
void SendViewCommand(const SViewTarget& target, unsigned command);
void SendViewCommand(int32_t count, const SHostArg* args, unsigned command);
// The whole view drawn again; nothing without one.
void RepaintView(CTableView* view);
