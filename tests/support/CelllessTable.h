#pragma once
// The cell side of a table for tests of the model's walks over tables: a
// table without rows, columns or cells, for fakes that only carry a number
// and a name.

#include <string>

#include "model/TableObject.h"

class CCelllessTable : public ITableObject {
 public:
  int GetRowCount() const override { return 0; }
  int GetColCount() const override { return 0; }
  CBasicObj* GetCellAt(int, int) const override { return nullptr; }
  std::string GetCellValueText(const CBasicObj&) const override { return {}; }
  std::string GetTableName() const override { return {}; }
};
