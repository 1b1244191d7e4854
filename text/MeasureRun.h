#pragma once
// What the text metrics read of a run to prepare its width tables: the face
// and text class, the line height and the format values that change widths.
// Built from the run's fields just before measuring, so the metrics never
// hold on to the run itself.

#include <string>

class SenAttrib;

struct CMeasureRun {
  std::string face;         // as stored, possibly with a leading "@"
  int textClass = 0;        // 1 single-byte text, 0 double-byte (also empty) text
  int lineHeight = 0;       // 0.01 mm
  int weight = 400;
  int italic = 0;
  int charScale = 100;      // percent; 0 (older files, imports) reads as 100
  int charSpacing = 0;      // 0.1 mm
  int followObjWidth = -1;  // 0.1 mm; -1 without an embedded object
};

// The run's line height in 0.01 mm: an embedded object's bound height x 10,
// else the height of the size code, three quarters of it for super- and
// subscript.
int RunLineHeight(const SenAttrib& format);

// The text class of a run: 0 for an empty text, the run's single-byte flag
// for a text that is the single line-feed cell, else whether the cell text
// is single-byte.
int RunTextClass(const std::string& cells, int singleByteFlag);

CMeasureRun MakeMeasureRun(const SenAttrib& format, const std::string& cells, int singleByteFlag);

// A width scale as used in any division: 0 reads as the natural width.
inline int EffectiveCharScale(int scale) { return scale == 0 ? 100 : scale; }
