#pragma once
// A growable byte buffer for the records the library builds for its host.
// Small buffers take a block of one library-wide pool (96 blocks of 512
// bytes), so the many short records of a session never reach the heap; a
// larger buffer, or any once the pool is full or pool mode is off, is a heap
// block with 128 bytes of slack for the appends that follow.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>

class CArchive;

class CHostBuffer {
 public:
  static constexpr size_t kPoolBlocks = 96;
  static constexpr size_t kPoolBlockSize = 512;
  static constexpr size_t kHeapSlack = 128;
  // A heap block keeps its size on a shrink that leaves at most this much unused.
  static constexpr size_t kShrinkSlack = 256;

  CHostBuffer() = default;
  ~CHostBuffer() { Free(); }
  CHostBuffer(const CHostBuffer&) = delete;
  CHostBuffer& operator=(const CHostBuffer&) = delete;
  CHostBuffer(CHostBuffer&& other) noexcept { Swap(other); }
  CHostBuffer& operator=(CHostBuffer&& other) noexcept {
    if (this != &other) {
      Free();
      Swap(other);
    }
    return *this;
  }

  uint8_t* Data() { return m_pData; }
  const uint8_t* Data() const { return m_pData; }
  size_t Length() const { return m_nLength; }
  size_t Capacity() const { return m_nCapacity; }
  bool IsEmpty() const { return m_nLength == 0; }
  bool IsPooled() const;

  // A block of n bytes (a present buffer is resized); null for n = 0 or
  // when no memory is left.
  uint8_t* Allocate(size_t n);
  uint8_t* Resize(size_t n);
  void Free();
  // Capacity of at least n, length 0.
  void Reserve(size_t n);
  // n zeroed four-byte slots.
  int32_t* AllocateInts(size_t n);

  template <class T>
  void AppendValue(T value) {
    static_assert(std::is_trivially_copyable_v<T> &&
                  (sizeof(T) == 1 || sizeof(T) == 2 || sizeof(T) == 4 || sizeof(T) == 8));
    if (m_nCapacity - m_nLength >= sizeof value) {
      std::memcpy(m_pData + m_nLength, &value, sizeof value);
      m_nLength += sizeof value;
    } else {
      AppendBytes(&value, sizeof value);
    }
  }
  void AppendAddress(const void* address) { AppendValue(address); }
  // The text and its terminating zero (one zero for a missing or empty text).
  void AppendText(const char* text);
  // The text's bytes alone (nothing for a missing or empty text).
  void AppendTextBytes(const char* text);
  // n bytes from source, or n zero bytes for a missing source.
  void AppendBytes(const void* source, size_t n);
  void AppendSpaces(size_t n);
  // Opens n bytes at pos (at most the length), copied from source or zeroed.
  void Insert(size_t pos, const void* source, size_t n);
  // The range [pos, pos + oldCount) becomes newCount bytes from source (or zeros).
  void Replace(size_t pos, size_t oldCount, const void* source, size_t newCount);
  // Removes n bytes at pos; kFromEnd removes the last n. Removing all frees.
  static constexpr size_t kFromEnd = size_t(-1);
  void Remove(size_t pos, size_t n);
  void Swap(CHostBuffer& other) noexcept;

  // A four-byte length, then the bytes.
  void Save(CArchive& ar) const;
  void Load(CArchive& ar);
  // The whole file, or its first `limit` bytes (0: all): the byte count, 0
  // for an empty file, -1 when it cannot be read (the buffer is freed).
  int64_t ReadFile(const std::string& path, size_t limit = 0);
  // The buffer, or its first `limit` bytes (0: all), as the file's content;
  // a failed write leaves the file as it was.
  bool WriteFile(const std::string& path, size_t limit = 0) const;

  // The library-wide pool: on from load.
  static void SetPoolMode(bool on);
  static bool PoolMode();
  static size_t PoolBlocksInUse();

 private:
  // Grows the length by n, keeping the bytes; the address of the new bytes.
  uint8_t* Grow(size_t n);

  uint8_t* m_pData = nullptr;
  size_t m_nLength = 0;
  size_t m_nCapacity = 0;
};
