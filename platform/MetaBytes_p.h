#pragma once
// Little-endian reading and writing for the metafile files. A reader never
// reads past its block: a short block answers zeros and marks itself short, so
// record code reads its fields first and checks once.

#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "platform/Types.h"

class CMetaReader {
 public:
  explicit CMetaReader(std::span<const uint8_t> block) : m_data(block) {}
  size_t Remaining() const { return m_pos <= m_data.size() ? m_data.size() - m_pos : 0; }
  size_t Position() const { return m_pos; }
  bool Short() const { return m_short; }
  void Skip(size_t n) { Take(n); }
  void Seek(size_t pos) {
    if (pos > m_data.size()) m_short = true;
    m_pos = pos > m_data.size() ? m_data.size() : pos;
  }
  uint8_t U8() { const uint8_t* p = Take(1); return p ? p[0] : 0; }
  uint16_t U16() { const uint8_t* p = Take(2); return p ? uint16_t(p[0] | p[1] << 8) : 0; }
  int16_t I16() { return int16_t(U16()); }
  uint32_t U32() {
    const uint8_t* p = Take(4);
    return p ? uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24 : 0;
  }
  int32_t I32() { return int32_t(U32()); }
  float F32() {
    uint32_t bits = U32();
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
  }
  // Four 32-bit values: left, top, right, bottom.
  CRect RectL() {
    CRect rc;
    rc.left = I32();
    rc.top = I32();
    rc.right = I32();
    rc.bottom = I32();
    return rc;
  }
  // The next n bytes, or an empty block (and short) when fewer remain.
  std::span<const uint8_t> Bytes(size_t n) {
    const uint8_t* p = Take(n);
    return p ? std::span<const uint8_t>(p, n) : std::span<const uint8_t>();
  }
  std::span<const uint8_t> Whole() const { return m_data; }

 private:
  const uint8_t* Take(size_t n) {
    if (n > Remaining()) {
      m_short = true;
      m_pos = m_data.size();
      return nullptr;
    }
    const uint8_t* p = m_data.data() + m_pos;
    m_pos += n;
    return p;
  }
  std::span<const uint8_t> m_data;
  size_t m_pos = 0;
  bool m_short = false;
};

class CMetaWriter {
 public:
  std::vector<uint8_t>& Bytes() { return m_out; }
  size_t Size() const { return m_out.size(); }
  void U8(uint8_t v) { m_out.push_back(v); }
  void U16(uint16_t v) { m_out.push_back(uint8_t(v)); m_out.push_back(uint8_t(v >> 8)); }
  void U32(uint32_t v) { U16(uint16_t(v)); U16(uint16_t(v >> 16)); }
  void I32(int32_t v) { U32(uint32_t(v)); }
  void Append(std::span<const uint8_t> b) { m_out.insert(m_out.end(), b.begin(), b.end()); }
  void Zeros(size_t n) { m_out.insert(m_out.end(), n, 0); }
  void PadTo4() { while (m_out.size() % 4) m_out.push_back(0); }
  void Put32At(size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) m_out[at + i] = uint8_t(v >> (8 * i));
  }

 private:
  std::vector<uint8_t> m_out;
};
