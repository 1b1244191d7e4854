#pragma once
// A small table for the formula language's tests and benchmark: a grid of
// cells holding texts, some positions without a cell (covered by a merged
// neighbour). Cells read their number from their text, as table cells do.

#include <memory>
#include <string>
#include <vector>

#include "base/NumberText.h"
#include "model/BasicObj.h"
#include "model/FieldName.h"
#include "model/TableObject.h"
#include "model/VexelData.h"

class CStandInCell : public CBasicObj {
 public:
  explicit CStandInCell(std::string text) { SetText(std::move(text)); }
  void SetText(std::string text) {
    m_text = std::move(text);
    m_number = 0;
    TextToDouble(m_text, m_number);
  }
  const std::string& Text() const { return m_text; }
  double GetNumber() const override { return m_number; }

 private:
  std::string m_text;
  double m_number = 0;
};

class CStandInTable : public CBasicObj, public ITableObject {
 public:
  CStandInTable(int rows, int columns, std::string name = {})
      : m_rows(rows), m_columns(columns), m_name(std::move(name)), m_cells(size_t(rows * columns)) {
    for (auto& cell : m_cells) cell = std::make_unique<CStandInCell>(std::string());
  }

  void Set(int row, int column, std::string text) { m_cells[Index(row, column)]->SetText(std::move(text)); }
  // The position is covered: no cell is there.
  void Cover(int row, int column) { m_cells[Index(row, column)].reset(); }

  int GetTableNo() const override { return 0; }
  void SetTableNo(int) override {}
  int UpdateAllReferences(CVexelData*) override { return 0; }
  int GetRowCount() const override { return m_rows; }
  int GetColCount() const override { return m_columns; }
  CBasicObj* GetCellAt(int row, int column) const override {
    if (row < 0 || column < 0 || row >= m_rows || column >= m_columns) return nullptr;
    return m_cells[Index(row, column)].get();
  }
  std::string GetCellValueText(const CBasicObj& cell) const override {
    return static_cast<const CStandInCell&>(cell).Text();
  }
  std::string GetTableName() const override { return m_name; }
  std::string GetFieldName() const override { return m_name; }

 private:
  size_t Index(int row, int column) const { return size_t(row * m_columns + column); }

  int m_rows;
  int m_columns;
  CFieldName m_name;
  std::vector<std::unique_ptr<CStandInCell>> m_cells;
};

// A new 2 x 2 stand-in table on the first page of the sheet at the index.
inline CStandInTable* PlaceStandInTable(CVexelData& document, int sheet, std::string name) {
  auto table = std::make_unique<CStandInTable>(2, 2, std::move(name));
  CStandInTable* borrowed = table.get();
  document.GetWorkForm(sheet)->GetPage(0)->AppendObject(std::move(table));
  return borrowed;
}
