#pragma once
// What the document model and the views ask of the window they draw in:
// invalidation, a client DC outside painting, the caret, cursors, mouse
// capture, key state, timers, popup menus and the cursor position. The window
// classes implement it over Qt; tests use an in-memory one.
//
// Every window keeps a retained image of its pixels. Painting (erase, then the
// window's paint handler) draws into the image over the invalid area; the
// screen only ever gets a copy of the image. A client DC draws into the image
// at once, so immediate drawing and XOR feedback show without a repaint. The
// caret is drawn over the copy on the screen, never into the image.

#include <memory>
#include <string>
#include <vector>

#include "platform/DC.h"
#include "platform/Types.h"

// System cursors.
constexpr int IDC_ARROW = 32512;
constexpr int IDC_IBEAM = 32513;
constexpr int IDC_WAIT = 32514;
constexpr int IDC_CROSS = 32515;
constexpr int IDC_UPARROW = 32516;
constexpr int IDC_SIZENWSE = 32642;
constexpr int IDC_SIZENESW = 32643;
constexpr int IDC_SIZEWE = 32644;
constexpr int IDC_SIZENS = 32645;
constexpr int IDC_SIZEALL = 32646;
constexpr int IDC_NO = 32648;
constexpr int IDC_HAND = 32649;
constexpr int IDC_APPSTARTING = 32650;

// A system cursor, or one of the library's own cursors by resource name
// ("VEXEL_IDC_ROTATE" ...), which the platform draws itself.
struct CCursorId {
  int system = IDC_ARROW;
  std::string name;
  static CCursorId System(int id) { return CCursorId{id, {}}; }
  static CCursorId Named(std::string resourceName) { return CCursorId{0, std::move(resourceName)}; }
  bool IsNamed() const { return !name.empty(); }
  friend bool operator==(const CCursorId&, const CCursorId&) = default;
};
// The library cursors the platform can draw, and the picture of one (32x32,
// transparent pixels white; empty for an unknown name).
const std::vector<std::string>& LibraryCursorNames();
class CDib;
CDib LibraryCursorPicture(const std::string& name);

// Virtual keys that key state is asked for.
constexpr int VK_LBUTTON = 0x01;
constexpr int VK_RBUTTON = 0x02;
constexpr int VK_MBUTTON = 0x04;
constexpr int VK_SHIFT = 0x10;
constexpr int VK_CONTROL = 0x11;
constexpr int VK_MENU = 0x12;  // Alt

// Menu item flags.
constexpr UINT MF_STRING = 0x0000;
constexpr UINT MF_GRAYED = 0x0001;
constexpr UINT MF_DISABLED = 0x0002;
constexpr UINT MF_CHECKED = 0x0008;
constexpr UINT MF_POPUP = 0x0010;
constexpr UINT MF_SEPARATOR = 0x0800;

// A menu as data. Texts are GB2312 with "&" before the mnemonic and "\t"
// before an accelerator text.
struct CMenuItem {
  UINT id = 0;
  std::string text;
  UINT flags = MF_STRING;
  std::vector<CMenuItem> submenu;  // for MF_POPUP
  static CMenuItem Separator() { return CMenuItem{0, {}, MF_SEPARATOR, {}}; }
  bool IsSeparator() const { return (flags & MF_SEPARATOR) != 0; }
  friend bool operator==(const CMenuItem&, const CMenuItem&) = default;
};
using CMenuData = std::vector<CMenuItem>;

// What the window reports to its owner.
class CWindowEvents {
 public:
  virtual ~CWindowEvents() = default;
  // Draw the invalid area into the image (the DC is clipped to it); the
  // background has already been erased to white when erase is set.
  virtual void OnPaint(CDC& dc, const CRect& rcInvalid) { (void)dc; (void)rcInvalid; }
  virtual void OnTimer(UINT id) { (void)id; }
};

class CWindowServices {
 public:
  virtual ~CWindowServices() = default;

  virtual CRect GetClientRect() const = 0;
  // Null: the whole client area. Erase paints the area white before the paint handler.
  virtual void InvalidateRect(const CRect* rect, bool erase = true) = 0;
  // Paints what is invalid now, without waiting for the event loop.
  virtual void UpdateWindow() = 0;
  // Draws into the retained image; the screen gets a copy when the DC goes.
  virtual std::unique_ptr<CDC> GetClientDC() = 0;

  // The caret: created hidden; HideCaret and ShowCaret nest (it shows when
  // every hide has been matched by a show). One caret per window.
  virtual void CreateCaret(int width, int height) = 0;
  virtual void DestroyCaret() = 0;
  virtual void SetCaretPos(CPoint p) = 0;
  virtual CPoint GetCaretPos() const = 0;
  virtual void ShowCaret() = 0;
  virtual void HideCaret() = 0;
  virtual bool IsCaretVisible() const = 0;

  virtual void SetCursor(const CCursorId& cursor) = 0;
  virtual CCursorId GetCursor() const = 0;

  virtual void SetCapture() = 0;
  virtual void ReleaseCapture() = 0;
  virtual bool HasCapture() const = 0;

  // Negative (high bit set) while the key or button is down.
  virtual short GetKeyState(int vk) const = 0;

  // A timer of this window; setting an id again restarts it.
  virtual void SetTimer(UINT id, UINT elapseMs) = 0;
  virtual bool KillTimer(UINT id) = 0;

  // Shows the menu at a screen point and answers the chosen command id, 0
  // when it was dismissed.
  virtual UINT TrackPopupMenu(const CMenuData& menu, CPoint screen) = 0;

  virtual CPoint GetCursorPos() const = 0;  // screen
  virtual CPoint ScreenToClient(CPoint p) const = 0;
  virtual CPoint ClientToScreen(CPoint p) const = 0;

  // Confines the mouse to the rectangle, in screen coordinates; null frees it.
  virtual void ClipCursor(const CRect* rectScreen) = 0;
  // The confining rectangle; false while the mouse is free.
  virtual bool GetClipCursor(CRect* rectScreen) const = 0;
};

// A top-level Qt window with a retained image of the size given; events may be
// null. Later window classes build their own over the same back end.
std::unique_ptr<CWindowServices> CreateQtWindowServices(CWindowEvents* events, CSize clientSize);
