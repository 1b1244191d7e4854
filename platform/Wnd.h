#pragma once
// A window: a node in the window tree (parent, children, control id), with
// its message map, its retained image and the window services the document
// code uses. Messages are the class library's: SendMessage runs the handler at
// once, PostMessage queues (see MessageLoop.h). Unhandled messages reach
// DefWindowProc, which does what the system's default processing does for the
// messages the component relies on.
//
// Painting: the update region and a sticky erase flag gather invalidations;
// once the queue is empty the window gets WM_ERASEBKGND (only when an
// invalidation asked for erasing) and then WM_PAINT, both drawing into the
// retained image; the screen only gets copies of it. The caret and the input
// method's preedit are drawn over the copy, never into the image.

#include <memory>
#include <string>
#include <vector>

#include "platform/Accelerator.h"
#include "platform/CmdTarget.h"
#include "platform/Dib.h"
#include "platform/Region.h"
#include "platform/WindowServices.h"

class IWndBackend;
class CScrollBar;
class CWndInput;

class CWnd : public CCmdTarget, public CWindowServices {
 public:
  CWnd();
  ~CWnd() override;

  // Creates the window: WM_CREATE (-1 from the handler fails the creation),
  // then WM_SIZE and WM_MOVE. rect is in the parent's client coordinates, in
  // screen coordinates without a parent. classStyle: CS_DBLCLKS makes a second
  // press a double click; CS_HREDRAW / CS_VREDRAW repaint all on resizing.
  bool Create(DWORD style, const CRect& rect, CWnd* parent, UINT id, const std::string& text = std::string(),
              UINT classStyle = CS_DBLCLKS);
  // WM_DESTROY to this window, then to its children; timers, posted
  // messages, focus and capture of these windows go with them.
  void DestroyWindow();
  bool IsWindow() const { return m_bCreated; }

  // ---- the tree ----
  CWnd* GetParent() const { return m_pParent; }
  const std::vector<CWnd*>& GetChildren() const { return m_children; }
  // The first child with that id, null when none.
  CWnd* GetDlgItem(UINT id) const;
  UINT GetDlgCtrlID() const { return m_nID; }
  void SetDlgCtrlID(UINT id) { m_nID = id; }
  CWnd* GetTopLevelParent();

  // ---- placement, visibility, text ----
  bool ShowWindow(int cmd);
  // This window and its ancestors are shown.
  bool IsWindowVisible() const;
  void MoveWindow(const CRect& rect, bool repaint = true);
  void MoveWindow(int x, int y, int cx, int cy, bool repaint = true) { MoveWindow(CRect(x, y, x + cx, y + cy), repaint); }
  // In the parent's client coordinates.
  CRect GetWindowRectInParent() const { return m_rcWindow; }
  void GetWindowRect(CRect* rect) const;
  void GetClientRect(CRect* rect) const { *rect = GetClientRect(); }
  void SetWindowText(const std::string& gbText);
  const std::string& GetWindowText() const { return m_text; }
  void EnableWindow(bool enable);
  bool IsWindowEnabled() const { return (m_dwStyle & WS_DISABLED) == 0; }
  DWORD GetStyle() const { return m_dwStyle; }
  void ModifyStyle(DWORD remove, DWORD add) { m_dwStyle = (m_dwStyle & ~remove) | add; }
  UINT GetClassStyle() const { return m_nClassStyle; }
  // The brush colour the default WM_ERASEBKGND fills with (white unless set).
  void SetBackgroundColor(COLORREF color) { m_crBackground = color; }

