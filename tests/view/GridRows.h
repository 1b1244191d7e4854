#pragma once
// A grid's cells as the tests compare them: row by row, UTF-8, "|" between
// columns.

#include <string>
#include <vector>

#include "exchange/grid/GridCtrl.h"
#include "platform/Gb2312.h"

inline std::vector<std::string> GridRows(const CVexelGridCtrl& grid) {
  std::vector<std::string> rows;
  for (int r = 0; r < grid.GetRowCount(); ++r) {
    std::string row;
    for (int c = 0; c < grid.GetColumnCount(); ++c) row += (c > 0 ? "|" : "") + Gb2312ToUtf8(grid.GetItemText(r, c));
    rows.push_back(row);
  }
  return rows;
}
