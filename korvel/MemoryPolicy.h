#pragma once
// How the host's process keeps memory it has freed. An editor closes a
// document of some megabytes and opens the next, saves into buffers of as
// many: handing those pages back to the system after each and taking them
// again, zeroed, page by page on the next use costs more than the work done
// in them. The allocator belongs to the process, so the host's start-up
// decides this; the component library never does.

// Freed memory at the top of the heap is kept up to kKeptFreedBytes, and
// blocks below kHeapBlockLimit come from the heap rather than from a mapping
// of their own, so that they are reused rather than unmapped on free. Safe to
// call more than once.
void KeepFreedMemoryForReuse();

constexpr unsigned long kKeptFreedBytes = 64ul << 20;
// The allocator's largest heap block limit on 64-bit systems.
constexpr unsigned long kHeapBlockLimit = 32ul << 20;
