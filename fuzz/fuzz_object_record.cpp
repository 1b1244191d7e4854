// One stored object of any registered class, as documents and the clipboard
// carry them.
#include <span>

#include "fuzz/FuzzSupport.h"
#include "platform/Archive.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const CMemoryBound bound(size);
  try {
    CArchive in(std::span<const uint8_t>(data, size));
    const std::unique_ptr<CObject> obj = in.ReadOwnedObject(CObject::GetThisClass());
    // What was read must store again.
    CArchive out(CArchive::store);
    out.WriteObject(obj.get());
  } catch (const CArchiveException&) {
  }
  return 0;
}
