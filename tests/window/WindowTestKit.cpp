/*
 * Turns window messages into a readable log and user input into Qt events, so that a test can
 * compare what happened with an expected list. A message to a CLogWnd passes through its
 * WindowProc, which writes an entry unless the message is quiet and then hands it to CWnd for
 * dispatch. The input helpers build an event in the widget's own coordinates and deliver it
 * directly, so the handlers it calls have run when the helper returns. Posted work still waits for
 * RunLoop.
 */
#include "tests/window/WindowTestKit.h"

#include <algorithm>
#include <cstdio>

std::string MessageName(UINT m) {
  switch (m) {
    case WM_CREATE: return "WM_CREATE";
    case WM_DESTROY: return "WM_DESTROY";
    case WM_MOVE: return "WM_MOVE";
    case WM_SIZE: return "WM_SIZE";
    case WM_SETFOCUS: return "WM_SETFOCUS";
    case WM_KILLFOCUS: return "WM_KILLFOCUS";
    case WM_PAINT: return "WM_PAINT";
    case WM_ERASEBKGND: return "WM_ERASEBKGND";
    case WM_CANCELMODE: return "WM_CANCELMODE";
    case WM_KEYDOWN: return "WM_KEYDOWN";
    case WM_KEYUP: return "WM_KEYUP";
    case WM_CHAR: return "WM_CHAR";
    case WM_SYSKEYDOWN: return "WM_SYSKEYDOWN";
    case WM_SYSKEYUP: return "WM_SYSKEYUP";
    case WM_SYSCHAR: return "WM_SYSCHAR";
    case WM_IME_COMPOSITION: return "WM_IME_COMPOSITION";
    case WM_IME_CHAR: return "WM_IME_CHAR";
    case WM_COMMAND: return "WM_COMMAND";
    case WM_TIMER: return "WM_TIMER";
    case WM_HSCROLL: return "WM_HSCROLL";
    case WM_VSCROLL: return "WM_VSCROLL";
    case WM_LBUTTONDOWN: return "WM_LBUTTONDOWN";
    case WM_LBUTTONUP: return "WM_LBUTTONUP";
    case WM_LBUTTONDBLCLK: return "WM_LBUTTONDBLCLK";
    case WM_RBUTTONDOWN: return "WM_RBUTTONDOWN";
    case WM_RBUTTONUP: return "WM_RBUTTONUP";
    case WM_MOUSEWHEEL: return "WM_MOUSEWHEEL";
    case WM_MOUSEMOVE: return "WM_MOUSEMOVE";
    case WM_INITIALUPDATE: return "WM_INITIALUPDATE";
    // Other messages appear as a hex number. WM_SETCURSOR has no case above, so it would be logged
    // that way if it were taken off the quiet list.
    default: {
      char buf[16];
      std::snprintf(buf, sizeof buf, "0x%04X", m);
      return buf;
    }
  }
}

// The entry is written before dispatch, so messages sent from inside a handler follow the one that
// caused them.
LRESULT CLogWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (std::find(quiet.begin(), quiet.end(), message) == quiet.end()) {
    std::string entry = m_name.empty() ? MessageName(message) : m_name + " " + MessageName(message);
    if (message == WM_CHAR || message == WM_SYSCHAR || message == WM_KEYDOWN || message == WM_SYSKEYDOWN ||
        message == WM_KEYUP || message == WM_SYSKEYUP || message == WM_COMMAND || message == WM_TIMER) {
      char buf[16];
      // Only the low 16 bits are shown, in hex: timer 10 is logged as "WM_TIMER A". For WM_COMMAND
      // that is the command id without the notification code.
      std::snprintf(buf, sizeof buf, " %llX", static_cast<unsigned long long>(wParam & 0xffff));
      entry += buf;
    }
    m_log.push_back(entry);
  }
  return CWnd::WindowProc(message, wParam, lParam);
}

void CreateShown(CWnd& wnd, CSize size, UINT classStyle, CWnd* parent) {
  // A top-level window goes to (50, 40), a child to its parent's corner.
  wnd.Create(WS_VISIBLE | (parent ? WS_CHILD : 0), CRect(CPoint(parent ? 0 : 50, parent ? 0 : 40), size), parent, 0,
             std::string(), classStyle);
  RunLoop();
}

QWidget* WidgetOf(CWnd& wnd) { return QtWidgetOf(wnd); }

void SendMouse(CWnd& wnd, QEvent::Type type, QPoint at, Qt::MouseButton button, quint64 timeMs,
               Qt::KeyboardModifiers mods) {
  QWidget* w = WidgetOf(wnd);
  // Qt reports the buttons still held after the event, so a release must not list its own button.
  Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
  QMouseEvent e(type, QPointF(at), QPointF(w->mapToGlobal(at)), button, buttons, mods);
  // An event built by hand carries no time, so the test supplies it.
  e.setTimestamp(timeMs);
  QApplication::sendEvent(w, &e);
}

void SendKey(CWnd& wnd, QEvent::Type type, int key, Qt::KeyboardModifiers mods, const QString& text) {
  QKeyEvent e(type, key, mods, text);
  QApplication::sendEvent(WidgetOf(wnd), &e);
}

void SendCommit(CWnd& wnd, const QString& commit, const QString& preedit) {
  QList<QInputMethodEvent::Attribute> attrs;
  // Puts the cursor behind the last preedit character; length 1 makes it visible.
  attrs.append(QInputMethodEvent::Attribute(QInputMethodEvent::Cursor, int(preedit.size()), 1));
  QInputMethodEvent e(preedit, attrs);
  // Without commit text the event only updates the preedit.
  if (!commit.isEmpty()) e.setCommitString(commit);
  QApplication::sendEvent(WidgetOf(wnd), &e);
}
