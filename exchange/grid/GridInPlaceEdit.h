#pragma once
// The single-line edit a grid lays over a cell while its text is edited. It
// starts from the first key that opened it, ends on Tab, Return, Esc, an
// arrow (unless a click opened it) or the loss of the focus, and then
// reports the text and the ending key to its owner with GVN_ENDLABELEDIT
// (GV_DISPINFO) and closes itself; the object goes with its window.

#include <string>

#include "platform/Wnd.h"

// The edit's alignment styles.
inline constexpr DWORD ES_LEFT = 0x0000;
inline constexpr DWORD ES_CENTER = 0x0001;
inline constexpr DWORD ES_RIGHT = 0x0002;
inline constexpr DWORD ES_AUTOHSCROLL = 0x0080;

class CGridInPlaceEdit : public CWnd {
 public:
  // Makes the edit over `rect` (the grid's client coordinates) and primes it
  // by `firstKey`: VK_LBUTTON or Return keep the text with the caret at its
  // end, Backspace removes its last character, Space and the movement keys
  // select it all, any other key replaces it with that character.
  CGridInPlaceEdit(CWnd* parent, const CRect& rect, DWORD style, UINT id, int row, int col,
                   const std::string& initialText, UINT firstKey);
  ~CGridInPlaceEdit() override;

  int GetRow() const { return m_nRow; }
  int GetColumn() const { return m_nCol; }
  // GB2312 text and the selection as byte offsets (start == end: the caret).
  std::string GetText() const { return m_text; }
  int GetSelStart() const { return std::min(m_nAnchor, m_nCaret); }
  int GetSelEnd() const { return std::max(m_nAnchor, m_nCaret); }
  UINT GetLastKey() const { return m_nLastChar; }
  bool ArrowsEndEdit() const { return m_bExitOnArrows; }
  // Ends the edit as the key would (0: lost the focus otherwise).
  void EndEdit(UINT key);

 protected:
  void OnPaint();
  void OnKeyDown(UINT key, UINT repeat, UINT flags);
  void OnKeyUp(UINT key, UINT repeat, UINT flags);
  void OnChar(UINT ch, UINT repeat, UINT flags);
  void OnSysChar(UINT ch, UINT repeat, UINT flags);
  void OnKillFocus(CWnd* next);
  void OnLButtonDown(UINT flags, CPoint point);
  UINT OnGetDlgCode();
  LRESULT OnCloseMessage(WPARAM wParam, LPARAM lParam);
  void PostNcDestroy() override;
  DECLARE_MESSAGE_MAP()

 private:
  void ReplaceSelection(const std::string& bytes);
  // Byte offset of the character before (after) `at`.
  int PrevChar(int at) const;
  int NextChar(int at) const;
  int TextWidth(const std::string& text) const;
  // Widens the edit to its text, up to the grid's right edge.
  void GrowToText();
  void CaretChanged();

  CWnd* m_pGrid;
  int m_nRow;
  int m_nCol;
  std::string m_initialText;
  std::string m_text;
  int m_nCaret = 0;
  int m_nAnchor = 0;
  int m_nScrollX = 0;
  UINT m_nLastChar = 0;
  bool m_bExitOnArrows;
  bool m_bEnding = false;
  DWORD m_align;
};
