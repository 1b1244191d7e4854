#pragma once
// What the Executes of the body-text undo records share.

class CTextTool;
class CViewServices;

// The busy cursor, the object selection cleared and the text tool current;
// at the end the zoom again when the page count changed (kFull), the caret
// scrolled into view and its format taken up (kFull).
class CBodyTextFrame {
 public:
  enum class Finish { kFull, kNoFormat };
  CBodyTextFrame(CViewServices* view, CTextTool* tool, Finish finish);
  ~CBodyTextFrame();
  CBodyTextFrame(const CBodyTextFrame&) = delete;
  CBodyTextFrame& operator=(const CBodyTextFrame&) = delete;

 private:
  CViewServices* m_pView;
  CTextTool* m_pTool;
  Finish m_finish;
  int m_nPages;
};

// Reflows the column from the row and invalidates it.
void ReflowAndInvalidate(CViewServices* view, int id, int fromRow);
// Selects [start, end) with the caret at its end, or shows the caret at end.
void SelectOrPlace(CViewServices* view, CTextTool& tool, int start, int end);
