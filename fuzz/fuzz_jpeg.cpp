// A JPEG file, as a picture is imported from disk or a download.
#include <string>

#include "fuzz/FuzzSupport.h"
#include "platform/Dib.h"
#include "platform/JpegImage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CJpegImage jpeg;
  int result = 0;
  {
    const CMemoryBound bound(size);
    result = jpeg.DecodeMemory(data, size);
  }
  // What decoded is a bitmap file that a stored bitmap reads and draws.
  if (result == 0) {
    CDib dib;
    std::string error;
    if (!dib.ReadBmp(jpeg.FileImage(), &error)) __builtin_trap();
  }
  return 0;
}
