// Packed text from a host program, as a selection inserted onto a new
// document's first page and as a packed document opened into another one.
#include <string>

#include "exchange/ObjectFiles.h"
#include "exchange/PackedDocument.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/NewDocumentView.h"
#include "platform/Archive.h"
#include "platform/File.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const CMemoryBound bound(size);
  SNewDocumentView fresh;
  const std::string text(reinterpret_cast<const char*>(data), size);
  InsertPackedObjects(fresh.view, text, false, 0, 0);
  OpenPackedDocument(text, [](const std::string& path) {
    CVexelData opened;
    try {
      const std::vector<uint8_t> bytes = ReadFileBytes(path);
      CArchive ar(bytes);
      return opened.Serialize(ar, "", false) != 0;
    } catch (const std::exception&) {
      return false;
    }
  });
  return 0;
}
