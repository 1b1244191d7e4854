/*
 * Keeps the one process-wide page-number frame factory, null until set; the function-local static
 * works during start-up too.
 */
#include "model/PageNumberFrame.h"

namespace {
PageNumberFrameFactory& Factory() {
  static PageNumberFrameFactory factory = nullptr;
  return factory;
}
}  // namespace

void SetPageNumberFrameFactory(PageNumberFrameFactory factory) { Factory() = factory; }
PageNumberFrameFactory GetPageNumberFrameFactory() { return Factory(); }
