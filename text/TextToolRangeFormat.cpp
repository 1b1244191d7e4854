// The text tool's formats over ranges of the chain, which the format undo
// records put back.

#include "model/ViewServices.h"
#include "text/TextObj.h"
#include "text/TextTool.h"

namespace {
const TextPos kTextStart{0, 0, 0};
}  // namespace

// Returns false, with start and end untouched, for a none position or an id without a column.
bool CTextTool::GetParagraphRange(CViewServices* view, const ChainPos& position, ChainPos& start,
                                  ChainPos& end) const {
  // A copy: the caller may widen a position in place.
  const ChainPos at = position;
  if (at.IsNone()) return false;
  const CTextObj* column = ColumnOf(view, at.id);
  if (column == nullptr) return false;
  if (!column->HoldsRows()) {
    start = end = ChainPos{0, kTextStart};
    return true;
  }
  // Back to the row that opens the paragraph, through earlier columns.
  start = ChainPos{0, kTextStart};
  bool found = false;
  // From row 1 of link 2 this tests rows 1 and 0, then link 1 from its last row, row 29 if it has
  // 30. If no row opens a paragraph, start stays at the beginning of link 0.
  for (int id = at.id; id >= 0 && !found; --id) {
    const CTextObj* c = ColumnOf(view, id);
    if (c == nullptr) break;
    const int from = id == at.id ? at.pos.row : c->GetRowCount() - 1;
    for (int r = from; r >= 0; --r) {
      if (c->GetRow(r)->StartsParagraph()) {
        start = ChainPos{id, TextPos{r, 0, 0}};
        found = true;
        break;
      }
    }
  }
  // On to the last row before the next paragraph, through later columns.
  end = at;
  const int lastId = GetDocEndPos(view).id;
  for (int id = at.id; id <= lastId; ++id) {
    const CTextObj* c = ColumnOf(view, id);
    if (c == nullptr) break;
    // The search begins after the given row, and end advances one row at a time while the
    // paragraph goes on.
    for (int r = id == at.id ? at.pos.row + 1 : 0; r < c->GetRowCount(); ++r) {
      if (c->GetRow(r)->StartsParagraph()) return true;
      end = ChainPos{id, c->RowEndPos(r)};
    }
  }
  return true;
}

void CTextTool::ApplySenAttribToRange(CViewServices* view, const SenAttrib& format, const ChainPos& first,
                                      const ChainPos& last) {
  CTextObj* head = ColumnOf(view, first.id);
  if (head == nullptr) return;
  if (first.id == last.id) {
    head->ApplyFormatToRange(view, format, first.pos, last.pos);
    return;
  }
  // For a range from link 1 to link 4, link 1 is formatted from first.pos to its end, links 2 and
  // 3 whole, and link 4 from its start to last.pos.
  head->ApplyFormatToRange(view, format, first.pos, head->GetEndPos());
  for (int id = first.id + 1; id < last.id; ++id) {
    if (CTextObj* column = ColumnOf(view, id)) column->ApplyFormatToAll(format);
  }
  if (CTextObj* tail = ColumnOf(view, last.id)) tail->ApplyFormatToRange(view, format, kTextStart, last.pos);
}

void CTextTool::ApplyRowAttribToRange(CViewServices* view, const RowAttrib& format, int firstId, int firstRow,
                                      int lastId, int lastRow) {
  for (int id = firstId; id <= lastId; ++id) {
    CTextObj* column = ColumnOf(view, id);
    if (column == nullptr) break;
    // From link 1, row 5 to link 3, row 2, this covers link 1 from row 5, all of link 2, and rows
    // 0 to 2 of link 3.
    const int from = id == firstId ? firstRow : 0;
    const int to = id == lastId ? lastRow : column->GetRowCount() - 1;
    // Row numbers outside the column are cut to the rows it has now.
    for (int r = std::max(0, from); r <= to && r < column->GetRowCount(); ++r) column->GetRow(r)->SetParaFormat(format);
    column->SetDirty(true);
  }
  if (view != nullptr) view->SetModified();
}
