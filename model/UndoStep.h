#pragma once
// Several records that one user edit files, undone and redone together: an
// edit over many objects records each of them, and the user still expects
// one Ctrl+Z to take it all back.

#include <memory>
#include <vector>

#include "model/UndoAction.h"

class CUndoStepAction : public CUndoAction {
 public:
  using CUndoAction::CUndoAction;
  void Add(std::unique_ptr<CUndoAction> record) { m_records.push_back(std::move(record)); }
  size_t Count() const { return m_records.size(); }
  // The last one filed, for a step that holds a single record.
  std::unique_ptr<CUndoAction> TakeOnly();
  // Newest first, the opposites gathered into one step again.
  bool Execute(CUndoManager& manager) override;
  bool RefersToAny(const UndoObjectSet& objects) const override;

 private:
  std::vector<std::unique_ptr<CUndoAction>> m_records;
};

// While one lives, the records filed on its manager make one step.
class CUndoStepScope {
 public:
  explicit CUndoStepScope(CUndoManager& manager);
  ~CUndoStepScope();
  CUndoStepScope(const CUndoStepScope&) = delete;
  CUndoStepScope& operator=(const CUndoStepScope&) = delete;

 private:
  CUndoManager& m_manager;
};
