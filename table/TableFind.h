#pragma once
// A table's part in find and replace: the search runs from the current
// cell's caret on, then cell by cell to the last row.

#include <string>

class CTableFrame;
class CViewServices;

class CTableFind {
 public:
  explicit CTableFind(CTableFrame& table) : m_table(table) {}

  // The rows above the current cell's are not searched again.
  bool FindNext(CViewServices* view, const std::string& text, bool matchCase);
  // The current cell's found text replaced; 1.
  int ReplaceSelection(CViewServices* view, const std::string& text);

 private:
  // Find starts in an edited table with a current cell, else at (0, 0).
  void StartFind(CViewServices* view);

  CTableFrame& m_table;
};
