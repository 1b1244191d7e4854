// The host's commands that open one of the document's dialogs: the file
// password on the unit's document, and the date and the symbol inserted at
// the caret of the unit's active view.

#include "hostlib/CommandTable.h"
#include "hostlib/HostCalls.h"
#include "hostlib/UnitWnd.h"
#include "model/VexelData.h"
#include "platform/WinMessages.h"
#include "view/TableView.h"
#include "view/ViewCommandIds.h"

namespace {

enum Command {
  kSetFilePassword = 10,
  kInsertDate = 16,
  kInsertSymbol = 18,
};

CUnitWnd* UnitOf(int32_t count, const SHostArg* args) {
  return count >= 1 && args != nullptr ? FindUnitWnd(args[0]) : nullptr;
}

void vexellib_fnVexelSetFilePassword(SHostArg*, int32_t count, SHostArg* args) {
  if (CUnitWnd* unit = UnitOf(count, args)) unit->GetDocData()->SetFilePassword();
}

// The view's own command, with its own protection rules.
void vexellib_fnVexelInsertDate(SHostArg*, int32_t count, SHostArg* args) {
  CUnitWnd* unit = UnitOf(count, args);
  if (CTableView* view = unit != nullptr ? unit->GetActiveView() : nullptr)
    view->SendMessage(WM_COMMAND, ID_INSERT_DATE_TIME, 0);
}

void vexellib_fnVexelInsertSymbol(SHostArg*, int32_t count, SHostArg* args) {
  CUnitWnd* unit = UnitOf(count, args);
  if (CTableView* view = unit != nullptr ? unit->GetActiveView() : nullptr) view->InsertSymbol();
}

}  // namespace

void RegisterDocumentDialogCommands(CCommandRegistry& registry) {
  registry.Add<vexellib_fnVexelSetFilePassword>(kSetFilePassword);
  registry.Add<vexellib_fnVexelInsertDate>(kInsertDate);
  registry.Add<vexellib_fnVexelInsertSymbol>(kInsertSymbol);
}
