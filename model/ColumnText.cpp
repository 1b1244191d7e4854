/*
 * Keeps one process-wide factory pointer, which stays null until SetColumnTextFactory is first
 * called.
 */
#include "model/ColumnText.h"

namespace {
ColumnTextFactory& Factory() {
  static ColumnTextFactory factory = nullptr;
  return factory;
}
}  // namespace

void SetColumnTextFactory(ColumnTextFactory factory) { Factory() = factory; }
ColumnTextFactory GetColumnTextFactory() { return Factory(); }
