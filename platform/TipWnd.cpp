/*
 * Creates a tip window once, giving it its own back end before the window is made.
 */
#include "platform/TipWnd.h"

#include "platform/WinMessages.h"
#include "platform/WndBackend.h"

bool CTipWnd::CreateTip(const CRect& screenRect) {
  if (IsWindow()) return false;
  SetBackend(CreateTipWndBackend(*this));
  return Create(WS_BORDER, screenRect, nullptr, 0, std::string(), 0);
}
