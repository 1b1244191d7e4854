// A host program's XML text as a record, a table and a report layout in turn,
// on a new document's first sheet.
#include <string>

#include "exchange/RecordExchange.h"
#include "exchange/ReportImport.h"
#include "exchange/TableText.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/NewDocumentView.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const CMemoryBound bound(size);
  SNewDocumentView fresh;
  CViewServices& view = fresh.view;
  const std::string text(reinterpret_cast<const char*>(data), size);
  ApplyRecordXml(view, text, [](const std::string&) { return false; });
  ImportTableXml(view, text);
  ImportReportXml(view, text);
  return 0;
}
