#include "table/TableJoin.h"

#include <utility>

#include "model/TablePage.h"
#include "model/UndoManager.h"
#include "model/ViewServices.h"
#include "model/WorkForm.h"
#include "table/TableCell.h"
#include "table/TableFrame.h"

namespace {
CTablePage* PageOf(CViewServices* view, const CBasicObj& obj) {
  if (view == nullptr || view->GetCurrentWorkForm() == nullptr || obj.GetParent() != nullptr) return nullptr;
  return view->GetCurrentWorkForm()->GetPage(obj.GetPageIndex());
}

void ShiftCell(CTableCell& cell, TableJoin where, int offset) {
  const CRect r = cell.GetRect();
  if (where == TableJoin::kRight) cell.SetRectDirect(r.left + offset, r.top, r.right + offset, r.bottom);
  else cell.SetRectDirect(r.left, r.top + offset, r.right, r.bottom + offset);
}

// The shorter (for a join on the right) or narrower table takes the other's
// size, its rows or columns stretching with it.
void MatchSizes(CViewServices* view, CTableFrame& first, CTableFrame& second, TableJoin where) {
  const CRect a = first.GetRect(), b = second.GetRect();
  const bool right = where == TableJoin::kRight;
  const int sizeA = right ? a.Height() : a.Width();
  const int sizeB = right ? b.Height() : b.Width();
  if (sizeA == sizeB) return;
  CTableFrame& smaller = sizeA < sizeB ? first : second;
  const int size = std::max(sizeA, sizeB);
  const CRect old = smaller.GetRect();
  if (right) smaller.SetRectDirect(old.left, old.top, old.right, old.top + size);
  else smaller.SetRectDirect(old.left, old.top, old.left + size, old.bottom);
  smaller.OnSizeChanged(view, old);
}
}  // namespace

bool JoinTables(CViewServices* view, CTableFrame& first, CTableFrame& second, TableJoin where, UndoMode mode) {
  CTablePage* page = PageOf(view, second);
  if (page == nullptr || PageOf(view, first) == nullptr) return false;
  MatchSizes(view, first, second, where);
  const int offset = where == TableJoin::kRight ? first.GetRect().Width() : first.GetRect().Height();
  if (first.IsActive()) first.Deactivate(view);
  if (second.IsActive()) second.Deactivate(view);
  view->InvalidateObject(&second, 0);

  std::vector<CTableCell*> moved;
  for (std::unique_ptr<CTableCell>& cell : second.RemoveRowsCols(false)) {
    ShiftCell(*cell, where, offset);
    moved.push_back(first.OwnCell(std::move(cell)));
  }
  first.RebuildRowsCols();
  first.RefreshReferences(view);
  view->Deselect(&second);
  std::unique_ptr<CBasicObj> removed = page->RemoveObject(view, &second, false);
  std::unique_ptr<CTableFrame> owned(static_cast<CTableFrame*>(removed.release()));
  view->InvalidateObject(&first, 0);
  CUndoManager* undo = view->GetUndoManager() != nullptr ? &view->UndoManager() : nullptr;
  // Without a history the removed table has nobody to keep it.
  if (undo != nullptr)
    undo->File(mode, std::make_unique<CUndoJoinTablesAction>(*undo, where, offset, first, std::move(owned),
                                                              std::move(moved)));
  return true;
}

CUndoJoinTablesAction::CUndoJoinTablesAction(CUndoManager& manager, TableJoin where, int offset, CTableFrame& first,
                                             std::unique_ptr<CTableFrame> second, std::vector<CTableCell*> moved)
    : CUndoAction(manager),
      m_where(where),
      m_nOffset(offset),
      m_pFirst(&first),
      m_pSecond(second.get()),
      m_pOwnedSecond(std::move(second)),
      m_moved(std::move(moved)),
      m_nSecondPage(m_pSecond->GetPageIndex()) {
  AddObject(m_pFirst);
}

CUndoJoinTablesAction::CUndoJoinTablesAction(CUndoManager& manager, TableJoin where, CTableFrame& first,
                                             CTableFrame& second)
    : CUndoAction(manager), m_where(where), m_pFirst(&first), m_pSecond(&second) {
  AddObject(m_pFirst);
  AddObject(m_pSecond);
}

CUndoJoinTablesAction::~CUndoJoinTablesAction() = default;

bool CUndoJoinTablesAction::RefersToAny(const UndoObjectSet& objects) const {
  if (objects.count(m_pFirst) != 0 || objects.count(m_pSecond) != 0) return true;
  for (const CTableCell* cell : m_moved)
    if (objects.count(cell) != 0) return true;
  return false;
}

bool CUndoJoinTablesAction::Execute(CUndoManager& manager) {
  if (m_pView == nullptr) return false;
  if (m_pOwnedSecond) return Separate(manager);
  m_pView->Select(nullptr, false);
  return JoinTables(m_pView, *m_pFirst, *m_pSecond, m_where, OppositeMode());
}

bool CUndoJoinTablesAction::Separate(CUndoManager& manager) {
  CTablePage* page = PageOf(m_pView, *m_pFirst);
  if (page == nullptr) return false;
  m_pView->Select(nullptr, false);
  if (m_pFirst->IsActive()) m_pFirst->Deactivate(m_pView);
  m_pView->InvalidateObject(m_pFirst, 0);
  for (CTableCell* cell : m_moved) {
    std::unique_ptr<CTableCell> taken = m_pFirst->RemoveCell(cell, false);
    if (!taken) continue;
    ShiftCell(*taken, m_where, -m_nOffset);
    m_pOwnedSecond->OwnCell(std::move(taken));
  }
  m_pOwnedSecond->RebuildRowsCols();
  m_pFirst->RebuildRowsCols();
  CTableFrame* second = m_pOwnedSecond.get();
  CTablePage* secondPage = m_pView->GetCurrentWorkForm()->GetPage(m_nSecondPage);
  if (secondPage == nullptr) secondPage = page;
  secondPage->AddObject(m_pView, std::move(m_pOwnedSecond), true);
  m_moved.clear();
  m_pFirst->RefreshReferences(m_pView);
  second->RefreshReferences(m_pView);
  m_pView->InvalidateObject(second, 0);
  m_pView->InvalidateObject(m_pFirst, 0);
  m_pView->Select(m_pFirst, false);
  m_pView->Select(second, true);
  manager.File(OppositeMode(), std::make_unique<CUndoJoinTablesAction>(manager, m_where, *m_pFirst, *second));
  return true;
}
