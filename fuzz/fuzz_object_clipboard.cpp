// "Vexel Object" clipboard data, which any program may have placed.
#include <string_view>

#include "fuzz/FuzzSupport.h"
#include "model/BasicObj.h"
#include "model/ObjectClipboard.h"
#include "model/VexelData.h"
#include "model/ViewServices.h"
#include "platform/Archive.h"
#include "platform/Clipboard.h"

// Places the input on the clipboard, then reads it back as objects through a view on a new
// document.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const CMemoryBound bound(size);
  if (!OpenClipboard()) __builtin_trap();
  EmptyClipboard();
  SetClipboardData(VexelObjectClipboardFormat(), std::string_view(reinterpret_cast<const char*>(data), size));
  CloseClipboard();
  CVexelData doc;
  doc.NewDocument();
  CViewServices view;
  view.SetDocData(&doc);
  // Declared after the document and view, so the objects read are destroyed before either.
  std::vector<std::unique_ptr<CBasicObj>> objects;
  // Bytes rejected with an archive exception count as a normal end.
  try {
    GetObjectsFromClipboard(&view, &objects);
  } catch (const CArchiveException&) {
  }
  return 0;
}
