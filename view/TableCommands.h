#pragma once
// The view's table commands, each doing nothing in a protected document:
// inserting a table, number styles, the grid commands with their enabling
// rules, the split dialog, dividing and joining tables, computations and
// quick sorts, border lines and diagonals, the sort dialog and the preset
// looks.

#include <string>

#include "view/ViewCommandGroup.h"

class CTableFrame;

class CTableCommands : public CViewCommandGroup {
 public:
  using CViewCommandGroup::CViewCommandGroup;

  static constexpr int kInsertRowHeight = 80;
  static constexpr int kInsertColWidth = 200;
  static constexpr int kMinInsertColWidth = 30;
  static constexpr int kMaxInsertCols = 100;
  static constexpr int kMaxInsertRows = 9999;
  // The first selected object when it is a table, else null.
  CTableFrame* GetSelectedTable() const;
  bool IsTableSelected() const { return GetSelectedTable() != nullptr; }
  // A table with a current cell and exactly one selected cell.
  bool CanInsRowBefore() const;
  bool CanDelCurRow() const;
  bool CanDelCurCol() const;
  // A table with a current cell and more than one selected cell.
  bool CanUniteCell() const;
  bool CanHorDiv() const;
  bool CanVerDiv() const;
  // Exactly two objects selected, both tables.
  bool CanHorMerge() const;
  // Two tables selected, neither inside text.
  bool CanVerMerge() const;
  // A new table of equal cells at the selection's corner (else at the last
  // press of a chosen drawing tool), selected with A1 ready for typing; one
  // undo step. Null for fewer than 1 or more than 100 columns or 9999 rows.
  CTableFrame* InsertTable(int rows, int cols, int rowHeight, int colWidth);
  void OnTableAutoFormat();

 private:
  void OnNumberStyle(UINT id);
  void OnUpdateNumberStyle(CCmdUI* cmdUi);
  void OnTableGridCommand(UINT id);
  void OnUpdateTableGridCommand(CCmdUI* cmdUi);
  void OnSplitCell();
  void OnToggleLineDrawing();
  void OnUpdateToggleLineDrawing(CCmdUI* cmdUi);
  void OnDivideTable(UINT id);
  void OnUpdateDivideTable(CCmdUI* cmdUi);
  void OnMergeTables();
  void OnUpdateMergeTables(CCmdUI* cmdUi);
  void OnVerMerge();
  void OnUpdateVerMerge(CCmdUI* cmdUi);
  void OnUpdateTableSelected(CCmdUI* cmdUi);
  void OnFormulaFill();
  void OnInsertTableDialog();
  void OnUpdateBorderLines(CCmdUI* cmdUi);
  void OnSortDialog();
  void OnUpdateSortDialog(CCmdUI* cmdUi);
  LRESULT OnInsertTableRequest(WPARAM rows, LPARAM cols);
  LRESULT OnInsertTableDialogRequest(WPARAM, LPARAM);
  LRESULT OnComputeRequest(WPARAM, LPARAM selector);
  LRESULT OnBorderLinesRequest(WPARAM, LPARAM choice);
  // Commands 33101-33110, enabled as message 2992: a function over the
  // selected cells of the selected table; nothing without one.
  void OnComputeCommand(UINT id);

  bool RefusesTableCommand() const;
  void SetBorderLines(CTableFrame& table, int choice);
  void ToggleDiagonals(CTableFrame& table, int choice);
  void QuickSort(CTableFrame& table, bool ascending);
  // The function across the selected row (or down the column) into the cell
  // after it, as the user's one step.
  void Compute(CTableFrame& table, const std::string& function, bool inRow);
  // The two selected tables as one, the upper (left) one taking the other's
  // cells below it (on its right); the caller checked that two tables are
  // selected.
  void JoinSelectedTables(bool below);

  DECLARE_MESSAGE_MAP()
};
