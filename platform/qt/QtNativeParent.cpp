/*
 * Places a window's Qt widget inside a host QWidget, refusing if either is missing or the window
 * already has a parent.
 */
#include "platform/NativeParent.h"

#include <QWidget>

#include "platform/Wnd.h"
#include "platform/qt/QtWndWidget_p.h"

bool AttachToNativeParent(CWnd& wnd, void* nativeParent) {
  QWidget* widget = QtWidgetOf(wnd);
  if (widget == nullptr || nativeParent == nullptr || wnd.GetParent() != nullptr) return false;
  // The untyped pointer must really be a QWidget, which now owns the child.
  widget->setParent(static_cast<QWidget*>(nativeParent));
  const CRect rc = wnd.GetWindowRectInParent();
  widget->setGeometry(rc.left, rc.top, rc.Width(), rc.Height());
  // A new parent hides its child.
  widget->setVisible(wnd.IsWindowVisible());
  return true;
}
