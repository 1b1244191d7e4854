// A JPEG file, as a picture is imported from disk or a download.
#include "fuzz/FuzzSupport.h"
#include "graphics/Dibmap.h"
#include "graphics/JpegImage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CJpegImage jpeg;
  int result = 0;
  {
    const CMemoryBound bound(size);
    result = jpeg.DecodeMemory(data, size);
  }
  // What decoded is a bitmap the document can hold and draw.
  if (result == 0) {
    CDibmap dib;
    if (!dib.SetFileImage(jpeg.TakeFileImage()) || dib.Decoded() == nullptr) __builtin_trap();
  }
  return 0;
}
