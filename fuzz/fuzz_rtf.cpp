// An RTF file, as a referral letter or an old report brings it, read into a
// new document's first sheet.
#include <vector>

#include "exchange/rtf/BufferFile.h"
#include "exchange/rtf/RtfReader.h"
#include "fuzz/FuzzSupport.h"
#include "model/VexelData.h"
#include "model/ViewServices.h"
#include "model/WorkForm.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const CMemoryBound bound(size);
  CVexelData doc;
  if (doc.NewDocument() == 0) __builtin_trap();
  CViewServices view;
  view.SetDocData(&doc);
  view.SetCurrentWorkForm(doc.GetWorkForm(0));
  view.SetCurrentPage(doc.GetWorkForm(0)->GetPage(0), 0);
  CBufferFile file;
  file.OpenBytes(std::vector<uint8_t>(data, data + size));
  CRtfReader reader;
  if (!reader.Init(&file, &view)) __builtin_trap();
  reader.Parse();
  return 0;
}
