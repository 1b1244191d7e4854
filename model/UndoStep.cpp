/*
 * Runs a group of undo records as one and gathers their opposites in a new step. Records filed as
 * A, B, C run as C, B, A; their opposites are filed in that order, so the next run goes A, B, C
 * again.
 */
#include "model/UndoStep.h"

#include <algorithm>

#include "model/UndoManager.h"

// Needs at least one record, as back() on an empty vector is undefined.
std::unique_ptr<CUndoAction> CUndoStepAction::TakeOnly() {
  std::unique_ptr<CUndoAction> record = std::move(m_records.back());
  m_records.pop_back();
  return record;
}

bool CUndoStepAction::Execute(CUndoManager& manager) {
  // Opened before the first record runs and closed by its destructor on return, also when a
  // failing record ends the loop early.
  CUndoStepScope opposite(manager);
  bool done = true;
  for (auto it = m_records.rbegin(); it != m_records.rend() && done; ++it) done = (*it)->Execute(manager);
  return done;
}

bool CUndoStepAction::RefersToAny(const UndoObjectSet& objects) const {
  return std::any_of(m_records.begin(), m_records.end(),
                     [&](const std::unique_ptr<CUndoAction>& r) { return r->RefersToAny(objects); });
}

CUndoStepScope::CUndoStepScope(CUndoManager& manager) : m_manager(manager) { m_manager.BeginStep(); }
CUndoStepScope::~CUndoStepScope() { m_manager.EndStep(); }
