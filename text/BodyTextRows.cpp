/*
 * Copies rows, hands them over to and from lists of base objects and adds up their lengths; both
 * conversions move ownership and empty the source list.
 */
#include "text/BodyTextRows.h"

TextRows CloneRows(const TextRows& rows) {
  TextRows copies;
  copies.reserve(rows.size());
  for (const auto& row : rows) {
    if (row == nullptr) continue;
    std::unique_ptr<CBasicObj> clone = row->Clone();
    if (auto* copy = dynamic_cast<CTextRow*>(clone.get())) {
      // Ownership moves only after the cast succeeds; any other clone is freed with its pointer.
      // The reserve above spares emplace_back a reallocation while the copy has no owner.
      clone.release();
      copies.emplace_back(copy);
    }
  }
  return copies;
}

std::vector<std::unique_ptr<CBasicObj>> RowsToObjects(TextRows& rows) {
  std::vector<std::unique_ptr<CBasicObj>> objects;
  objects.reserve(rows.size());
  for (auto& row : rows) {
    if (row != nullptr) objects.push_back(std::move(row));
  }
  rows.clear();
  return objects;
}

TextRows ObjectsToRows(std::vector<std::unique_ptr<CBasicObj>>& objects) {
  TextRows rows;
  rows.reserve(objects.size());
  for (auto& obj : objects) {
    if (auto* row = dynamic_cast<CTextRow*>(obj.get())) {
      obj.release();
      rows.emplace_back(row);
    }
  }
  objects.clear();
  return rows;
}

int RowsLength(const TextRows& rows) {
  int length = 0;
  for (const auto& row : rows) length += row != nullptr ? row->GetTextLength() : 0;
  return length;
}
