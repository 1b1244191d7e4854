#include "view/UnchangedStep.h"

#include <string>

#include "model/ObjectClipboard.h"
#include "model/UndoManager.h"

namespace {
std::string Snapshot(const std::vector<CBasicObj*>& objects) {
  return WriteObjectBlock(std::vector<const CBasicObj*>(objects.begin(), objects.end()));
}
}  // namespace

void RunDroppingUnchangedStep(CUndoManager& undo, const std::vector<CBasicObj*>& objects,
                              const std::function<void()>& edit) {
  const std::string before = Snapshot(objects);
  const int records = undo.GetUndoCount();
  const CUndoAction* newest = undo.PeekUndo();
  edit();
  // At the depth a new step pushes the oldest out: the count alone misses it.
  const bool filed = undo.GetUndoCount() > records || undo.PeekUndo() != newest;
  if (filed && Snapshot(objects) == before) undo.PopUndo();
}
