#pragma once
// Little-endian fields read in turn from bytes of outside data: every read
// checks what is left and fails, taking nothing, when the data ends first.

#include <cstdint>
#include <cstring>
#include <span>

class CByteReader {
 public:
  explicit CByteReader(std::span<const uint8_t> bytes) : m_bytes(bytes) {}
  bool U32(uint32_t& value) {
    if (m_bytes.size() - m_pos < 4) return false;
    std::memcpy(&value, m_bytes.data() + m_pos, 4);
    m_pos += 4;
    return true;
  }
  bool Skip(size_t count) {
    if (m_bytes.size() - m_pos < count) return false;
    m_pos += count;
    return true;
  }
  bool Take(size_t count, std::span<const uint8_t>& out) {
    if (m_bytes.size() - m_pos < count) return false;
    out = m_bytes.subspan(m_pos, count);
    m_pos += count;
    return true;
  }

 private:
  std::span<const uint8_t> m_bytes;
  size_t m_pos = 0;
};
