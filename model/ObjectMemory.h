#pragma once
// Where the objects placed on a page live: pools by size, objects made one
// after the other lying one after the other in large pages, each starting a
// cache line. From the general heap every object lies on a page of its own
// among its text, rows and pens, and a delete or its undo over thousands of
// objects, which reads a few fields of each, waits for the processor to look
// up a page for every object once they outnumber its page cache.

#include <cstddef>

// Memory for an object of `bytes`; throws std::bad_alloc.
void* AllocateObjectMemory(size_t bytes);
// Memory AllocateObjectMemory gave for `bytes`; null is ignored.
void FreeObjectMemory(void* memory, size_t bytes);

// In a class body: the objects of the class and of every class derived from
// it come from the pools. Deleting through a virtual destructor passes the
// size of the object's own class, which finds its pool again.
#define VEXEL_OBJECT_MEMORY                                                      \
  static void* operator new(size_t bytes) { return AllocateObjectMemory(bytes); } \
  static void operator delete(void* memory, size_t bytes) { FreeObjectMemory(memory, bytes); }
