#pragma once
// A table on the first page of a fresh document, selected in a view with its
// own undo history, for the tests of cell selection, keys, the clipboard and
// structural edits. Cells are addressed by (row, column) of the grid.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Archive.h"
#include "table/TableCell.h"
#include "table/TableFrame.h"
#include "table/TableRC.h"
#include "tests/model/UndoTestView.h"

class TableEdit : public testing::Test {
 protected:
  // rows x cols cells of width x height, at (100, 100) on the page.
  CTableFrame* Place(int rows, int cols, int width = 200, int height = 80) {
    auto made = std::make_unique<CTableFrame>(&view.document, CRect(100, 100, 100 + cols * width, 100 + rows * height),
                                              rows, cols);
    table = made.get();
    view.Form()->GetPage(0)->AddObject(&view, std::move(made), true);
    view.Select(table, false);
    return table;
  }
  CTableCell* Cell(int row, int col) const { return table->GetCell(row, col); }
  void Type(int row, int col, const std::string& text) { Cell(row, col)->SetText(&view, text); }
  std::string Text(int row, int col) const { return Cell(row, col) != nullptr ? Cell(row, col)->GetText() : "?"; }
  void MakeCurrent(int row, int col) { table->SetCurrentCell(&view, Cell(row, col)); }
  // The table's own record, for tables that lie inside other objects.
  std::vector<uint8_t> TableBytes() const {
    CArchive ar(CArchive::store);
    ar.WriteObject(table);
    return ar.TakeBytes();
  }
  // The edit changed the document; undo, redo and undo again give back
  // exactly what there was before it, and redo what it made.
  void ExpectUndoRedo(const std::vector<uint8_t>& before) {
    const std::vector<uint8_t> after = view.Bytes();
    ASSERT_NE(before, after);
    ASSERT_TRUE(view.Undo().CanUndo());
    view.ExpectUndoRedoTwice(before, after);
    view.Undo().Undo();
    EXPECT_EQ(view.Bytes(), before);
  }

  CScopedConfigFolder config;
  CUndoTestView view;
  CTableFrame* table = nullptr;
};
