/*
 * Finds where the pixels of a packed bitmap begin and puts a BMP file header in front of it.
 * PackedDibInfoSize measures header, masks and colour table, BmpFileOfPackedDib splits the data
 * there, and BmpFileFromParts joins the two blocks behind the 14-byte file header. A measured size
 * of 0 means refused data and yields an empty result.
 */
#include "platform/PackedDib_p.h"
#include "platform/PackedDib.h"

#include "platform/MetaBytes_p.h"

namespace {

constexpr uint32_t kCoreHeaderSize = 12;
constexpr uint32_t kInfoHeaderSize = 40;
constexpr uint32_t kBitfields = 3;
constexpr uint32_t kBitfieldMasksSize = 12;
constexpr size_t kFileHeaderSize = 14;
constexpr uint32_t kMaxColours = 256;

}  // namespace

size_t PackedDibInfoSize(std::span<const uint8_t> dib) {
  CMetaReader r(dib);
  const uint32_t headerSize = r.U32();
  if (r.Short() || (headerSize != kCoreHeaderSize && headerSize < kInfoHeaderSize) || headerSize > dib.size()) return 0;
  uint64_t colours = 0, entry = 4, extra = 0;
  if (headerSize == kCoreHeaderSize) {
    r.Seek(10);
    const uint16_t bits = r.U16();
    colours = bits <= 8 ? 1u << bits : 0;
    entry = 3;
  } else {
    r.Seek(14);
    const uint16_t bits = r.U16();
    const uint32_t compression = r.U32();
    r.Seek(32);
    const uint32_t used = r.U32();
    colours = used != 0 ? used : bits <= 8 ? 1u << bits : 0;
    if (colours > kMaxColours) return 0;
    // Only the 40-byte header has its masks behind it; longer ones hold them inside.
    if (compression == kBitfields && headerSize == kInfoHeaderSize) extra = kBitfieldMasksSize;
  }
  // 8-bit pixels with a 40-byte header and no stated colour count give 40 + 256 * 4 = 1064.
  const uint64_t size = headerSize + extra + colours * entry;
  return r.Short() || size > dib.size() ? 0 : size_t(size);
}

std::vector<uint8_t> BmpFileFromParts(std::span<const uint8_t> info, std::span<const uint8_t> bits) {
  CMetaWriter w;
  const uint32_t offBits = uint32_t(kFileHeaderSize + info.size());
  w.U8('B');
  w.U8('M');
  w.U32(uint32_t(offBits + bits.size()));
  w.U32(0);
  w.U32(offBits);
  w.Append(info);
  w.Append(bits);
  return std::move(w.Bytes());
}

std::vector<uint8_t> BmpFileOfPackedDib(std::span<const uint8_t> dib) {
  const size_t info = PackedDibInfoSize(dib);
  if (info == 0) return {};
  return BmpFileFromParts(dib.first(info), dib.subspan(info));
}
