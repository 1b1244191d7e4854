#pragma once
// How a run measures itself: heights with the script factors, its width,
// the text offset at an x position and back, and the spread of a justified
// row's free space over its characters. Lengths are 0.1 mm (x relative to
// the run's left) unless named otherwise; offsets are bytes of the run's
// cell text.

#include <string>

#include "platform/Types.h"
#include "text/RunData.h"

class CBasicObj;
class CJustifyBuffers;
class CViewServices;
class SenAttrib;

class CRunLayout {
 public:
  // 0.01 mm: an embedded object's bound height x 10, else the size's height,
  // three quarters of it for super- and subscript.
  static int GetLineHeight(const SenAttrib& format);
  // 0.01 mm: the size's height, three quarters for super- and subscript.
  static int GetFontHeight(const SenAttrib& format);
  // 0.1 mm: one full-width cell of the size plus the spacing (no script
  // factor); at least 1, whatever the spacing.
  static int GetCellWidth(const SenAttrib& format);
  // The pixel height of the run's font: the line height in 0.1 mm, three
  // quarters of it for super- and subscript, at the view's zoom; at least 3.
  static int FontPixelHeight(const CViewServices* view, const SenAttrib& format, int lineHeight);

  static int MeasureTextWidth(CViewServices* view, const CRunData& run);
  // The run's rectangle fitted to its content, left and top kept; printable
  // characters make it at least 1 wide. An embedded
  // object is moved so that its bound rectangle starts at the run's origin.
  static CRect FitToText(CViewServices* view, const CRunData& run, CBasicObj* inlineObj);

  // The character boundary nearest to x: a click on the left half of a
  // character gives the offset before it, the right half the one after it.
  static int OffsetAtX(CViewServices* view, const CRunData& run, int x);
  // The point (x, run top) of an offset.
  static CPoint OffsetToPoint(CViewServices* view, const CRunData& run, int offset);

  static bool IsJustifiable(const CRunData& run);
  // Some cell begins with a space.
  static bool HasSpace(const std::string& cells);
  // Builds the buffers of a justified run: codes, natural widths, slack,
  // positions. False (the run is then treated as unjustified) when they
  // cannot be allocated.
  static bool PrepareJustify(CViewServices* view, const CRunData& run, CJustifyBuffers& buffers);
  // X in 0.01 mm.
  static int JustifiedOffsetAtX(CViewServices* view, const CRunData& run, int X);
  static int JustifiedXAtOffset(CViewServices* view, const CRunData& run, int offset);
  // Whether the justified path applies to the run.
  static bool UsesJustify(const CRunData& run) { return run.place.rowJustified && IsJustifiable(run); }
};
