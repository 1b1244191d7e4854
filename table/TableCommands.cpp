/*
 * Maps a command id to one editing method of the table, within a user action begun for the
 * recalculation.
 */
#include "table/TableCommands.h"

#include "table/TableFrame.h"

bool RunTableCommand(CViewServices* view, CTableFrame& table, int id, const STableSplit& split) {
  // Comes before the switch, so that whichever edit follows already runs inside the new user
  // action.
  table.Recalculation().BeginUserAction(view);
  // True means that the id was recognised, not that the table changed, since the results of the
  // edits are not looked at here.
  switch (id) {
    case kCmdInsertRowBefore: table.InsertRowBeforeCurrent(view); return true;
    case kCmdInsertRowAfter: table.InsertRowAfterCurrent(view); return true;
    case kCmdInsertColBefore: table.InsertColBeforeCurrent(view); return true;
    case kCmdInsertColAfter: table.InsertColAfterCurrent(view); return true;
    case kCmdDeleteRow: table.DeleteCurrentRow(view); return true;
    case kCmdDeleteCol: table.DeleteCurrentCol(view); return true;
    case kCmdMergeCells: table.MergeSelectedCells(view); return true;
    // The only command that reads the split counts; the others ignore them.
    case kCmdSplitCell: table.SplitCurrentCell(view, split.rows, split.cols); return true;
    case kCmdGrowRowHeight: table.GrowCurRowHeight(view); return true;
    case kCmdShrinkRowHeight: table.ShrinkCurRowHeight(view); return true;
    case kCmdGrowColWidth: table.GrowCurColWidth(view); return true;
    case kCmdShrinkColWidth: table.ShrinkCurColWidth(view); return true;
    case kCmdEqualRowHeights: table.EqualRowHeights(view); return true;
    case kCmdEqualColWidths: table.EqualColWidths(view); return true;
    default: return false;
  }
}
