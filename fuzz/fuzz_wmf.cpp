// A Windows metafile, as inserted from disk: read, converted and played.
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "platform/EmfFile.h"
#include "platform/EmfPlayer.h"
#include "platform/ImageDC.h"
#include "platform/WmfFile.h"
#include "platform/WmfToEmf.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<uint8_t> bytes(data, data + size);
  const CMemoryBound bound(size);
  CWmfFile wmf;
  if (!wmf.Read(bytes, nullptr)) return 0;
  const std::vector<uint8_t> converted = ConvertWmfToEmf(wmf);
  // What the converter makes must always read as an enhanced metafile.
  CEmfFile emf;
  if (!emf.Read(converted, nullptr)) __builtin_trap();
  CImageDC dc(64, 64);
  PlayEnhMetaFile(dc, emf, CRect(0, 0, 64, 64));
  return 0;
}
