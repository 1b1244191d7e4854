#pragma once
// Rows of body text in transit between the chain and the undo records.

#include <memory>
#include <vector>

#include "text/TextRow.h"

class CBasicObj;

using TextRows = std::vector<std::unique_ptr<CTextRow>>;

// A copy of every row, in order.
TextRows CloneRows(const TextRows& rows);
// The rows as the undo manager takes them; `rows` is left empty.
std::vector<std::unique_ptr<CBasicObj>> RowsToObjects(TextRows& rows);
// Back from the undo manager's form; what is not a row is deleted.
TextRows ObjectsToRows(std::vector<std::unique_ptr<CBasicObj>>& objects);
// The bytes of text the rows hold.
int RowsLength(const TextRows& rows);
