#pragma once
// A stack of raw blocks in one fixed block of memory. A string is kept as
// its bytes, its terminating zero and a 4-byte length trailer, so that it
// can be popped without knowing its length beforehand.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CByteStack {
 public:
  static constexpr int kFull = -1;
  static constexpr int kEmpty = -2;
  static constexpr int kNoMemory = -3;

  // False when the memory cannot be had.
  bool Init(size_t size);
  void Free();

  // 0, or kFull when the bytes do not fit above the top.
  int Push(const void* bytes, size_t length);
  // 0, or kEmpty when fewer bytes than asked lie above the base.
  int Pop(void* bytes, size_t length);
  int PushString(const std::string& text);
  int PopString(std::string& text);
  // Pops one length-trailed block.
  int PopBlock(std::vector<uint8_t>& bytes);

  size_t GetSize() const { return m_nSize; }
  size_t GetUsed() const { return m_nTop; }

 private:
  int PopTrailer(uint32_t& length);

  std::unique_ptr<uint8_t[]> m_base;
  size_t m_nSize = 0;
  size_t m_nTop = 0;
};
