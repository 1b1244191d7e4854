#pragma once
// The font page's preview: the sample text in the chosen font on the work
// sheet's background, with a middle line running from each side towards it.

#include <string>

#include "platform/Types.h"

class CDC;
class CDibmap;

struct SFontPreviewLook {
  std::string faceGb;
  int sizeCode = -9;  // points, or 0 .. -14 for the Chinese type sizes
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strikeOut = false;
  int script = 0;  // 0 none, 1 superscript, 2 subscript
  int scale = 100;
  COLORREF color = 0;
  COLORREF background = 0xFFFFFF;
  // Tiled over the background colour from the box's top-left corner.
  const CDibmap* backgroundPicture = nullptr;
};

// The host's preview text, else the string table's sample.
std::string FontPreviewSample();

// Into the box, in the DC's pixels.
void DrawFontPreview(CDC& dc, const CRect& box, const SFontPreviewLook& look);
