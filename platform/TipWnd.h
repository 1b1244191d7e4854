#pragma once
// A tip window: a top-level popup that shows without being activated and
// never takes the focus or the pointer, so that the input goes on reaching
// the window beneath it.

#include "platform/Wnd.h"

class CTipWnd : public CWnd {
 public:
  // Makes the hidden window at the screen rectangle.
  bool CreateTip(const CRect& screenRect);
};
