/*
 * Converts bytes to Base64 text and back through lookup tables built on first use. Encoding packs
 * three bytes into a 24-bit number and reads two character pairs for it. The decoders share
 * DecodeGroups, which gathers a mark for foreign characters while it decodes: Base64Decode drops
 * the mark, Base64DecodeChecked turns it into a refusal, and Base64DecodeWrapped strips blanks
 * before handing on to Base64DecodeChecked. IsValidBase64 tests the characters without decoding.
 * The raw-buffer functions write to memory the caller has sized beforehand.
 */
#include "base/Base64Codec.h"

#include <array>
#include <cstring>

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
// Bit 31 lies above the 24 bits of a group, so the mark survives OR-ing the four table values and
// stays out of the decoded bytes.
constexpr uint32_t kBad = 0x80000000u;

// Two output characters for each 12 bits of input, so a group of 3 bytes takes
// two table reads.
struct PairTable {
  std::array<uint16_t, 4096> pairs{};
  PairTable() {
    for (int i = 0; i < 4096; ++i) {
      const uint8_t hi = uint8_t(kAlphabet[i >> 6]);
      const uint8_t lo = uint8_t(kAlphabet[i & 63]);
      // Stored in memory order: first character at the lower address.
      uint8_t bytes[2] = {hi, lo};
      std::memcpy(&pairs[size_t(i)], bytes, 2);
    }
  }
};

// The value of each character already shifted to its place in the 24-bit
// group; foreign characters carry kBad and decode as 0.
struct DecodeTables {
  std::array<uint32_t, 256> t[4];
  DecodeTables() {
    for (auto& table : t) table.fill(kBad);
    for (uint32_t v = 0; v < 64; ++v) {
      const uint8_t c = uint8_t(kAlphabet[v]);
      t[0][c] = v << 18;
      t[1][c] = v << 12;
      t[2][c] = v << 6;
      t[3][c] = v;
    }
  }
};

const PairTable& Pairs() {
  static const PairTable table;
  return table;
}

const DecodeTables& Decoding() {
  static const DecodeTables tables;
  return tables;
}

}  // namespace

void Base64Encode(const uint8_t* data, size_t count, char* out) {
  const auto& pairs = Pairs().pairs;
  size_t i = 0;
  for (; i + 3 <= count; i += 3, out += 4) {
    const uint32_t v = uint32_t(data[i]) << 16 | uint32_t(data[i + 1]) << 8 | data[i + 2];
    // The bytes of "Man" give v = 0x4D616E: index 0x4D6 splits into 19 and 22, "TW", and index
    // 0x16E into 5 and 46, "Fu".
    const uint16_t a = pairs[v >> 12];
    const uint16_t b = pairs[v & 0xFFF];
    std::memcpy(out, &a, 2);
    std::memcpy(out + 2, &b, 2);
  }
  const size_t rest = count - i;
  if (rest == 1) {
    // The missing bytes count as zero bits. The single byte 0x4D gives the values 19 and 16, so
    // the text is "TQ==".
    const uint32_t v = uint32_t(data[i]) << 16;
    out[0] = kAlphabet[v >> 18];
    out[1] = kAlphabet[(v >> 12) & 63];
    out[2] = '=';
    out[3] = '=';
  } else if (rest == 2) {
    const uint32_t v = uint32_t(data[i]) << 16 | uint32_t(data[i + 1]) << 8;
    out[0] = kAlphabet[v >> 18];
    out[1] = kAlphabet[(v >> 12) & 63];
    out[2] = kAlphabet[(v >> 6) & 63];
    out[3] = '=';
  }
}

std::string Base64Encode(const uint8_t* data, size_t count) {
  std::string text(Base64EncodedSize(count), '\0');
  Base64Encode(data, count, text.data());
  return text;
}

// "TQ==" gives 3 - 2 = 1. The comparison keeps the unsigned subtraction from wrapping: "===="
// would be 3 - 4 and gives 0.
size_t Base64DecodedSize(const char* text, size_t length) {
  size_t padding = 0;
  while (padding < length && text[length - 1 - padding] == '=') ++padding;
  const size_t whole = length / 4 * 3;
  return whole > padding ? whole - padding : 0;
}

