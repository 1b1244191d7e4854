#pragma once
// The names by which formulas and chart parts refer to table cells: a cell
// name such as B12 (column letters, then the row counted from 1), a range
// A1:B3, a reference qualified by work sheet and table joined by "@", and the
// two-end range of a formula argument joined by "|". Rows and columns count
// from 0 here.

#include <string>

class CBasicObj;
class CVexelData;
class CViewServices;
class ITableObject;

struct SCellPos {
  int row = -1;
  int column = -1;
  bool operator==(const SCellPos&) const = default;
};

enum CellRefKind { kNotCellRef = 0, kCellName = 1, kCellRange = 2 };

// A cell name is at most two letters with no letter after the first digit
// (B12, AB3, and also AB and 12); a range is two of them around one ":".
CellRefKind GetCellRefKind(const std::string& text);
// Column letters, then the row's digits (clamped to 32 bits). A text without
// letters, with more than two, or without a digit after them gives (-1, -1).
SCellPos ParseCellRef(const std::string& text);
// (0, 0) gives A1; empty for a column the letters cannot name.
std::string CellRefName(int row, int column);
// Both ends of A1:B3, the first the smaller row and column.
void ParseCellRange(const std::string& text, SCellPos& topLeft, SCellPos& bottomRight);

struct SFieldRef {
  std::string first;
  std::string workForm;
  std::string table;
  std::string cell;
};
// Cut at "@" from the right: cell, table, work sheet, then a first part;
// further pieces are ignored. Without "@" the whole text is the cell.
SFieldRef SplitFieldRef(const std::string& text);

// Resolves X|Y, each end a (qualified) cell name: both ends must lie in one
// table (else message 41463 and null), a named sheet must exist (else 41464
// and null), a table part without a sheet part means the sheet of the
// context object's page, and no table part the default table. Null without a
// message when the table is not found.
ITableObject* ParseTableRange(CVexelData* document, ITableObject* defaultTable, const CBasicObj* context,
                              const std::string& text, SCellPos& topLeft, SCellPos& bottomRight);
// The cell a qualified name means; null for a text without "@", without a
// view, or when the sheet, table or cell is missing.
CBasicObj* ResolveCellRef(CViewServices* view, const CBasicObj* contextCell, const std::string& text);
// The number of the cell a qualified name means; 0 when anything is missing,
// with message 41464 for a sheet that does not exist. Without a sheet part
// the sheet is the view's current one.
double EvalNumberText(CViewServices* view, const std::string& text);

// The numeric value of the cell at a position, or of the cell a name gives;
// false (value untouched) where no cell is.
bool TableCellValue(const ITableObject& table, int row, int column, double& value);
bool TableCellValueByName(const ITableObject& table, const std::string& name, double& value);

// Whether the object is still anywhere in the document. Compares addresses
// only, so it may be asked about an object that has been destroyed.
bool DocumentHoldsObject(const CVexelData& document, const CBasicObj* obj);
