// A BMP file, as inserted from disk.
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "platform/Dib.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<uint8_t> bytes(data, data + size);
  CDib dib;
  std::string error;
  bool read = false;
  {
    const CMemoryBound bound(size);
    read = dib.ReadBmp(bytes, &error);
  }
  // A bitmap that was read must write again.
  if (read) dib.WriteBmp();
  return 0;
}
