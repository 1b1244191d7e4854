/*
 * Turns counts and symbols into canonical codes in one pass, filling the range of each length and,
 * for short codes, the fast table. A second pass then folds the value bits into the fast entries,
 * so it depends on the codes placed by the first.
 */
#include "platform/JpegHuffman.h"

#include <algorithm>

CJpegHuffman::CJpegHuffman() : m_fast(size_t(1) << kFastBits) {}

int CJpegHuffman::Build(std::span<const uint8_t, kMaxCodeLength> counts, std::span<const uint8_t> symbols) {
  std::fill(m_fast.begin(), m_fast.end(), SFast{});
  m_lengths = {};
  m_symbols.assign(symbols.begin(), symbols.end());
  m_shortest = kMaxCodeLength;
  uint32_t code = 0;
  size_t next = 0;
  int assigned = 0;
  for (int length = 1; length <= kMaxCodeLength; ++length) {
    SLength& codes = m_lengths[size_t(length)];
    codes.first = code;
    codes.symbolsFrom = uint32_t(next);
    for (int i = 0; i < counts[length - 1] && next < symbols.size(); ++i, ++next, ++code) {
      // A code too wide for its length still uses up its symbol, so later symbols keep their
      // places.
      if (code >= (1u << length)) continue;
      ++codes.count;
      if (length <= kFastBits) {
        // A short code owns every 9-bit pattern that begins with it: code 2 of length 2 fills
        // entries 256 to 383.
        const uint32_t first = code << (kFastBits - length), count = 1u << (kFastBits - length);
        for (uint32_t bits = first; bits < first + count; ++bits) {
          SFast& fast = m_fast[bits];
          fast.symbol = symbols[next];
          fast.codeLength = uint8_t(length);
        }
      }
      m_shortest = std::min(m_shortest, length);
      ++assigned;
    }
    code <<= 1;
  }
  for (uint32_t bits = 0; bits < m_fast.size(); ++bits) {
    SFast& fast = m_fast[bits];
    const int size = fast.symbol & 0x0F;
    if (fast.codeLength == 0 || fast.codeLength + size > kFastBits) continue;
    fast.length = uint8_t(fast.codeLength + size);
    fast.run = fast.symbol == 0 ? uint8_t(kEndOfBlockRun) : uint8_t(fast.symbol >> 4);
    if (size == 0) continue;
    int value = int(bits >> (kFastBits - fast.length)) & ((1 << size) - 1);
    // A leading 0 bit marks a negative value: size 2 with bits 01 gives 1 - 3 = -2.
    if (value < (1 << (size - 1))) value -= (1 << size) - 1;
    fast.value = int16_t(value);
  }
  return assigned;
}
