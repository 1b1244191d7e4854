#pragma once
// What a window needs of the platform's native widget. The core (CWnd) keeps
// the state: geometry, retained image, caret, cursor, capture; the back end
// shows it and reports input through CWndInput.

#include <string>

#include "platform/Types.h"
#include "platform/WindowServices.h"

class CWnd;
class CScrollBar;

class IWndBackend {
 public:
  virtual ~IWndBackend() = default;
  // In the parent's client coordinates (screen for a top-level window).
  virtual void SetGeometry(const CRect& rect) = 0;
  virtual void SetVisible(bool visible) = 0;
  virtual void SetEnabled(bool enabled) = 0;
  virtual void SetText(const std::string& gbText) = 0;
  // Copies that client area of the retained image to the screen.
  virtual void Present(const CRect& rc) = 0;
  // The same at once, before returning (UpdateWindow).
  virtual void PresentNow(const CRect& rc) = 0;
  // The caret or the input method's preedit changed.
  virtual void CaretChanged() = 0;
  virtual void SetCursor(const CCursorId& cursor) = 0;
  virtual void SetMouseGrab(bool grab) = 0;
  virtual void SetFocus() = 0;
  virtual CPoint ClientToScreen(CPoint p) const = 0;
  virtual CPoint ScreenToClient(CPoint p) const = 0;
  // A scroll bar control shows its range, page and position.
  virtual void ScrollInfoChanged() {}
  // A list control shows its items and its selection.
  virtual void ListContentChanged() {}
};

// The native widget of a window or of a scroll bar control.
// A backend for a tip: a top-level popup shown without activation that
// never takes the focus or the pointer.
std::unique_ptr<IWndBackend> CreateTipWndBackend(CWnd& wnd);
std::unique_ptr<IWndBackend> CreateWndBackend(CWnd& wnd, CWnd* parent);
std::unique_ptr<IWndBackend> CreateScrollBarBackend(CScrollBar& bar, CWnd* parent, bool vertical);
class CComboBox;
std::unique_ptr<IWndBackend> CreateComboBoxBackend(CComboBox& combo, CWnd* parent, bool editable);

// The pointer, in screen coordinates, where the platform lets us read and
// move it.
CPoint NativeCursorPos();
void SetNativeCursorPos(CPoint screen);
// Milliseconds within which a second press makes a double click.
UINT NativeDoubleClickMs();
