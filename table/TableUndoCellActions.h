#pragma once
// The undo records of cell contents: whole cells restored from copies taken
// before an edit, and a cell's content moved onto another cell.

#include <memory>
#include <vector>

#include "table/TableUndoActions.h"

class CUndoCellContentsAction final : public CTableUndoAction {
 public:
  using CTableUndoAction::CTableUndoAction;
  // Pairs cells and copies in order; the copies are taken over.
  bool Init(const std::vector<CBasicObj*>& cells, std::vector<std::unique_ptr<CBasicObj>> copies, int notify);
  bool Execute(CUndoManager& manager) override;
  bool RefersToAny(const UndoObjectSet& objects) const override;

 private:
  std::vector<CTableCell*> m_cells;
  std::vector<std::unique_ptr<CTableCell>> m_copies;
  int m_bNotify = 0;
};

class CUndoCellMoveAction final : public CTableUndoAction {
 public:
  using CTableUndoAction::CTableUndoAction;
  bool Init(CBasicObj* source, CBasicObj* target);
  bool Execute(CUndoManager& manager) override;
  bool RefersToAny(const UndoObjectSet& objects) const override;

 private:
  CTableCell* m_pSource = nullptr;
  CTableCell* m_pTarget = nullptr;
  std::unique_ptr<CTableCell> m_sourceCopy;
  std::unique_ptr<CTableCell> m_targetCopy;
};
