#pragma once
// What a text object keeps of a text it has not laid out yet.

#include <string>

#include "platform/Types.h"

// A text written while nothing looks at it, kept as its characters until
// something reads its rows: a table of many computed cells then holds a few
// bytes a cell instead of rows and runs. Besides the typing and paragraph
// formats (which cannot change while it waits: changing them lays it out
// first), the layout reads the object's size and inner margins and what a
// class adds (its layout variant); those are kept as they were when the text
// was written, so that the rows come out as they would have then.
struct SDeferredText {
  std::string cells;
  CRect rect;
  int leftMargin = 0;
  int topMargin = 0;
  int rightMargin = 0;
  int variant = 0;
  // Written, the text puts the caret at its end once laid out; copied, it
  // leaves the caret where the copy had it.
  bool placesCaret = true;
};
