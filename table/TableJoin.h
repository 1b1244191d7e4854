#pragma once
// Joining two tables into one: the second table's cells move into the first,
// beside it on the right or under it, and the second table leaves its page.
// One undo record keeps the second table while the tables are joined and
// gives it its cells back.

#include <memory>
#include <vector>

#include "model/UndoAction.h"

class CTableCell;
class CTableFrame;
class CViewServices;

enum class TableJoin { kRight = 0, kBelow = 1 };

// The shorter (narrower) table first grows to the other's size; then the
// second's cells join the first. Answers false, changing nothing, for a
// table that is not on a page of the view's sheet.
bool JoinTables(CViewServices* view, CTableFrame& first, CTableFrame& second, TableJoin where,
                UndoMode mode = UndoMode::NewEdit);

class CUndoJoinTablesAction final : public CUndoAction {
 public:
  // While joined the record owns the second table, which then has no cells.
  CUndoJoinTablesAction(CUndoManager& manager, TableJoin where, int offset, CTableFrame& first,
                        std::unique_ptr<CTableFrame> second, std::vector<CTableCell*> moved);
  // A record of the tables apart again, for redoing the join.
  CUndoJoinTablesAction(CUndoManager& manager, TableJoin where, CTableFrame& first, CTableFrame& second);
  ~CUndoJoinTablesAction() override;

  bool Execute(CUndoManager& manager) override;
  bool RefersToAny(const UndoObjectSet& objects) const override;

 private:
  bool Separate(CUndoManager& manager);

  TableJoin m_where;
  int m_nOffset = 0;
  CTableFrame* m_pFirst;
  CTableFrame* m_pSecond;
  std::unique_ptr<CTableFrame> m_pOwnedSecond;
  std::vector<CTableCell*> m_moved;
  int m_nSecondPage = 0;
};
