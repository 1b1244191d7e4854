#pragma once
// Fetching ahead for passes over thousands of objects (deleting a selection,
// bringing it back). The objects lie scattered over many pages of memory,
// and once they no longer fit in the cache a pass waits for every object in
// turn, not for the work on it. So while one object is worked on, one
// further down the list is fetched.

#include <cstddef>
#include <memory>
#include <vector>

#include "model/BasicObj.h"
#include "platform/CacheFetch.h"

// Far enough ahead that several misses are under way together, near enough
// that what came in is still there when the pass reaches it.
constexpr size_t kFetchObjectAhead = 16;

// What the passes read of an object (its class, rectangle, parent, page,
// wrap type and lock) lies in its first 58 bytes, as CBasicObj orders its
// fields: one cache line for an object from the object pools, which starts
// a line, at most two for any other, which starts any 16-byte boundary.
constexpr size_t kObjectPassBytes = 58;

inline void FetchObjectPassFields(const CBasicObj* obj) {
  // A fetch has no effect the optimizer counts: without this empty statement
  // it drops every call of a function that does nothing but fetch, and so
  // the fetch of FetchObjectAhead.
  asm volatile("" : : "r"(obj));
  FetchBytes(obj, kObjectPassBytes);
  __builtin_prefetch(reinterpret_cast<const char*>(obj) + kObjectPassBytes - 1);
}

// While item `at` of the list is worked on, the object kFetchObjectAhead further on.
inline void FetchObjectAhead(const std::vector<CBasicObj*>& objects, size_t at) {
  if (at + kFetchObjectAhead < objects.size()) FetchObjectPassFields(objects[at + kFetchObjectAhead]);
}
inline void FetchObjectAhead(const std::vector<std::unique_ptr<CBasicObj>>& objects, size_t at) {
  if (at + kFetchObjectAhead < objects.size()) FetchObjectPassFields(objects[at + kFetchObjectAhead].get());
}
