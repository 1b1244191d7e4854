// Where table cells live: each starts a cache line, in large pages.

#include <new>

#include "platform/CacheFetch.h"
#include "table/TableCell.h"

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer watches each cell's memory only when the general allocator
// hands it out.
void* CTableCell::operator new(size_t bytes) { return ::operator new(bytes, std::align_val_t(kCacheLineBytes)); }
void CTableCell::operator delete(void* cell) { ::operator delete(cell, std::align_val_t(kCacheLineBytes)); }
#else
#include "platform/SlotPool.h"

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
#endif
