#pragma once
// One Huffman table of a JPEG file: the canonical codes of its counts and
// symbols. Short codes are found from a look-up of their first bits; a
// longer one by its length's range of values, small enough to stay in the
// nearest cache where a table of every 16-bit value would not.

#include <array>
#include <cstdint>
#include <span>
#include <vector>

class CJpegHuffman {
 public:
  static constexpr int kMaxCodeLength = 16;
  // A symbol of no value bits whose zeros reach past the block: the end of
  // block, as a run.
  static constexpr int kEndOfBlockRun = 64;

  CJpegHuffman();
  // Assigns the codes of the 16 counts to the symbols in order; a code that
  // does not fit its length is not assigned. Answers how many were.
  int Build(std::span<const uint8_t, kMaxCodeLength> counts, std::span<const uint8_t> symbols);
  int ShortestLength() const { return m_shortest; }
  // Codes of up to kFastBits bits, found from that many bits at once. The
  // codes are a prefix code, so this finds what the lookup by length finds.
  static constexpr int kFastBits = 9;
  struct SFast {
    // The value bits after the code, extended to their sign, when code and
    // value bits fit together: length is then their sum, else 0.
    int16_t value = 0;
    uint8_t length = 0;
    // The zeros before the coefficient when the symbol is read as an AC
    // run and size (kEndOfBlockRun for the end of block).
    uint8_t run = 0;
    uint8_t symbol = 0;
    uint8_t codeLength = 0;  // 0: a longer code
  };
  const SFast& LookupFast(uint32_t bits) const { return m_fast[bits]; }
  // The symbol of a code of that length and value, or -1.
  int Lookup(int length, uint32_t code) const {
    const SLength& codes = m_lengths[size_t(length)];
    const uint32_t index = code - codes.first;
    return index < codes.count ? m_symbols[codes.symbolsFrom + index] : -1;
  }

 private:
  // The codes of one length are consecutive values from the first on; the
  // values of longer codes are larger still, so no two codes share a value.
  struct SLength {
    uint32_t first = 0;
    uint32_t count = 0;
    uint32_t symbolsFrom = 0;
  };
  std::array<SLength, kMaxCodeLength + 1> m_lengths{};
  std::vector<uint8_t> m_symbols;
  std::vector<SFast> m_fast;
  int m_shortest = 1;
};
