// Any bytes as a work sheet's database file: the record shown in a bound
// text box, saved back, the database editor's opening and a find.
#include <memory>
#include <span>

#include "fuzz/FuzzSupport.h"
#include "fuzz/NewDocumentView.h"
#include "fuzz/SheetDatabaseInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const CMemoryBound bound(size);
  SNewDocumentView fresh;
  RunSheetDatabase(fresh.view, FuzzTempFolder(), std::span<const uint8_t>(data, size));
  return 0;
}
