// Bytes as an address or FTP path, as a record key's field and value, and
// as the exchange server's "Return" reply.
#include <string_view>

#include "fuzz/FuzzSupport.h"
#include "tests/support/RemoteNameChecks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const CMemoryBound bound(size);
  if (!RemoteNamesHold(std::string_view(reinterpret_cast<const char*>(data), size))) __builtin_trap();
  return 0;
}
