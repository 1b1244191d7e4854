#pragma once
// How the view wants its pages drawn and printed.

struct SPageDrawOptions {
  bool pageFrame = true;         // paper outlined on screen, the current page highlighted
  bool showBackgrounds = true;   // background colour and picture on screen
  bool printBackgrounds = true;  // and when printing
  bool selectionOnly = false;    // print only the selected objects and the render set
  bool selectionOnlyAlways = false;
  // Printing several copies of a page on one sheet, in a grid with these gaps
  // (millimetres) between the copies.
  bool tile = false;
  int tileGapXMm = 0;
  int tileGapYMm = 0;
  bool cropMarks = false;    // short marks at the corners of every tiled copy
  bool mirrorPrint = false;  // the page printed mirrored left to right
};
