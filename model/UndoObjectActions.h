#pragma once
// The undo records of whole objects: inserting and deleting them, moving
// them (also across pages), aligning, resizing, same size, attribute
// snapshots and locks with print values.

#include <memory>
#include <vector>

#include "model/UndoAction.h"
#include "platform/Types.h"

class CBasicObj;

class CUndoPositionsAction : public CUndoAction {
 public:
  using CUndoAction::CUndoAction;
  // One offset per object, until either list ends; container and page from
  // the first object. Takes the offsets: the caller's list is emptied.
  bool Init(const std::vector<CBasicObj*>& objects, std::vector<CSize>& offsets);
  bool Execute(CUndoManager& manager) override;

 private:
  std::vector<CSize> m_offsets;
};

class CUndoMoveAction : public CUndoAction {
 public:
  using CUndoAction::CUndoAction;
  bool Init(const std::vector<CBasicObj*>& objects, int dx, int dy, int fromPage, int toPage);
  bool RestoreContext() override;
  bool Execute(CUndoManager& manager) override;

 private:
  int m_nDx = 0;
  int m_nDy = 0;
  int m_nFromPage = 0;
  int m_nToPage = 0;
};

// In place of the sheet's bands: the caller knows there is none among the
// objects (a record's own, or what the delete kept after deselecting them).
struct SWithoutBands {};

class CUndoInsertDeleteAction : public CUndoAction {
 public:
  using CUndoAction::CUndoAction;
  // Objects in the document; the sheet's bands are skipped, and nothing left
  // over fails.
  bool Init(const std::vector<CBasicObj*>& objects, const std::vector<const CBasicObj*>& bands);
  // Objects taken out of the document: the record keeps them; what it skips
  // stays in `objects`. With one place for each object (as the page's
  // RemoveObjects gives them), they go back there in the drawing order, else
  // on top.
  bool Init(std::vector<std::unique_ptr<CBasicObj>>& objects, const std::vector<const CBasicObj*>& bands,
            std::vector<int> places = {});
  // The same for objects known to hold no band and no null: each is taken
  // as it is, without being read.
  bool Init(const std::vector<CBasicObj*>& objects, SWithoutBands);
  bool Init(std::vector<std::unique_ptr<CBasicObj>>& objects, SWithoutBands, std::vector<int> places = {});
  bool RestoreContext() override;
  bool Execute(CUndoManager& manager) override;
  int IsInDocument() const { return m_bInDocument; }

 private:
  int m_bInDocument = 1;
  // The objects while they are out of the document, in object-list order.
  std::vector<std::unique_ptr<CBasicObj>> m_owned;
  // Where each owned object stood in its page's drawing order; empty when not known.
  std::vector<int> m_places;
};

class CUndoResizeAction : public CUndoAction {
 public:
  using CUndoAction::CUndoAction;
  bool Init(const std::vector<CBasicObj*>& objects, int handle, int dx, int dy, int inlineFlag);
  bool RestoreContext() override;
  bool Execute(CUndoManager& manager) override;

 private:
  int m_nHandle = 0;
  int m_nDx = 0;
  int m_nDy = 0;
  int m_bInline = 0;
};

class CUndoAttributesAction : public CUndoAction {
 public:
  using CUndoAction::CUndoAction;
  // Each object with a clone of it; an error while cloning passes on.
  bool Init(const std::vector<CBasicObj*>& objects);
  bool Execute(CUndoManager& manager) override;

 private:
  std::vector<std::unique_ptr<CBasicObj>> m_clones;
};

class CUndoSameSizeAction : public CUndoAction {
 public:
  using CUndoAction::CUndoAction;
  bool Init(const std::vector<CBasicObj*>& objects);
  bool Execute(CUndoManager& manager) override;

 private:
  std::vector<CRect> m_rects;
};

// The lock and the print value of each object: the sheets that set the lock
// set the print value with it, in one step.
class CUndoLockAction : public CUndoAction {
 public:
  using CUndoAction::CUndoAction;
  bool Init(const std::vector<CBasicObj*>& objects);
  bool RestoreContext() override;
  bool Execute(CUndoManager& manager) override;
  // Whether any object's lock or print value differs from the one kept.
  bool DiffersFromObjects() const;

 private:
  std::vector<int> m_locks;
  std::vector<int> m_noPrints;
};
