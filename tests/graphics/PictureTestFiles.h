#pragma once
// Small bitmaps for picture tests, made with the platform's BMP writer.

#include <memory>

#include "graphics/Dibmap.h"
#include "platform/Dib.h"

// A 24-bit bitmap of one colour.
inline std::unique_ptr<CDibmap> SolidDibmap(COLORREF color, int width = 2, int height = 2) {
  CDib dib(width, height, color);
  dib.SetBitCount(24);
  auto dibmap = std::make_unique<CDibmap>();
  dibmap->SetFileImage(dib.WriteBmp());
  return dibmap;
}
