/*
 * Packs bytes into odd, non-zero characters below 128 and unpacks them again. Encode and Decode
 * keep no state but share one group layout, so changing either means changing both.
 */
#include "base/TextCoder.h"

#include <new>

namespace {

// The low bit is always set, so no character is zero and the terminator stays unique; 63 becomes
// 127.
char Pack(unsigned value) { return char(value * 2 + 1); }
unsigned Unpack(char c) { return (static_cast<unsigned char>(c) >> 1) & 63; }

}  // namespace

uint8_t CTextCoder::BitMask(int a, int b) {
  unsigned mask = 0;
  for (int bit = a; bit <= b; ++bit)
    if (bit >= 0 && bit < 8) mask |= 0x80u >> bit;
  return uint8_t(mask);
}

// Each byte gives its top 6 bits as one character; after each group of three
// bytes one more character holds their low 2 bits, the first byte highest.
int CTextCoder::Encode(const uint8_t* data, size_t count, std::unique_ptr<char[]>& text, size_t& length) {
  const size_t rest = count % 3;
  length = count / 3 * 4 + rest + (rest ? 1 : 0);
  text.reset(new (std::nothrow) char[length + 1]);
  if (!text) return 0;
  size_t o = 0;
  for (size_t i = 0; i < count; i += 3) {
    const size_t n = count - i < 3 ? count - i : 3;
    unsigned low = 0;
    // Runs three times even for a short group: zero bits stand in for missing bytes, keeping the
    // low bits where Decode expects them.
    for (size_t k = 0; k < 3; ++k) {
      const unsigned b = k < n ? data[i + k] : 0;
      if (k < n) text[o++] = Pack(b >> 2);
      low = low * 4 + (b & 3);
    }
    text[o++] = Pack(low);
  }
  text[o] = '\0';
  return 1;
}

int CTextCoder::Decode(const char* text, size_t length, std::unique_ptr<uint8_t[]>& data, size_t& count) {
  const size_t rest = length % 4;
  // Six characters give 3 + 1 = 4 bytes; a lone leftover character holds no byte and is dropped.
  count = length / 4 * 3 + (rest > 1 ? rest - 1 : 0);
  data.reset(new (std::nothrow) uint8_t[count + 1]());
  if (!data) return 0;
  size_t o = 0;
  for (size_t i = 0; i < length; i += 4) {
    const size_t n = length - i < 4 ? length - i - 1 : 3;  // bytes in this group
    if (length - i < 2) break;
    const unsigned low = Unpack(text[i + n]);
    for (size_t k = 0; k < n; ++k) data[o++] = uint8_t(Unpack(text[i + k]) << 2 | ((low >> (2 * (2 - k))) & 3));
  }
  return 1;
}
