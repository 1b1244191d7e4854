/*
 * Maps command ids to drawing tools and makes the chosen tool current. RunDrawToolCommand looks
 * the id up in the table, then records the kind in the static CDrawTool::s_nKind and hands the
 * matching tool to the view. IsDrawToolCommandEnabled reads that same kind, so the two must stay
 * in step.
 */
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
// A row here is what makes an id a tool command. Kinds must not be negative, since a negative one
// means no tool command.
constexpr SToolCommand kToolCommands[] = {
    {kSelectCommand, CDrawTool::kSelectTool},
    {2863, CDrawTool::kLineTool},
    {2864, CDrawTool::kRectangleTool},
    {2866, CDrawTool::kRoundRectTool},
    {2867, CDrawTool::kEllipseTool},
    {2884, CDrawTool::kTextBoxTool},
    {33068, CDrawTool::kButtonTool},
    {33075, CDrawTool::kCircleTool},
    {33114, CDrawTool::kTextCircleTool},
    {kPolyLineCommand, CDrawTool::kConnectedLinesTool},
    {33137, CDrawTool::kPolygonTool},
    {33161, CDrawTool::kCurveTool},
    {kRegularPolygonCommand, CDrawTool::kRegularPolygonTool},
    {33176, CDrawTool::kCrossTool},
    {33178, CDrawTool::kFivePointStarTool},
    {33180, CDrawTool::kFourPointStarTool},
    {33181, CDrawTool::kCylinderTool},
    {33182, CDrawTool::kCubeTool},
    {33185, CDrawTool::kConeTool},
    {33183, CDrawTool::kPyramidTool},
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
  // Still true: the command belongs here even though no tool changes, and false is kept for ids
  // outside the table.
  if (view == nullptr || view->GetProtectMode() != kProtectNone) return true;
  if (commandId == kRegularPolygonCommand) {
    CPolygonNumDlg dialog;
    // Any other ending keeps the side count set before.
    if (dialog.DoModal() == IDOK) COutCirPoly::s_nToolSides = dialog.m_nSides;
  }
  CDrawTool::s_nKind = kind;
  view->SetCurrentTool(CDrawTool::FindTool(kind));
  return true;
}

bool IsDrawToolCommandEnabled(UINT commandId) {
  // With the line tool current, 2861 is disabled and 2863 enabled; an id outside the table also
  // gives true.
  return commandId != kSelectCommand || CDrawTool::s_nKind == CDrawTool::kSelectTool;
}

void SelectPolyLineTool(CViewServices* view) { RunDrawToolCommand(view, kPolyLineCommand); }
