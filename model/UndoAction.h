#pragma once
// One reversible record of the view's undo history. A record is built by one
// recorder of the manager, snapshots what it needs, and later executes once:
// it restores the view's context, files its own opposite through the same
// recorder and puts the document back.
//
// Records refer to live document objects through plain pointers. An object
// is owned either by the document or by exactly one record (the subclasses
// that can hold removed objects keep them in std::unique_ptr), never both.

#include <memory>
#include <unordered_set>
#include <vector>

#include "model/UndoMode.h"

class CBasicObj;
class CTablePage;
class CUndoManager;
class CViewServices;
class CWorkForm;

using UndoObjectSet = std::unordered_set<const CBasicObj*>;

class CUndoAction {
 public:
  explicit CUndoAction(CUndoManager& manager);
  virtual ~CUndoAction();
  CUndoAction(const CUndoAction&) = delete;
  CUndoAction& operator=(const CUndoAction&) = delete;

  // 1 while the record is on the undo side, 0 on the redo side.
  virtual int GetDirection() const { return m_nDirection; }
  void SetDirection(int direction) { m_nDirection = direction; }
  // Appends a non-null object to the record's object list.
  virtual void AddObject(CBasicObj* obj);
  // The document's modified flag when the record was built.
  virtual int IsModified() const { return m_bModified; }
  // Puts the view back into the context of the edit; false aborts.
  virtual bool RestoreContext();
  // Called by the manager's Undo or Redo only; true on success.
  virtual bool Execute(CUndoManager& manager) = 0;
  // Whether the record holds a pointer to one of these objects, so that it
  // can be dropped before they are destroyed.
  virtual bool RefersToAny(const UndoObjectSet& objects) const;

  const std::vector<CBasicObj*>& Objects() const { return m_objects; }
  CBasicObj* GetContainer() const { return m_pContainer; }
  int GetPageIndex() const { return m_nPageIndex; }

 protected:
  // The recording mode of the opposite: it lands on the other list.
  UndoMode OppositeMode() const { return UndoMode(1 - m_nDirection); }
  CWorkForm* GetWorkForm() const;
  // Null when the index names no page.
  CTablePage* PageAt(int index) const;
  // Appends empty pages until the index exists (pages removed since the
  // record was made); null for a negative index or without a work sheet.
  CTablePage* EnsurePage(int index);
  // Makes the page at the index current, appending pages as needed; false
  // when there is no such page to make.
  bool MakePageCurrent(int index);
  // Container and page index from one object: its parent, its page index.
  void TakeContextFrom(const CBasicObj* obj);
  // Appends the object to the view's selection list unless it is there.
  void AppendToSelection(CBasicObj* obj);
  // Selects the top-most ancestor of the container in the view, each parent
  // on the way making its child the active cell; answers that ancestor.
  CBasicObj* ActivateContainerChain(CBasicObj* container);
  // The view's zoom again, when the sheet's page count changed.
  void ReapplyZoomIfPagesChanged(int pageCountBefore);
  int PageCount() const;

  CUndoManager& m_manager;
  CViewServices* m_pView = nullptr;
  int m_nDirection = 1;
  std::vector<CBasicObj*> m_objects;
  CBasicObj* m_pContainer = nullptr;
  int m_nPageIndex = 0;
  int m_bModified = 0;
  int m_nActive = 0;
};

// Whether the object lies in text: its parent is a run.
bool IsInText(const CBasicObj* obj);
// The top-most ancestor, the object itself when it has no parent.
CBasicObj* TopMostAncestor(CBasicObj* obj);
// The object and every descendant below it.
void CollectSubtree(const CBasicObj* obj, UndoObjectSet& into);
