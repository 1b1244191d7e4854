// Where table cells live: each starts a cache line, in large pages. The pool
// runs in every build; under AddressSanitizer it marks the slots not in use,
// so the sanitizer watches the cells in the memory the product gives them.

#include <new>

#include "platform/SlotPool.h"
#include "table/TableCell.h"

namespace {
// Never destroyed: the cells of documents still open when the program ends
// may go after the statics.
CSlotPool& CellPool() {
  static CSlotPool* const pool = new CSlotPool(sizeof(CTableCell));
  return *pool;
}
}  // namespace

void* CTableCell::operator new(size_t bytes) {
  CSlotPool& pool = CellPool();
  if (bytes > pool.SlotBytes()) throw std::bad_alloc();
  return pool.Allocate();
}

void CTableCell::operator delete(void* cell) { CellPool().Free(cell); }
