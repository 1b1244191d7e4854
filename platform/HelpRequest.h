#pragma once
// The user asking a dialog what one of its controls is for: the help key or
// the title bar's help button followed by a click (WM_HELP), or a right
// click (WM_CONTEXTMENU).

#include "platform/Types.h"

struct SHelpRequest {
  enum class Kind { kHelp, kContextMenu };
  Kind kind = Kind::kHelp;
  // The control asked about, -1 for the dialog itself.
  int controlId = -1;
  // Where the question was asked, on the screen.
  CPoint screen;
};
