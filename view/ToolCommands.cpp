/*
 * Claims an id that belongs to a drawing tool kind, then enables or runs its command.
 */
#include "view/ToolCommands.h"

#include "dialogs/DrawToolCommands.h"
#include "view/TableView.h"

bool CToolCommands::OnCmdMsg(UINT id, int code, CCmdUI* cmdUi, bool probe) {
  if (ToolKindOfCommand(id) < 0) return false;
  if (code == CN_UPDATE_COMMAND_UI && cmdUi != nullptr) cmdUi->Enable(IsDrawToolCommandEnabled(id));
  else if (code == CN_COMMAND && !probe) RunDrawToolCommand(&m_view, id);
  // A probe is answered true as well, though it runs nothing.
  return true;
}
