// "Vexel FormatText" clipboard data, which any program may have placed,
// pasted into a text object.
#include <string_view>

#include "fuzz/FuzzSupport.h"
#include "model/VexelData.h"
#include "model/ViewServices.h"
#include "platform/Clipboard.h"
#include "text/FormatTextClipboard.h"
#include "text/TextObj.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const CMemoryBound bound(size);
  if (!OpenClipboard()) __builtin_trap();
  EmptyClipboard();
  SetClipboardData(FormatTextClipboardFormat(), std::string_view(reinterpret_cast<const char*>(data), size));
  CloseClipboard();
  CVexelData doc;
  doc.NewDocument();
  CViewServices view;
  view.SetDocData(&doc);
  CTextObj box(nullptr, CRect(0, 0, 400, 300));
  box.SetActive(&view, 1);
  box.SetCaret(TextPos{0, 0, 0});
  box.Paste(&view, 0);
  return 0;
}
