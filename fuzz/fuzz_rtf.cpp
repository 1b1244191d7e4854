// An RTF file, as a referral letter or an old report brings it, read into a
// new document's first sheet.
#include <vector>

#include "exchange/rtf/BufferFile.h"
#include "exchange/rtf/RtfReader.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/NewDocumentView.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const CMemoryBound bound(size);
  SNewDocumentView fresh;
  CViewServices& view = fresh.view;
  CBufferFile file;
  file.OpenBytes(std::vector<uint8_t>(data, data + size));
  CRtfReader reader;
  if (!reader.Init(&file, &view)) __builtin_trap();
  reader.Parse();
  return 0;
}
