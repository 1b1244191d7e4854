// The document file, as opened from disk, mail or a download.
#include <span>

#include "fuzz/FuzzSupport.h"
#include "model/VexelData.h"
#include "platform/Archive.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const CMemoryBound bound(size);
  CVexelData doc;
  try {
    CArchive in(std::span<const uint8_t>(data, size));
    // What was read must store again: a save follows every open.
    if (doc.Serialize(in, "", true) == 1) {
      CArchive out(CArchive::store);
      doc.Serialize(out, "", false);
    }
  } catch (const CArchiveException&) {
  }
  return 0;
}
