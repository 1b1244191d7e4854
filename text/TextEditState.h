#pragma once
// What a text object holds only while it is edited or has been typed into:
// the format of the next typed character, the selection's anchor and its
// last painted end, and the mouse's selecting and dragging state. An object
// makes it on first use, so that objects made in bulk (cells) stay small.

#include "text/SenAttrib.h"
#include "text/TextPos.h"

struct TextEditState {
  SenAttrib typingFormat;
  int dragPending = 0;
  int selecting = 0;
  int wordSelecting = 0;
  TextPos anchor;
  TextPos lastPainted;
};
