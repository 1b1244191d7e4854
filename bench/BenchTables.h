#pragma once
// The tables the table benchmarks measure: rows of 10 cells of 200 x 80,
// each holding a short text of its own ("R3C7").

#include <memory>
#include <string>

#include "base/CellText.h"
#include "model/TablePage.h"
#include "model/UndoManager.h"
#include "model/VexelData.h"
#include "model/ViewServices.h"
#include "model/WorkForm.h"
#include "table/TableCell.h"
#include "table/TableFrame.h"

constexpr int kBenchTableCols = 10;
constexpr int kBenchCellWidth = 200;
constexpr int kBenchCellHeight = 80;

inline void FillBenchTexts(CViewServices& view, CTableFrame& table) {
  for (int r = 0; r < table.GetRowCount(); ++r) {
    for (int c = 0; c < table.GetColCount(); ++c) {
      std::string text = "R" + std::to_string(r) + "C" + std::to_string(c);
      TextToCells(text);
      table.GetCell(r, c)->StartText(&view, text);
    }
  }
}

inline std::unique_ptr<CTableFrame> MakeBenchTable(CVexelData* document, int rows, bool withText) {
  auto table = std::make_unique<CTableFrame>(
      document, CRect(0, 0, kBenchTableCols * kBenchCellWidth, rows * kBenchCellHeight), rows, kBenchTableCols);
  if (withText) {
    CViewServices view;
    FillBenchTexts(view, *table);
  }
  table->RebuildRowsCols();
  return table;
}

// A new document whose first page holds the table makeTable(document, view)
// makes, selected in a view with its undo history; the history is emptied
// before the document goes.
struct SBenchTableDocument {
  template <typename MakeTable>
  explicit SBenchTableDocument(MakeTable makeTable) {
    document.NewDocument();
    view.SetDocData(&document);
    view.SetCurrentWorkForm(document.GetWorkForm(0));
    view.SetCurrentPage(document.GetWorkForm(0)->GetPage(0), 0);
    std::unique_ptr<CTableFrame> made = makeTable(document, view);
    table = made.get();
    view.GetCurrentPage()->AddObject(&view, std::move(made), true);
    view.Select(table, false);
  }
  ~SBenchTableDocument() {
    view.UndoManager().ClearUndo();
    view.UndoManager().ClearRedo();
  }
  SBenchTableDocument(const SBenchTableDocument&) = delete;
  SBenchTableDocument& operator=(const SBenchTableDocument&) = delete;

  CVexelData document;
  CViewServices view;
  CTableFrame* table = nullptr;
};
