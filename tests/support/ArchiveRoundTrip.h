#pragma once
// Storing one object through the archive and reading it back, for record tests.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Archive.h"

inline std::vector<uint8_t> StoreObject(const CObject* obj) {
  CArchive ar(CArchive::store);
  ar.WriteObject(obj);
  return ar.TakeBytes();
}

// The object of class T the bytes hold; every byte must be read.
template <class T>
std::unique_ptr<T> LoadObject(const std::vector<uint8_t>& bytes) {
  CArchive ar(bytes);
  auto obj = ar.ReadOwned<T>();
  EXPECT_EQ(ar.BytesRemaining(), 0u);
  return obj;
}
