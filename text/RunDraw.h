#pragma once
// How a run draws itself: the font from its format (with the revision-mark
// overrides), the background, the embedded object, the text colour rules,
// and the dispatch of its text to the effect painters. Drawing is in pixels;
// the viewport origin already stands at the run's row.

#include "platform/LogFont.h"
#include "platform/Types.h"
#include "text/RunData.h"

class CBasicObj;
class CDC;
class CJustifyBuffers;
class CViewServices;

inline constexpr COLORREF kRevisionColor = 0x0000FF;  // red, without a reviewer colour

class CRunDraw {
 public:
  // 1 with the font in out; 0 when no font could be made.
  static int CreateRunFont(CViewServices* view, CDC& dc, const CRunData& run, CFont& out, bool singleByte);
  // Draws the run. The caller then sets the run's clip rectangle back to all
  // zero, as the row sets it again before each drawing.
  static void Draw(CViewServices* view, CDC& dc, const CRunData& run, CBasicObj* inlineObj);
  // The text colour of the run as drawn on this device.
  static COLORREF TextColor(const CViewServices* view, const CDC& dc, const CRunData& run);
  // Draws the prepared justified text at (0, y); clip in pixels.
  static void DrawJustified(CViewServices* view, CDC& dc, const CRunData& run, CJustifyBuffers& buffers,
                            const CRect& clip, int y);
};

// One run's text with its effect code (0 plain, 1 shadow, 2 3-D, 3 hollow,
// 4/5 raised, 6/7 engraved; other codes draw nothing).
void DrawRunText(CDC& dc, int x, int y, int width, int height, UINT options, const CRect* clip, const char* text,
                 int nByte, const int* advances, int effect);
// The 3-D effect character by character, each in the cell of its advance.
void DrawCharsSeparately(CDC& dc, int x, int y, int width, int height, UINT options, const CRect* clip,
                         const char* text, int nByte, const int* advances);
