#pragma once
// One Huffman table of a JPEG file: the canonical codes of its counts and
// symbols, kept as a direct table indexed by the code value. Canonical code
// values grow with their length, so one table holds every length.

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
    const SEntry& e = m_entries[code];
    return e.length == length ? e.symbol : -1;
  }

 private:
  struct SEntry {
    uint8_t symbol = 0;
    uint8_t length = 0;  // 0: no code
    uint16_t code = 0;
  };
  std::vector<SEntry> m_entries;
  std::vector<SFast> m_fast;
  int m_shortest = 1;
};
