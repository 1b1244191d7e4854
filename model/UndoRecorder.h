#pragma once
// The recorders of the view's undo history that the object base and filled
// objects call. The undo manager implements them; mode 2 files a new edit
// (and clears the redo list), 1 files on the undo list keeping the redo list,
// 0 files on the redo list.

#include <vector>

class CBasicObj;

class CUndoRecorder {
 public:
  virtual ~CUndoRecorder() = default;
  // Snapshots the objects' attributes before a property change; nothing for
  // an empty list.
  virtual void RecordAttributes(int mode, const std::vector<CBasicObj*>& objects) = 0;
};
