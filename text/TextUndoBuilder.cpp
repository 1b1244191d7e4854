/*
 * Creates the undo records for text and returns one only after its Init has accepted the
 * arguments. Every Build method goes through the same template, so a null result means the same
 * throughout: Init refused, and the caller gets no half-filled action.
 */
#include "text/TextUndoBuilder.h"

#include <utility>

#include "text/TextFormatUndoActions.h"
#include "text/TextUndoActions.h"

namespace {
// The record when it took its snapshot, else null.
template <class Action, class... Args>
std::unique_ptr<CUndoAction> Built(CUndoManager& manager, Args&&... args) {
  auto action = std::make_unique<Action>(manager);
  if (!action->Init(std::forward<Args>(args)...)) return nullptr;
  return action;
}
}  // namespace

// Null for an object that is not a text object, for text whose chain id is not -1, and when
// cloning gives nothing.
std::unique_ptr<CUndoAction> CTextUndoBuilder::BuildTextObj(CUndoManager& manager, CBasicObj* textObj) {
  return Built<CUndoTextObjAction>(manager, textObj);
}

std::unique_ptr<CUndoAction> CTextUndoBuilder::BuildTextDrag(CUndoManager& manager, int start, int end,
                                                             int destination) {
  return Built<CUndoTextDragAction>(manager, start, end, destination);
}

std::unique_ptr<CUndoAction> CTextUndoBuilder::BuildTextEdit(CUndoManager& manager, int start, int end, int insertAt,
                                                             std::vector<std::unique_ptr<CBasicObj>> runs) {
  // The runs are moved all the way into the action. A refusal loses no text, as it happens only
  // when no run is held.
  return Built<CUndoTextEditAction>(manager, start, end, insertAt, std::move(runs));
}

std::unique_ptr<CUndoAction> CTextUndoBuilder::BuildFollowText(CUndoManager& manager, CBasicObj* obj, int index,
                                                               const CRect& rect, int inlineFlag, int pageIndex) {
  return Built<CUndoFollowTextAction>(manager, obj, index, rect, inlineFlag, pageIndex);
}

std::unique_ptr<CUndoAction> CTextUndoBuilder::BuildCharFormat(CUndoManager& manager, int first, int second) {
  return Built<CUndoCharFormatAction>(manager, first, second);
}

std::unique_ptr<CUndoAction> CTextUndoBuilder::BuildParaFormat(CUndoManager& manager, int first, int second) {
  return Built<CUndoParaFormatAction>(manager, first, second);
}
