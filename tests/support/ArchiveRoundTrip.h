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

// Every proper prefix of the record fails to load as a T.
template <class T>
void ExpectEveryPrefixFails(const std::vector<uint8_t>& bytes) {
  for (size_t n = 0; n < bytes.size(); ++n) {
    const std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + long(n));
    CArchive ar(cut);
    EXPECT_THROW((void)ar.ReadOwned<T>(), CArchiveException) << "prefix of " << n << " bytes";
  }
}

// The record fails to load as a T, for that cause.
template <class T>
void ExpectLoadFailure(const std::vector<uint8_t>& bytes, CArchiveException::Cause cause) {
  CArchive ar(bytes);
  try {
    (void)ar.ReadOwned<T>();
    ADD_FAILURE() << "the record loaded";
  } catch (const CArchiveException& e) {
    EXPECT_EQ(e.m_cause, cause) << e.what();
  }
}
