// A whole document handed over as XML, read into a new document's first sheet.
#include <string>

#include "exchange/DocumentXml.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/NewDocumentView.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const CMemoryBound bound(size);
  SNewDocumentView fresh;
  ImportXml(fresh.view, std::string(reinterpret_cast<const char*>(data), size));
  return 0;
}
