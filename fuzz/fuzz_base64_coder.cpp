// The component's lenient Base64 coder, on any text.
#include <memory>

#include "fuzz/FuzzSupport.h"
#include "base/Base64Coder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const CMemoryBound bound(size);
  CBase64Coder coder;
  std::unique_ptr<uint8_t[]> bytes;
  size_t count = 0;
  coder.Decode(reinterpret_cast<const char*>(data), size, bytes, count);
  return 0;
}
