#pragma once
// The undo records of arranging objects on a page: drawing order, grouping
// and the text-wrap mode.

#include <cstdint>
#include <memory>
#include <vector>

#include "model/UndoAction.h"

class CBasicObj;

class CUndoLayerOrderAction : public CUndoAction {
 public:
  using CUndoAction::CUndoAction;
  // The moved objects and the page's whole drawing order before and after.
  bool Init(const std::vector<CBasicObj*>& objects, const std::vector<CBasicObj*>& before,
            const std::vector<CBasicObj*>& after);
  bool Execute(CUndoManager& manager) override;
  bool RefersToAny(const UndoObjectSet& objects) const override;

 private:
  std::vector<CBasicObj*> m_before;
  std::vector<CBasicObj*> m_after;
};

class CUndoGroupAction : public CUndoAction {
 public:
  using CUndoAction::CUndoAction;
  // A group on the page or in a container, its members inside it.
  bool Init(CBasicObj* group, const std::vector<CBasicObj*>& members);
  // A dissolved group: the record keeps it.
  bool Init(std::unique_ptr<CBasicObj> group, const std::vector<CBasicObj*>& members);
  bool Execute(CUndoManager& manager) override;
  bool RefersToAny(const UndoObjectSet& objects) const override;
  int IsGrouped() const { return m_bGrouped; }

 private:
  // A group in a table cell or another container: it and its members stay there.
  void ExecuteInContainer(CUndoManager& manager, CBasicObj& container);

  CBasicObj* m_pGroup = nullptr;
  // The group while it is off the page.
  std::unique_ptr<CBasicObj> m_pOwnedGroup;
  int m_bGrouped = 1;
};

class CUndoWrapModeAction : public CUndoAction {
 public:
  using CUndoAction::CUndoAction;
  // Fails for an object with a parent.
  bool Init(CBasicObj* obj);
  bool RestoreContext() override;
  bool Execute(CUndoManager& manager) override;

 private:
  CBasicObj* m_pObject = nullptr;
  uint16_t m_nWrapType = 0;
};
