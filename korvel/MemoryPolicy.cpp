/*
 * Fixes glibc's trim and mapping limits for the whole process, ending their automatic adjustment.
 */
#include "korvel/MemoryPolicy.h"

#include <malloc.h>

void KeepFreedMemoryForReuse() {
  mallopt(M_TRIM_THRESHOLD, int(kKeptFreedBytes));
  mallopt(M_MMAP_THRESHOLD, int(kHeapBlockLimit));
}
