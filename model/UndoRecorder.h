#pragma once
// The recorders of the view's undo history that the object base and filled
// objects call. The undo manager implements them.

#include <vector>

#include "model/UndoMode.h"

class CBasicObj;

class CUndoRecorder {
 public:
  virtual ~CUndoRecorder() = default;
  // Snapshots the objects' attributes before a property change; nothing for
  // an empty list.
  virtual void RecordAttributes(UndoMode mode, const std::vector<CBasicObj*>& objects) = 0;
};
