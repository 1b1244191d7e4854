// A packed bitmap, as the clipboard and archived pictures carry it.
#include "fuzz/FuzzSupport.h"
#include "platform/Dib.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CDib dib;
  std::string error;
  bool read = false;
  {
    const CMemoryBound bound(size);
    read = dib.ReadPacked(data, size, &error);
  }
  // A bitmap that was read must write again.
  if (read) dib.WritePacked();
  return 0;
}
