#include "dialogs/DrawToolCommands.h"

#include <iterator>

#include "dialogs/PolygonNumDlg.h"
#include "graphics/OutCirPoly.h"
#include "model/DrawTool.h"
#include "model/VexelData.h"
#include "model/ViewServices.h"

namespace {
constexpr UINT kSelectCommand = 2861;
constexpr UINT kPolyLineCommand = 33134;
constexpr UINT kRegularPolygonCommand = 33162;

struct SToolCommand {
  UINT command;
  int kind;
};
constexpr SToolCommand kToolCommands[] = {
    {kSelectCommand, 0}, {2863, 1},  {2864, 2},  {2866, 3},  {2867, 4},  {2884, 8},
    {33068, 10},         {33075, 11}, {33114, 12}, {kPolyLineCommand, 13}, {33137, 14}, {33161, 15},
    {kRegularPolygonCommand, COutCirPoly::kPolygonToolKind}, {33176, 17}, {33178, 18}, {33180, 19},
    {33181, 20},         {33182, 21}, {33185, 22}, {33183, 23},
};
}  // namespace

int ToolKindOfCommand(UINT commandId) {
  for (const SToolCommand& c : kToolCommands)
    if (c.command == commandId) return c.kind;
  return -1;
}

bool RunDrawToolCommand(CViewServices* view, UINT commandId) {
  const int kind = ToolKindOfCommand(commandId);
  if (kind < 0) return false;
  if (view == nullptr || view->GetProtectMode() != kProtectNone) return true;
  if (commandId == kRegularPolygonCommand) {
    CPolygonNumDlg dialog;
    if (dialog.DoModal() == IDOK) COutCirPoly::s_nToolSides = dialog.m_nSides;
  }
  CDrawTool::s_nKind = kind;
  view->SetCurrentTool(CDrawTool::FindTool(kind));
  return true;
}

bool IsDrawToolCommandEnabled(UINT commandId) {
  return commandId != kSelectCommand || CDrawTool::s_nKind == CDrawTool::kSelectTool;
}

void SelectPolyLineTool(CViewServices* view) { RunDrawToolCommand(view, kPolyLineCommand); }
