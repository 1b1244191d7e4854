// A zip archive of one packed document, as the host hands it over.
#include <cstdio>

#include "fuzz/FuzzSupport.h"
#include "base/ZipFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const CMemoryBound bound(size);
  const std::string zipPath = FuzzTempFolder() + "/input.zip";
  FILE* file = std::fopen(zipPath.c_str(), "wb");
  if (file == nullptr || std::fwrite(data, 1, size, file) != size || std::fclose(file) != 0) __builtin_trap();
  UnzipFirstFile(zipPath, FuzzTempFolder() + "/output");
  return 0;
}
