// Packed text from the host, through the checked decoder.
#include <string_view>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "base/Base64Codec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const CMemoryBound bound(size);
  std::vector<uint8_t> bytes;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  // The decoder and the validity test must agree.
  if (Base64DecodeChecked(text, bytes) != IsValidBase64(text)) __builtin_trap();
  return 0;
}
