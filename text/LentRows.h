#pragma once
// Rows a link pulled back from the next link during one reflow, kept as
// copies laid out as they were in the next link, at the places they had
// there. Reflow pulls every row that may belong to the link; when it then
// pushes exactly that text back, the copies return instead, so the next
// link stays as it was: a reflow of an unchanged chain moves no row and
// leaves no link dirty.

#include <memory>
#include <vector>

#include "text/TextRow.h"

class CTextObj;

struct CLentRows {
  CTextObj* lender = nullptr;
  bool lenderWasDirty = false;
  // False once the pull reached past the next link (it emptied and pulled
  // from its own next link): then the copies cannot stand for what moved.
  bool valid = true;
  std::vector<std::unique_ptr<CTextRow>> copies;  // in text order

  // Whether the rows hold the same text, character formats and paragraph
  // formats as the copies.
  bool SameTextAs(const std::vector<const CTextRow*>& rows) const;
};
