#pragma once
// Stepping of font size codes (positive: points; 0 to -14: the named Chinese
// sizes) and the sizes that older files stored as heights.

enum SizeStep { kSizeShrink = 0, kSizeGrow = 1 };

// The next larger or smaller size: named sizes step through the names, 初号
// grows and 小七号 shrinks into points, points step through the common sizes
// (or by a tenth) and stay at most 168.
int StepSizeCode(int sizeCode, SizeStep step);

// Older files stored a point size as its height in 0.01 mm: a value of 185 or
// more that is one of those heights becomes its point size; any other value
// is taken as it is.
int LegacySizeToPoints(int value);
