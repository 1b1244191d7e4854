#pragma once
// A document of real tables for the tests of cell values, references and
// recalculation: sheets named SHEET1, SHEET2 ..., tables placed on their
// first pages, and a view on the first sheet.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/CellRef.h"
#include "model/VexelData.h"
#include "model/ViewServices.h"
#include "model/WorkForm.h"
#include "platform/MessageBox.h"
#include "platform/UiRunner.h"
#include "table/TableCell.h"
#include "table/TableFrame.h"
#include "tests/support/ScopedConfigFolder.h"

// Answers every box with OK and keeps its text, and whether a recalculation
// was still running while it showed.
class CRecordingUiRunner final : public UiRunner {
 public:
  explicit CRecordingUiRunner(CVexelData* document = nullptr) : m_pDocument(document), m_previous(SetUiRunner(this)) {}
  ~CRecordingUiRunner() override { SetUiRunner(m_previous); }
  CRecordingUiRunner(const CRecordingUiRunner&) = delete;
  CRecordingUiRunner& operator=(const CRecordingUiRunner&) = delete;

  int ShowMessage(const std::string& text, const std::string&, unsigned) override {
    messages.push_back(text);
    if (m_pDocument != nullptr && m_pDocument->Evaluation().IsRecalculating()) shownDuringRecalc = true;
    return IDOK;
  }
  int RunModal(CDialog&) override { return IDCANCEL; }

  std::vector<std::string> messages;
  bool shownDuringRecalc = false;

 private:
  CVexelData* m_pDocument;
  UiRunner* m_previous;
};

class CCellDocument {
 public:
  // Wide enough for every formatted number on one row.
  static constexpr int kColumnWidth = 500;
  static constexpr int kRowHeight = 80;

  explicit CCellDocument(int sheets = 1) {
    for (int i = 0; i < sheets; ++i) document.CreateWorkForm(kFirstWorkFormId + i, "Sheet" + std::to_string(i + 1));
    view.SetDocData(&document);
    view.SetCurrentWorkForm(document.GetWorkForm(0));
  }

  // A grid table with that number; the class may be a test's own table.
  template <class Table = CTableFrame>
  Table* AddTable(int sheet, int number, int rows, int columns) {
    auto table = std::make_unique<Table>(&document, CRect(0, 0, kColumnWidth * columns, kRowHeight * rows), rows, columns);
    table->SetTableNo(number);
    Table* placed = table.get();
    document.GetWorkForm(sheet)->GetPage(0)->AppendObject(std::move(table));
    return placed;
  }

  static CTableCell* Cell(const CTableFrame* table, const std::string& name) {
    const SCellPos pos = ParseCellRef(name);
    return table->GetCell(pos.row, pos.column);
  }

  // Types a value, as a finished edit does.
  void Type(CTableCell* cell, const std::string& text) {
    document.Evaluation().BeginUserAction();
    if (text.empty()) {
      cell->ClearContent(&view);
    } else {
      cell->SetText(&view, text);
    }
  }

  // Gives a cell a formula and computes it, as a committed edit does.
  void Formula(CTableCell* cell, const std::string& formula) {
    cell->SetFormula(formula);
    document.Evaluation().BeginUserAction();
    cell->EvaluateFormula(&view, 1);
  }

  CScopedConfigFolder config;
  CVexelData document;
  CViewServices view;
};
