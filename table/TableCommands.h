#pragma once
// The structural table commands of the editing view, by command id: the view
// routes them here for the selected table.

class CTableFrame;
class CViewServices;

enum TableCommand : int {
  kCmdInsertRowBefore = 2918,  // 前插一行(&A)
  kCmdInsertRowAfter = 2919,   // 后插一行(&B)
  kCmdInsertColBefore = 2926,  // 前插一列(&C)
  kCmdInsertColAfter = 2927,   // 后插一列(&D)
  kCmdDeleteRow = 2928,        // 删除当前行(&E)
  kCmdDeleteCol = 2929,        // 删除当前列(&F)
  kCmdMergeCells = 2930,       // 合并表元(&U)
  kCmdSplitCell = 2931,        // 分解表元(&S)...
  kCmdGrowRowHeight = 2932,    // Ctrl and =
  kCmdShrinkRowHeight = 2933,  // Ctrl and -
  kCmdGrowColWidth = 2935,     // Alt and =
  kCmdShrinkColWidth = 2936,   // Alt and -
  kCmdEqualRowHeights = 2978,  // 各行等高(&H)
  kCmdEqualColWidths = 2979,   // 各列等宽(&W)
};

// The counts the split dialog gives: rows and columns, each > 0 for equal
// parts, 0 or -1 to cut along the neighbours of one side.
struct STableSplit {
  int rows = 1;
  int cols = 1;
};

// Runs the command on the table; false for an id that is not one of these.
bool RunTableCommand(CViewServices* view, CTableFrame& table, int id, const STableSplit& split = {});
