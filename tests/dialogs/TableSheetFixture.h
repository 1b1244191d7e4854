#pragma once
// The fixture of the table's and its cells' property sheets: a new
// document whose first page holds a 3 x 3 table, selected in a view with
// its undo history, and the runner that answers the sheets.

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>

#include "model/TablePage.h"
#include "model/VexelData.h"
#include "model/ViewServices.h"
#include "model/WorkForm.h"
#include "table/TableCell.h"
#include "table/TableFrame.h"
#include "tests/support/ScriptedUiRunner.h"

class TableSheetFixture : public testing::Test {
 protected:
  static constexpr int kRows = 3;
  static constexpr int kCols = 3;
  static constexpr int kCellWidth = 200;
  static constexpr int kCellHeight = 80;

  TableSheetFixture() {
    document.NewDocument();
    view.SetDocData(&document);
    view.SetCurrentWorkForm(document.GetWorkForm(0));
    view.SetCurrentPage(document.GetWorkForm(0)->GetPage(0), 0);
    auto made = std::make_unique<CTableFrame>(
        &document, CRect(100, 100, 100 + kCols * kCellWidth, 100 + kRows * kCellHeight), kRows, kCols);
    table = made.get();
    table->RebuildRowsCols();
    view.GetCurrentPage()->AddObject(&view, std::move(made), true);
    view.Select(table, false);
    view.UndoManager().ClearUndo();
  }
  ~TableSheetFixture() override {
    view.UndoManager().ClearUndo();
    view.UndoManager().ClearRedo();
  }

  CTableCell* Cell(int r, int c) const { return table->GetCell(r, c); }
  // The table being edited with these cells selected, the first current.
  void SelectCells(std::initializer_list<CTableCell*> cells) {
    table->Activate(&view);
    table->SetCurrentCell(&view, *cells.begin());
    table->ClearSelection(&view);
    for (CTableCell* cell : cells) table->SelectCell(&view, cell, false);
  }

  CVexelData document;
  CViewServices view;
  CTableFrame* table = nullptr;
  ScriptedUiRunner ui;
};