namespace {

// Decodes the whole groups into exactly `size` bytes; answers the OR of every
// table value read, whose kBad bit tells whether a foreign character was met.
inline __attribute__((always_inline)) uint32_t DecodeGroups(const uint8_t* in, size_t size, uint8_t* out) {
  const auto& t = Decoding().t;
  uint32_t seen = 0;
  size_t written = 0;
  // Two groups at a time, stored as one 8-byte write of which 6 bytes count.
  for (; written + 8 <= size; in += 8, written += 6) {
    const uint32_t v0 = t[0][in[0]] | t[1][in[1]] | t[2][in[2]] | t[3][in[3]];
    const uint32_t v1 = t[0][in[4]] | t[1][in[5]] | t[2][in[6]] | t[3][in[7]];
    seen |= v0 | v1;
    const uint64_t bigEndian = uint64_t(v0 & 0xFFFFFF) << 40 | uint64_t(v1 & 0xFFFFFF) << 16;
    const uint64_t bytes = __builtin_bswap64(bigEndian);
    // The last two bytes stored are zeros, which the next pass or the loop below overwrites. The
    // loop condition keeps all 8 bytes within size, and at least 2 bytes remain to be written
    // after the step of 6.
    std::memcpy(out + written, &bytes, 8);
  }
  for (; written < size; in += 4) {
    const uint32_t v = t[0][in[0]] | t[1][in[1]] | t[2][in[2]] | t[3][in[3]];
    seen |= v;
    const uint8_t bytes[3] = {uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)};
    // The size limit cuts the last group short when padding has made size something other than a
    // multiple of 3.
    for (size_t k = 0; k < 3 && written < size; ++k) out[written++] = bytes[k];
  }
  return seen;
}

}  // namespace

size_t Base64Decode(const char* text, size_t length, uint8_t* out) {
  const size_t size = Base64DecodedSize(text, length);
  DecodeGroups(reinterpret_cast<const uint8_t*>(text), size, out);
  return size;
}

bool Base64DecodeChecked(std::string_view text, std::vector<uint8_t>& bytes) {
  size_t padding = 0;
  while (padding < text.size() && text[text.size() - 1 - padding] == '=') ++padding;
  // This must come before the size is computed: with whole groups and at most two "=" the
  // subtraction below cannot wrap. Empty text passes and gives empty bytes.
  if (text.size() % 4 != 0 || padding > 2) {
    bytes.clear();
    return false;
  }
  const size_t size = text.size() / 4 * 3 - padding;
  bytes.resize(size);
  const auto* in = reinterpret_cast<const uint8_t*>(text.data());
  // The padded last group is checked without its "=" characters.
  const size_t whole = padding ? size - (3 - padding) : size;
  // whole is a multiple of 3, so exactly the groups before the padded one are read. "TWFuTQ==" has
  // size 4 and whole 3.
  uint32_t seen = DecodeGroups(in, whole, bytes.data());
  if (padding) {
    const size_t last = text.size() - 4;
    const auto& t = Decoding().t;
    // The "=" positions are left out because the tables mark "=" as foreign, which would refuse
    // every padded text.
    const uint32_t v = t[0][in[last]] | t[1][in[last + 1]] | (padding == 1 ? t[2][in[last + 2]] : 0);
    seen |= v;
    bytes[whole] = uint8_t(v >> 16);
    if (padding == 1) bytes[whole + 1] = uint8_t(v >> 8);
  }
  if (seen & kBad) {
    bytes.clear();
    return false;
  }
  return true;
}

bool Base64DecodeWrapped(std::string_view text, std::vector<uint8_t>& bytes) {
  constexpr std::string_view kBlanks = "\r\n\t ";
  if (text.find_first_of(kBlanks) == std::string_view::npos) return Base64DecodeChecked(text, bytes);
  // Blanks go before any check, so the length and the "=" count are taken from the packed text,
  // even where a line break splits the padding.
  std::string packed;
  packed.reserve(text.size());
  for (const char c : text) {
    if (kBlanks.find(c) == std::string_view::npos) packed.push_back(c);
  }
  return Base64DecodeChecked(packed, bytes);
}

bool IsValidBase64(std::string_view text) {
  if (text.size() % 4 != 0) return false;
  size_t end = text.size();
  size_t padding = 0;
  // A third "=" stays inside the range tested below and fails there as a foreign character.
  while (padding < 2 && end > 0 && text[end - 1] == '=') {
    --end;
    ++padding;
  }
  const auto& t = Decoding().t[3];
  uint32_t bad = 0;
  for (size_t i = 0; i < end; ++i) bad |= t[uint8_t(text[i])];
  return (bad & kBad) == 0;
}
