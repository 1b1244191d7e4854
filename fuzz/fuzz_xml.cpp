// XML text, as the host and downloads hand it over.
#include <string_view>

#include "fuzz/FuzzSupport.h"
#include "base/XmlDocument.h"

// Visits every element once, reading what callers read.
static void Walk(CXmlDocument& doc) {
  while (doc.FindElement()) {
    doc.GetTagName();
    doc.GetData();
    doc.GetAttributeName(0);
    if (doc.StepIn()) {
      Walk(doc);
      doc.StepOut();
    }
  }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const CMemoryBound bound(size);
  CXmlDocument doc;
  if (doc.ParseText(std::string_view(reinterpret_cast<const char*>(data), size))) Walk(doc);
  return 0;
}
