// An enhanced metafile, as a document's metafile picture holds it: read and
// every record played.
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "platform/EmfFile.h"
#include "platform/EmfPlayer.h"
#include "platform/ImageDC.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<uint8_t> bytes(data, data + size);
  const CMemoryBound bound(size);
  CEmfFile emf;
  if (!emf.Read(bytes, nullptr)) return 0;
  CImageDC dc(64, 64);
  PlayEnhMetaFile(dc, emf, CRect(0, 0, 64, 64));
  return 0;
}
