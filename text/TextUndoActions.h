#pragma once
// The undo records of text. A free text object (chain id -1) is undone from a
// whole copy of it. The body text is undone by linear indexes over the chain,
// never by pointers into it, so that its records survive reflow and
// repagination; they execute through the view's text tool.

#include <memory>
#include <vector>

#include "model/BasicObj.h"
#include "model/UndoAction.h"
#include "platform/Types.h"
#include "text/TextPos.h"

class CTextObj;
class CTextTool;

// Typing, deleting, pasting and revision marks of the body text: the text in
// [start, end) is in the document now, the runs held go back at insertAt.
class CUndoTextEditAction : public CUndoAction {
 public:
  using CUndoAction::CUndoAction;
  // Takes the runs over. False when there is nothing to undo.
  bool Init(int start, int end, int insertAt, std::vector<std::unique_ptr<CBasicObj>> runs);
  bool RestoreContext() override { return true; }
  bool Execute(CUndoManager& manager) override;

  int GetStart() const { return m_nStart; }
  int GetEnd() const { return m_nEnd; }
  int GetInsertAt() const { return m_nInsertAt; }
  const std::vector<std::unique_ptr<CBasicObj>>& Runs() const { return m_runs; }

 private:
  int m_nStart = 0;
  int m_nEnd = 0;
  int m_nInsertAt = 0;
  std::vector<std::unique_ptr<CBasicObj>> m_runs;
};

// Text moved with the mouse: [start, end) is its present place, destination
// where it goes back to.
class CUndoTextDragAction : public CUndoAction {
 public:
  using CUndoAction::CUndoAction;
  bool Init(int start, int end, int destination);
  bool RestoreContext() override { return true; }
  bool Execute(CUndoManager& manager) override;

 private:
  int m_nStart = 0;
  int m_nEnd = 0;
  int m_nDestination = 0;
};

// An object that started (inline 1) or stopped (inline 0) following the text
// at a linear index; its page rectangle and page index from before.
class CUndoFollowTextAction : public CUndoAction {
 public:
  using CUndoAction::CUndoAction;
  bool Init(CBasicObj* obj, int index, const CRect& rect, int inlineFlag, int pageIndex);
  bool RestoreContext() override;
  bool Execute(CUndoManager& manager) override;

 private:
  // Takes the object's cell out of the text and puts it on its page again.
  bool MakeFloat();
  // Embeds the object from its page at the index.
  bool MakeFollow();

  CBasicObj* m_pObj = nullptr;
  int m_nIndex = 0;
  CRect m_rect;
  int m_nInline = 0;
};

// A free text object restored from a copy of its rows, runs and formats.
class CUndoTextObjAction : public CUndoAction {
 public:
  using CUndoAction::CUndoAction;
  bool Init(CBasicObj* textObj);
  bool RestoreContext() override;
  bool Execute(CUndoManager& manager) override;

 private:
  CTextObj* m_pText = nullptr;
  std::unique_ptr<CBasicObj> m_pClone;
  TextPos m_anchor;
  TextPos m_caret;
};

// The view's text tool, null when the view has none.
CTextTool* TextToolOfView(CViewServices* view);
