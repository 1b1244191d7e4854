#pragma once
// What an open formula dialog takes from the table mouse: a clicked cell,
// whose reference it types into the formula.

class CBasicObj;
class CViewServices;

class ICellReferenceInput {
 public:
  virtual void InsertCellReference(CViewServices* view, CBasicObj* cell) = 0;

 protected:
  ~ICellReferenceInput() = default;
};
