#pragma once
// What the document model needs of a table. Tables live in a library above
// the model and implement this beside CBasicObj.

#include <array>
#include <charconv>
#include <string>
#include <string_view>

#include "model/BasicObj.h"

class CVexelData;

class ITableObject {
 public:
  virtual int GetTableNo() const = 0;
  virtual void SetTableNo(int number) = 0;
  // Rebuilds every cell's formula references and recomputes its value.
  virtual int UpdateAllReferences(CVexelData* document) = 0;

  // ---- what cell references read ----
  // The grid's extent: positions at or beyond it hold no cell.
  virtual int GetRowCount() const = 0;
  virtual int GetColCount() const = 0;
  // The cell at (row, column) as the grid's index gives it; null outside the
  // grid and where no cell is (a position covered by a merged cell).
  virtual CBasicObj* GetCellAt(int row, int column) const = 0;
  // The text a formula reads of one of this table's cells: the raw text its
  // number format keeps when it keeps one, otherwise the cell's text.
  virtual std::string GetCellValueText(const CBasicObj& cell) const = 0;
  // True with the number that text reads as when the table knows it is a
  // number without the text: arithmetic reads cells this way first.
  virtual bool KnowsCellNumber(const CBasicObj& /*cell*/, double& /*value*/) const { return false; }
  // The name sheets find the table by, as its field name gives it.
  virtual std::string GetTableName() const = 0;

 protected:
  ~ITableObject() = default;
};

// The name of a table that has none of its own: "Tab" and its number, in the
// buffer given.
inline std::string_view DefaultTableName(unsigned number, std::array<char, 16>& buffer) {
  constexpr std::string_view kPrefix = "Tab";
  kPrefix.copy(buffer.data(), kPrefix.size());
  const auto end = std::to_chars(buffer.data() + kPrefix.size(), buffer.data() + buffer.size(), number).ptr;
  return {buffer.data(), size_t(end - buffer.data())};
}
// Whether a default table name, in any case, could be this one: "Tab" and one
// to five digits are four to eight bytes.
inline bool MayBeDefaultTableName(std::string_view name) {
  if (name.size() < 4 || name.size() > 8) return false;
  const auto letter = [&name](size_t i, char upper) { return name[i] == upper || name[i] == upper + ('a' - 'A'); };
  return letter(0, 'T') && letter(1, 'A') && letter(2, 'B');
}

inline ITableObject* AsTable(CBasicObj* obj) { return obj != nullptr ? obj->TableInterface() : nullptr; }
// The document object a table is; every table is one.
inline CBasicObj* TableAsObject(ITableObject* table) { return dynamic_cast<CBasicObj*>(table); }
