// An embedded object's storage (a compound file) with its cached
// presentation, and the same bytes as a presentation stream alone; whatever
// is read is drawn.
#include <span>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "graphics/OleItem.h"
#include "platform/ImageDC.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const CMemoryBound bound(size);
  const std::span<const uint8_t> bytes(data, size);
  CImageDC dc(32, 32);
  COleItem item;
  if (item.SetStorage({bytes.begin(), bytes.end()})) item.Draw(dc, CRect(0, 0, 32, 32));
  COlePresentation::Parse(bytes).Draw(dc, CRect(0, 0, 32, 32));
  return 0;
}
