#pragma once
// The alignment codes as a paragraph format stores them and the alignment
// operations pass them.

enum ParaAlignment : int {
  kAlignLeft = 0,
  kAlignCentre = 1,
  kAlignRight = 2,
  // Every row of the paragraph but its last fills the width.
  kAlignJustify = 3,
  // Every row fills the width.
  kAlignDistribute = 4,
};

enum VertAlignment : int {
  kVertAlignTop = 0,
  kVertAlignCentre = 1,
  kVertAlignBottom = 2,
};
