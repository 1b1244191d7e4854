#pragma once
// The line style codes as documents store them and the style operations pass
// them: the pen's dash styles, no line, two heavy solid lines, and the double
// and triple lines that only frames and borders draw.

enum LineStyle : int {
  kLineSolid = 0,
  kLineDash = 1,
  kLineDot = 2,
  kLineDashDot = 3,
  kLineDashDotDot = 4,
  kLineNone = 5,
  kLineHeavy = 100,
  kLineHeavier = 101,
  // Two thin lines.
  kBorderDouble = 102,
  // Two thick lines.
  kBorderDoubleThick = 103,
  // Thick outside, thin inside.
  kBorderThickThin = 104,
  // Thin outside, thick inside.
  kBorderThinThick = 105,
  // Thin, thick, thin.
  kBorderTriple = 106,
};

// Whether the style is one of the double and triple lines.
constexpr bool IsMultiLineStyle(int style) { return style >= kBorderDouble && style <= kBorderTriple; }
