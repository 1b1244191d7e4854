#pragma once
// The formulas a table writes itself: the row and column functions, a
// formula such as =sum(A1:C1) written into the cell after each selected row
// (below each selected column), with a column (row) added for it when the
// table ends there; and the formula fill, the first selected cell's formula
// copied along its row or column, the references that point above it (left
// of it) moved with each copy.

#include <string>

class CTableFrame;
class CViewServices;

class CTableCompute {
 public:
  explicit CTableCompute(CTableFrame& table) : m_table(table) {}
  CTableCompute(const CTableCompute&) = delete;
  CTableCompute& operator=(const CTableCompute&) = delete;

  // "=" name "(" first ":" last ")" after the selection.
  void ComputeInRow(CViewServices* view, const std::string& function);
  void ComputeInCol(CViewServices* view, const std::string& function);
  void ComputeRowsInBlock(CViewServices* view, const std::string& function, int r0, int c0, int r1, int c1);
  void ComputeColsInBlock(CViewServices* view, const std::string& function, int r0, int c0, int r1, int c1);
  void FillFormula(CViewServices* view);

 private:
  // The column (row) computation over the selection; the block forms when
  // the selection spans rows (columns).
  void ComputeAlong(CViewServices* view, const std::string& function, bool inRow);
  void ComputeBlock(CViewServices* view, const std::string& function, bool rows, int r0, int c0, int r1, int c1);

  CTableFrame& m_table;
};