  // ---- messages ----
  LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
  bool PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
  // Every descendant gets the message, parents before their children.
  void SendMessageToDescendants(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
  // The message being handled now and its parameters.
  UINT GetCurrentMessage() const { return m_current.message; }

  // ---- focus and capture (one of each in the process) ----
  // WM_KILLFOCUS to the old window, then WM_SETFOCUS to this one; answers the old one.
  CWnd* SetFocus();
  static CWnd* GetFocus();
  static CWnd* GetCapture();

  // ---- painting ----
  void Invalidate(bool erase = true) { InvalidateRect(nullptr, erase); }
  void InvalidateRgn(const CRgn& rgn, bool erase = true);
  void ValidateRect(const CRect* rect);
  // The box of the update region; false when it is empty.
  bool GetUpdateRect(CRect* rect) const;
  const CRgn& GetUpdateRgn() const { return m_updateRgn; }
  // Shifts the image of rcScroll (null: the client area), limited to rcClip,
  // by (dx, dy); the update region inside moves along, the uncovered strip is
  // invalidated with erasing, and a caret inside moves too.
  void ScrollWindow(int dx, int dy, const CRect* rcScroll = nullptr, const CRect* rcClip = nullptr);
  // The retained image (client size).
  const CDib& GetImage() const { return m_image; }
  CDib& Image() { return m_image; }
  // What the screen shows: the image with the caret inverted over it.
  CDib GetScreenCopy() const;
  // Copies that part of the image to the screen (a client DC does so when it goes).
  void Present(const CRect& rc);
  // The paint region while WM_PAINT runs (CPaintDC clips to it).
  const CRgn& GetPaintRgn() const { return m_paintRgn; }

  // ---- popup menus ----
  // Runs the update handlers of every item through this window's routing
  // (items nobody handles are disabled), ends capture (WM_CANCELMODE), shows
  // the menu through the UiRunner and answers the chosen id (0: dismissed).
  // Without TPM_RETURNCMD the choice is also posted to this window as
  // WM_COMMAND.
  UINT TrackPopupMenu(const CMenuData& menu, UINT flags, CPoint screen);
  // The items' states as their update handlers set them.
  CMenuData UpdateMenuItems(const CMenuData& menu);

  // ---- keyboard ----
  // Keys that become commands of this window before any WM_KEYDOWN; looked
  // up from the focus window up to its top-level window.
  void SetAccelerators(CAcceleratorTable table) { m_accelerators = std::move(table); }
  const CAcceleratorTable& GetAccelerators() const { return m_accelerators; }
  // While WM_IME_COMPOSITION runs: the result (GCS_RESULTSTR) or the preedit
  // (GCS_COMPSTR) as code page 936 bytes.
  std::string ImmGetCompositionString(LPARAM index) const;
  // The input method's preedit, shown over the copy at the caret (UTF-8).
  const std::string& GetPreeditText() const { return m_preeditUtf8; }
  int GetPreeditCursor() const { return m_nPreeditCursor; }
  // Where the input method places its candidates: the caret, client coordinates.
  CRect GetImeCursorRect() const;
  CSize GetCaretSize() const { return m_caretSize; }

  // ---- CWindowServices ----
  CRect GetClientRect() const override;
  void InvalidateRect(const CRect* rect, bool erase = true) override;
  void UpdateWindow() override;
  std::unique_ptr<CDC> GetClientDC() override;
  void CreateCaret(int width, int height) override;
  void DestroyCaret() override;
  void SetCaretPos(CPoint p) override;
  CPoint GetCaretPos() const override { return m_caretPos; }
  void ShowCaret() override;
  void HideCaret() override;
  bool IsCaretVisible() const override;
  void SetCursor(const CCursorId& cursor) override;
  CCursorId GetCursor() const override { return m_cursor; }
  void SetCapture() override;
  void ReleaseCapture() override;
  bool HasCapture() const override { return GetCapture() == this; }
  short GetKeyState(int vk) const override;
  void SetTimer(UINT id, UINT elapseMs) override;
  bool KillTimer(UINT id) override;
  UINT TrackPopupMenu(const CMenuData& menu, CPoint screen) override {
    return TrackPopupMenu(menu, TPM_RETURNCMD, screen);
  }
  CPoint GetCursorPos() const override;
  CPoint ScreenToClient(CPoint p) const override;
  CPoint ClientToScreen(CPoint p) const override;
  // Confines the mouse to the rectangle, in screen coordinates; null frees it.
  void ClipCursor(const CRect* rectScreen) override;
  // The confining rectangle; false while the mouse is free.
  bool GetClipCursor(CRect* rectScreen) const override;

  // The scroll bar control serving this window's bar (SB_HORZ, SB_VERT); null
  // when it has none.
  virtual CScrollBar* GetScrollBarCtrl(int bar) const;

  // The native widget, for the back end; null before creation.
  IWndBackend* Backend() const { return m_backend.get(); }

 protected:
  virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  // The mapped handler; false when none.
  virtual bool OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
  virtual bool OnCommand(WPARAM wParam, LPARAM lParam);
  virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  // Default processing of the message being handled.
  LRESULT Default();
  virtual void PostNcDestroy() {}
  // For back ends of other kinds (scroll bars).
  void SetBackend(std::unique_ptr<IWndBackend> backend);

  // Base handlers, as handlers of derived classes call them: default processing.
  int OnCreate() { return int(Default()); }
  void OnDestroy() { Default(); }
  void OnSize(UINT type, int cx, int cy) { (void)type; (void)cx; (void)cy; Default(); }
  void OnMove(int x, int y) { (void)x; (void)y; Default(); }
  void OnPaint() { Default(); }
  bool OnEraseBkgnd(CDC* dc) { (void)dc; return Default() != 0; }
  void OnSetFocus(CWnd* old) { (void)old; Default(); }
  void OnKillFocus(CWnd* next) { (void)next; Default(); }
  void OnCancelMode() { Default(); }
  void OnCaptureChanged(CWnd* wnd) { (void)wnd; Default(); }
  bool OnSetCursor(CWnd* wnd, UINT hitTest, UINT message) { (void)wnd; (void)hitTest; (void)message; return Default() != 0; }
  int OnMouseActivate(CWnd* top, UINT hitTest, UINT message) { (void)top; (void)hitTest; (void)message; return int(Default()); }
  UINT OnGetDlgCode() { return UINT(Default()); }
  void OnMouseMove(UINT flags, CPoint p) { (void)flags; (void)p; Default(); }
  void OnLButtonDown(UINT flags, CPoint p) { (void)flags; (void)p; Default(); }
  void OnLButtonUp(UINT flags, CPoint p) { (void)flags; (void)p; Default(); }
  void OnLButtonDblClk(UINT flags, CPoint p) { (void)flags; (void)p; Default(); }
  void OnRButtonDown(UINT flags, CPoint p) { (void)flags; (void)p; Default(); }
  void OnRButtonUp(UINT flags, CPoint p) { (void)flags; (void)p; Default(); }
  void OnRButtonDblClk(UINT flags, CPoint p) { (void)flags; (void)p; Default(); }
  void OnMButtonDown(UINT flags, CPoint p) { (void)flags; (void)p; Default(); }
  void OnMButtonUp(UINT flags, CPoint p) { (void)flags; (void)p; Default(); }
  bool OnMouseWheel(UINT flags, short delta, CPoint p) { (void)flags; (void)delta; (void)p; return Default() != 0; }
  void OnKeyDown(UINT key, UINT repeat, UINT flags) { (void)key; (void)repeat; (void)flags; Default(); }
  void OnKeyUp(UINT key, UINT repeat, UINT flags) { (void)key; (void)repeat; (void)flags; Default(); }
  void OnSysKeyDown(UINT key, UINT repeat, UINT flags) { (void)key; (void)repeat; (void)flags; Default(); }
  void OnSysKeyUp(UINT key, UINT repeat, UINT flags) { (void)key; (void)repeat; (void)flags; Default(); }
  void OnChar(UINT ch, UINT repeat, UINT flags) { (void)ch; (void)repeat; (void)flags; Default(); }
  void OnSysChar(UINT ch, UINT repeat, UINT flags) { (void)ch; (void)repeat; (void)flags; Default(); }
  void OnTimer(UINT id) { (void)id; Default(); }
  void OnHScroll(UINT code, UINT pos, CScrollBar* bar) { (void)code; (void)pos; (void)bar; Default(); }
  void OnVScroll(UINT code, UINT pos, CScrollBar* bar) { (void)code; (void)pos; (void)bar; Default(); }

 private:
  friend class CMessageLoop;
  friend class CWndInput;
  friend class CPaintDC;
  struct SCurrent {
    UINT message = WM_NULL;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
  };
  LRESULT Dispatch(UINT message, WPARAM wParam, LPARAM lParam);
  // Erase when asked, then WM_PAINT, then the copy to the screen.
  void PaintNow(bool presentNow = false);
  bool NeedsPaint() const { return m_bCreated && !m_updateRgn.IsEmpty() && IsWindowVisible(); }
  void ResizeImage(CSize size);
  void DestroyTree();
  LRESULT DefaultImeComposition(WPARAM wParam, LPARAM lParam);
  LRESULT DefaultImeChar(WPARAM wParam, LPARAM lParam);

  std::unique_ptr<IWndBackend> m_backend;
  CWnd* m_pParent = nullptr;
  std::vector<CWnd*> m_children;
  UINT m_nID = 0;
  DWORD m_dwStyle = 0;
  UINT m_nClassStyle = CS_DBLCLKS;
  CRect m_rcWindow;
  std::string m_text;
  bool m_bCreated = false;
  bool m_bVisible = false;
  bool m_bEverShown = false;
  COLORREF m_crBackground = RGB(255, 255, 255);
  SCurrent m_current;

  CDib m_image;
  CRgn m_updateRgn;
  bool m_bErase = false;
  CRgn m_paintRgn;

  bool m_bCaretExists = false;
  int m_nCaretHide = 0;
  CPoint m_caretPos;
  CSize m_caretSize;
  CCursorId m_cursor;

  CAcceleratorTable m_accelerators;
  std::string m_imeResult;       // code page 936, while WM_IME_COMPOSITION runs
  std::string m_preeditUtf8;
  int m_nPreeditCursor = 0;

 private:
  // False once the window is deleted: a window may delete itself in
  // PostNcDestroy while one of its own messages runs.
  std::shared_ptr<bool> m_pAlive = std::make_shared<bool>(true);
};

// Ends mouse capture before a modal run (message box, dialog, menu): the
// capturing window gets WM_CANCELMODE and loses the capture.
void EndCaptureForModalRun();
