/*
 * Gives each buffer one block of its own, from a shared static pool or from the heap, and later
 * tells the two apart by address alone. Allocate picks the block and Resize keeps, moves or frees
 * it; the appends, Insert and Replace get their room through Grow. A buffer without a block has
 * null data and zero length and capacity. Growth can move the block, so an address taken from
 * Data() may not outlast the next change. When no memory is left, an append leaves the buffer as
 * it was.
 */
#include "hostlib/HostBuffer.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <span>
#include <utility>
#include <vector>

#include "platform/Archive.h"
#include "platform/ArchiveException.h"
#include "platform/File.h"

namespace {

// inUse equals the number of true flags in used; TakePoolBlock and ReleasePoolBlock change both
// together.
struct SPool {
  size_t inUse = 0;
  bool used[CHostBuffer::kPoolBlocks] = {};
  alignas(16) uint8_t blocks[CHostBuffer::kPoolBlocks][CHostBuffer::kPoolBlockSize];
};
SPool g_pool;
bool g_poolMode = true;

// kPoolBlocks is the answer for an address outside the pool. An address 1030 bytes into it gives
// 1030 / 512 = block 2.
size_t PoolIndexOf(const uint8_t* data) {
  const auto* first = &g_pool.blocks[0][0];
  if (data < first || data >= first + sizeof g_pool.blocks) return CHostBuffer::kPoolBlocks;
  return size_t(data - first) / CHostBuffer::kPoolBlockSize;
}

uint8_t* TakePoolBlock() {
  for (size_t i = 0; i < CHostBuffer::kPoolBlocks; ++i) {
    if (g_pool.used[i]) continue;
    g_pool.used[i] = true;
    ++g_pool.inUse;
    return g_pool.blocks[i];
  }
  return nullptr;
}

void ReleasePoolBlock(size_t index) {
  g_pool.used[index] = false;
  --g_pool.inUse;
}

}  // namespace

// Affects later allocations only: blocks already handed out still go back to where they came from,
// as Free looks at the address and not at the mode.
void CHostBuffer::SetPoolMode(bool on) { g_poolMode = on; }
bool CHostBuffer::PoolMode() { return g_poolMode; }
size_t CHostBuffer::PoolBlocksInUse() { return g_pool.inUse; }

bool CHostBuffer::IsPooled() const { return m_pData != nullptr && PoolIndexOf(m_pData) < kPoolBlocks; }

uint8_t* CHostBuffer::Allocate(size_t n) {
  if (m_pData != nullptr) return Resize(n);
  if (n == 0) return nullptr;
  // With inUse below kPoolBlocks a flag must be free, so TakePoolBlock cannot answer null here.
  if (g_poolMode && n <= kPoolBlockSize && g_pool.inUse < kPoolBlocks) {
    m_pData = TakePoolBlock();
    m_nCapacity = kPoolBlockSize;
  } else {
    if (n > SIZE_MAX - kHeapSlack) return nullptr;
    m_pData = static_cast<uint8_t*>(std::malloc(n + kHeapSlack));
    if (m_pData == nullptr) return nullptr;
    m_nCapacity = n + kHeapSlack;
  }
  m_nLength = n;
  return m_pData;
}

uint8_t* CHostBuffer::Resize(size_t n) {
  if (n == 0) {
    Free();
    return nullptr;
  }
  if (m_pData == nullptr) return Allocate(n);
  const bool pooled = IsPooled();
  // A pooled block is kept for any size it can hold. A heap block of capacity 1128 is kept for 900
  // bytes (228 unused) but reallocated for 800 (328 unused).
  if (m_nCapacity >= n && (pooled || m_nCapacity - n <= kShrinkSlack)) {
    m_nLength = n;
    return m_pData;
  }
  if (n > SIZE_MAX - kHeapSlack) return nullptr;
  // A pool block cannot go to realloc, so its bytes are copied to the heap before the block is
  // released for others to take.
  if (pooled) {
    auto* heap = static_cast<uint8_t*>(std::malloc(n + kHeapSlack));
    if (heap == nullptr) return nullptr;
    std::memcpy(heap, m_pData, std::min(m_nLength, n));
    ReleasePoolBlock(PoolIndexOf(m_pData));
    m_pData = heap;
  } else {
    auto* grown = static_cast<uint8_t*>(std::realloc(m_pData, n + kHeapSlack));
    // A failed realloc leaves the old block valid, and the members still describe it.
    if (grown == nullptr) return nullptr;
    m_pData = grown;
  }
  m_nCapacity = n + kHeapSlack;
  m_nLength = n;
  return m_pData;
}

void CHostBuffer::Free() {
  if (m_pData != nullptr) {
    const size_t index = PoolIndexOf(m_pData);
    if (index < kPoolBlocks)
      ReleasePoolBlock(index);
    else
      std::free(m_pData);
  }
  m_pData = nullptr;
  m_nLength = 0;
  m_nCapacity = 0;
}

void CHostBuffer::Reserve(size_t n) {
  if (m_nCapacity < n) {
    // Freed first so that Allocate takes a fresh block instead of copying bytes that are about to
    // be dropped.
    Free();
    Allocate(n);
  }
  m_nLength = 0;
}

