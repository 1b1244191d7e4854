#pragma once
// What the document model asks of the view's text tool, which edits the body
// text of the current sheet: its caret, anchor and extent as linear indexes
// over the chain (positions in one column do not survive a reflow that moves
// rows between columns, indexes do), and the end of editing when another
// tool becomes current. The text engine implements it.

class CViewServices;

class IBodyTextTool {
 public:
  // -1 where the position is unset.
  struct SIndexes {
    int caret = -1;
    int anchor = -1;
    int extent = -1;
  };
  virtual SIndexes SaveIndexes(CViewServices* view) = 0;
  // Puts the positions back from their indexes; nothing is painted.
  virtual void RestoreIndexes(CViewServices* view, const SIndexes& saved) = 0;
  // Hides the caret, cancels the selection and keeps the caret's index.
  virtual void LeaveTextEdit(CViewServices* view) = 0;

 protected:
  ~IBodyTextTool() = default;
};

// The view's text tool, null when the view has none.
IBodyTextTool* BodyTextToolOf(CViewServices* view);

// Keeps the text tool's positions across a re-layout of the chain.
class CKeptToolPositions {
 public:
  explicit CKeptToolPositions(CViewServices* view);
  ~CKeptToolPositions();
  CKeptToolPositions(const CKeptToolPositions&) = delete;
  CKeptToolPositions& operator=(const CKeptToolPositions&) = delete;

 private:
  CViewServices* m_pView;
  IBodyTextTool* m_pTool;
  IBodyTextTool::SIndexes m_saved;
};
