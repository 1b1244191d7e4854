#pragma once
// How the view wants its pages drawn and printed.

struct SPageDrawOptions {
  bool pageFrame = true;         // paper outlined on screen, the current page highlighted
  bool showBackgrounds = true;   // background colour and picture on screen
  bool printBackgrounds = true;  // and when printing
  bool selectionOnly = false;    // print only the selected objects and the render set
  bool selectionOnlyAlways = false;
};
