#pragma once
// Private to the Qt back end: the widgets behind windows.

#include <QWidget>

#include "platform/WndBackend.h"

class CWnd;

// Every back end of the Qt build holds a widget; what any widget does alike.
class IQtWidgetBackend : public IWndBackend {
 public:
  virtual QWidget* Widget() const = 0;

  void SetGeometry(const CRect& rc) override { Widget()->setGeometry(rc.left, rc.top, rc.Width(), rc.Height()); }
  void SetVisible(bool visible) override { Widget()->setVisible(visible); }
  void SetEnabled(bool enabled) override { Widget()->setEnabled(enabled); }
  void SetMouseGrab(bool grab) override {
    if (grab && Widget()->isVisible()) Widget()->grabMouse();
    if (!grab && QWidget::mouseGrabber() == Widget()) Widget()->releaseMouse();
  }
  CPoint ClientToScreen(CPoint p) const override {
    const QPoint q = Widget()->mapToGlobal(QPoint(p.x, p.y));
    return CPoint(q.x(), q.y());
  }
  CPoint ScreenToClient(CPoint p) const override {
    const QPoint q = Widget()->mapFromGlobal(QPoint(p.x, p.y));
    return CPoint(q.x(), q.y());
  }
};

// The widget of a window (null before creation or for other back ends).
QWidget* QtWidgetOf(const CWnd& wnd);
// The virtual key of a Qt key event's key and modifiers.
int VirtualKeyFromQt(int qtKey, Qt::KeyboardModifiers modifiers);
