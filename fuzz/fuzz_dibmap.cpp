// A stored bitmap, as a document or an imported file holds it, drawn.
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "graphics/Dibmap.h"
#include "platform/Gdi.h"
#include "platform/ImageDC.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const CMemoryBound bound(size);
  CDibmap dib;
  dib.SetFileImage(std::vector<uint8_t>(data, data + size));
  CImageDC dc(16, 16);
  dib.DrawStretched(dc, 0, 0, 16, 16);
  dib.DrawTiled(dc, 0, 0, 16, 16);
  dib.DrawCentered(dc, 0, 0, 16, 16);
  COLORREF color = 0;
  if (dib.GetPixel24(0, 0, &color)) dib.SetPixel24(0, 0, color);
  dib.MirrorHorizontal();
  dib.GetPalette();
  return 0;
}
