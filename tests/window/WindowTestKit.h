#pragma once
// What the window tests share: a window that logs every message it gets,
// and the user's input as synthesized Qt events on the window's widget.

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>
#include <string>
#include <vector>

#include "platform/MessageLoop.h"
#include "platform/Wnd.h"
#include "platform/qt/QtWndWidget_p.h"

// "WM_CREATE", "WM_CHAR D6" ... in the order the handlers ran.
using CMessageLog = std::vector<std::string>;

std::string MessageName(UINT message);

class CLogWnd : public CWnd {
 public:
  explicit CLogWnd(CMessageLog& log, std::string name = std::string()) : m_log(log), m_name(std::move(name)) {}
  // Logs the message with wParam for keys, characters and commands.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  // Messages left out of the log (mouse moves, cursor queries ...).
  std::vector<UINT> quiet = {WM_SETCURSOR, WM_MOUSEMOVE, WM_SHOWWINDOW, WM_CAPTURECHANGED, WM_IDLEUPDATECMDUI};

 protected:
  CMessageLog& m_log;
  std::string m_name;
};

// Creates a shown top-level window of that client size and lets the loop run.
void CreateShown(CWnd& wnd, CSize size, UINT classStyle = CS_DBLCLKS, CWnd* parent = nullptr);

QWidget* WidgetOf(CWnd& wnd);
void SendMouse(CWnd& wnd, QEvent::Type type, QPoint at, Qt::MouseButton button, quint64 timeMs,
               Qt::KeyboardModifiers mods = Qt::NoModifier);
void SendKey(CWnd& wnd, QEvent::Type type, int key, Qt::KeyboardModifiers mods, const QString& text = QString());
void SendCommit(CWnd& wnd, const QString& commit, const QString& preedit = QString());
inline void RunLoop() { CMessageLoop::Get().RunPending(); }