int32_t* CHostBuffer::AllocateInts(size_t n) {
  if (n > SIZE_MAX / sizeof(int32_t) || Allocate(n * sizeof(int32_t)) == nullptr) return nullptr;
  // Needed even for a present buffer, whose old bytes survive the resize.
  std::memset(m_pData, 0, m_nLength);
  return reinterpret_cast<int32_t*>(m_pData);
}

uint8_t* CHostBuffer::Grow(size_t n) {
  const size_t old = m_nLength;
  if (n > SIZE_MAX - old - kHeapSlack) return nullptr;
  // The length never exceeds the capacity, so the difference cannot wrap. Growing a pooled buffer
  // from 500 to 520 bytes fails this test and moves it to a heap block of 648.
  if (m_nCapacity - old >= n) {
    m_nLength = old + n;
  } else if (Resize(old + n) == nullptr) {
    return nullptr;
  }
  return m_pData + old;
}

void CHostBuffer::AppendBytes(const void* source, size_t n) {
  if (n == 0) return;
  uint8_t* at = Grow(n);
  if (at == nullptr) return;
  if (source != nullptr)
    std::memcpy(at, source, n);
  else
    std::memset(at, 0, n);
}

void CHostBuffer::AppendText(const char* text) {
  if (text == nullptr || *text == '\0') {
    AppendValue(uint8_t(0));
    return;
  }
  AppendBytes(text, std::strlen(text) + 1);
}

void CHostBuffer::AppendTextBytes(const char* text) {
  if (text != nullptr) AppendBytes(text, std::strlen(text));
}

void CHostBuffer::AppendSpaces(size_t n) {
  if (uint8_t* at = n != 0 ? Grow(n) : nullptr) std::memset(at, ' ', n);
}

void CHostBuffer::Insert(size_t pos, const void* source, size_t n) { Replace(pos, 0, source, n); }

// Growing comes before the tail moves up and cutting the length after it moves down, so the tail
// always lies inside the block. Replacing 2 bytes at 1 of a 6-byte buffer with 3 grows it to 7 and
// moves the 3 tail bytes from 3 to 4.
void CHostBuffer::Replace(size_t pos, size_t oldCount, const void* source, size_t newCount) {
  pos = std::min(pos, m_nLength);
  oldCount = std::min(oldCount, m_nLength - pos);
  const size_t tail = m_nLength - pos - oldCount;
  if (newCount > oldCount) {
    if (Grow(newCount - oldCount) == nullptr) return;
  }
  if (m_pData != nullptr && tail != 0) std::memmove(m_pData + pos + newCount, m_pData + pos + oldCount, tail);
  if (newCount < oldCount) {
    if (pos + newCount + tail == 0) {
      Free();
      return;
    }
    m_nLength = pos + newCount + tail;
  }
  if (newCount == 0) return;
  if (source != nullptr)
    std::memmove(m_pData + pos, source, newCount);
  else
    std::memset(m_pData + pos, 0, newCount);
}

void CHostBuffer::Remove(size_t pos, size_t n) {
  // Of 10 bytes, removing the last 3 starts at 7; an n above the length starts at 0 and removes
  // everything.
  if (pos == kFromEnd) pos = m_nLength - std::min(n, m_nLength);
  Replace(pos, n, nullptr, 0);
}

void CHostBuffer::Swap(CHostBuffer& other) noexcept {
  std::swap(m_pData, other.m_pData);
  std::swap(m_nLength, other.m_nLength);
  std::swap(m_nCapacity, other.m_nCapacity);
}

void CHostBuffer::Save(CArchive& ar) const {
  ar.WriteValue(uint32_t(m_nLength));
  if (m_nLength != 0) ar.Write(m_pData, m_nLength);
}

void CHostBuffer::Load(CArchive& ar) {
  const auto n = ar.ReadValue<uint32_t>();
  // Checked before allocating: a damaged length must not claim memory.
  if (n > ar.BytesRemaining())
    throw CArchiveException(CArchiveException::endOfFile, "buffer longer than the data");
  // Only after the length check, so a refused length leaves the old content in place.
  Free();
  if (n != 0 && Allocate(n) != nullptr) ar.Read(m_pData, n);
}

int64_t CHostBuffer::ReadFile(const std::string& path, size_t limit) {
  Free();
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return -1;
  const std::streamoff size = in.tellg();
  if (size < 0) return -1;
  size_t n = size_t(size);
  if (limit != 0) n = std::min(n, limit);
  if (n == 0) return 0;
  // The file was opened at its end to learn its size, so reading must go back to the start.
  in.seekg(0);
  if (Allocate(n) == nullptr || !in.read(reinterpret_cast<char*>(m_pData), std::streamsize(n))) {
    Free();
    return -1;
  }
  return int64_t(n);
}

bool CHostBuffer::WriteFile(const std::string& path, size_t limit) const {
  const size_t n = limit != 0 ? std::min(limit, m_nLength) : m_nLength;
  try {
    WriteFileAtomically(path, std::span<const uint8_t>(m_pData, n));
    return true;
  } catch (const CFileException&) {
    // Only a file error becomes false; other exceptions pass on to the caller.
    return false;
  }
}
