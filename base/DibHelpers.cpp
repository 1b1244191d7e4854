/*
 * Packs a CDib into a device-independent bitmap block, wraps such a block as a BMP file image, and
 * writes that to disk. SaveBitmapFile runs the whole chain: DibFromBitmap packs, DibFileBytes
 * checks the block and adds the file header, WriteDibFile stores the result. An empty vector is
 * the failure value handed down the chain, so a bitmap that cannot be packed ends as 0 with
 * nothing written. Fields are read and written byte by byte, low byte first, so neither alignment
 * nor the host's byte order matters.
 */
#include "base/DibHelpers.h"

#include <algorithm>
#include <cstdlib>
#include <unordered_map>

#include "platform/File.h"

namespace {

constexpr uint32_t kInfoHeaderSize = 40;
constexpr uint32_t kCoreHeaderSize = 12;
constexpr size_t kFileHeaderSize = 14;

uint16_t U16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }
// Each byte is widened before its shift; a top byte of 0x80 or more shifted by 24 as a plain int
// would not fit.
uint32_t U32(const uint8_t* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
void Put16(std::vector<uint8_t>& v, uint32_t x) {
  v.push_back(uint8_t(x));
  v.push_back(uint8_t(x >> 8));
}
void Put32(std::vector<uint8_t>& v, uint32_t x) {
  Put16(v, x & 0xffff);
  Put16(v, x >> 16);
}
void Store32(uint8_t* p, uint32_t x) {
  for (int i = 0; i < 4; ++i) p[i] = uint8_t(x >> (8 * i));
}

// 0 for bytes that are no bitmap header. Later information headers (V4, V5)
// begin with the 40-byte one and read the same.
uint32_t HeaderSize(std::span<const uint8_t> header) {
  // The size field itself takes four bytes, which must be there before it can be read.
  if (header.size() < 4) return 0;
  const uint32_t size = U32(header.data());
  if (size == kCoreHeaderSize && header.size() >= kCoreHeaderSize) return size;
  // DibNumColors reads up to offset 35 without a check of its own, so the 40 bytes must be
  // present, not just claimed.
  if (size >= kInfoHeaderSize && header.size() >= kInfoHeaderSize) return size;
  return 0;
}

// Rows are padded to whole 32-bit words: 10 pixels of 24 bits are 240 bits, (240 + 31) / 32 is 8
// words, so 32 bytes. The 64-bit type keeps width * bits from wrapping for large widths.
uint64_t RowBytes(uint64_t width, unsigned bits) { return (width * bits + 31) / 32 * 4; }

// What a palette-less bitmap gets, as a display's default palette gives it:
// black and white, the 16 standard colours, or the 20 static colours at both
// ends of 256 entries.
std::vector<RGBQUAD> DefaultPalette(int bits) {
  // The colours are listed red first, but RGBQUAD stores blue first.
  auto q = [](int r, int g, int b) { return RGBQUAD{BYTE(b), BYTE(g), BYTE(r), 0}; };
  if (bits == 1) return {q(0, 0, 0), q(255, 255, 255)};
  const std::vector<RGBQUAD> low = {q(0, 0, 0),       q(128, 0, 0),     q(0, 128, 0),     q(128, 128, 0),
                                    q(0, 0, 128),     q(128, 0, 128),   q(0, 128, 128),   q(192, 192, 192)};
  if (bits == 4) {
    std::vector<RGBQUAD> p = low;
    for (const RGBQUAD& c : {q(128, 128, 128), q(255, 0, 0), q(0, 255, 0), q(255, 255, 0), q(0, 0, 255),
                             q(255, 0, 255), q(0, 255, 255), q(255, 255, 255)})
      p.push_back(c);
    return p;
  }
  // Entries 10 to 245 stay black; the ten high colours fill 246 to 255. Black pixels still get
  // index 0, as the search stops at the first exact match.
  std::vector<RGBQUAD> p(256);
  std::copy(low.begin(), low.end(), p.begin());
  p[8] = q(192, 220, 192);
  p[9] = q(166, 202, 240);
  const RGBQUAD high[] = {q(255, 251, 240), q(160, 160, 164), q(128, 128, 128), q(255, 0, 0), q(0, 255, 0),
                          q(255, 255, 0),   q(0, 0, 255),     q(255, 0, 255),   q(0, 255, 255), q(255, 255, 255)};
  std::copy(std::begin(high), std::end(high), p.begin() + 246);
  return p;
}

// Palette indexes of the pixels, bottom row first: an exact colour takes its
// first entry, any other the nearest.
class CIndexer {
 public:
  // Keeps a reference, so the palette must outlive the indexer and stay unchanged, or the cached
  // answers no longer match it.
  explicit CIndexer(const std::vector<RGBQUAD>& palette) : m_palette(palette) {}
  uint8_t operator()(uint32_t argb) {
    // The top byte is dropped, so pixels that differ only there share one cache entry.
    const uint32_t rgb = argb & 0xffffff;
    if (const auto it = m_cache.find(rgb); it != m_cache.end()) return it->second;
    const int r = (rgb >> 16) & 0xff, g = (rgb >> 8) & 0xff, b = rgb & 0xff;
    uint8_t best = 0;
    long bestDistance = -1;
    for (size_t k = 0; k < m_palette.size(); ++k) {
      const long dr = r - m_palette[k].rgbRed, dg = g - m_palette[k].rgbGreen, db = b - m_palette[k].rgbBlue;
      const long d = dr * dr + dg * dg + db * db;
      // The strict comparison lets the lowest index win among equally near entries. A negative
      // bestDistance means that nothing has been compared yet.
      if (bestDistance < 0 || d < bestDistance) {
        bestDistance = d;
        best = uint8_t(k);
        if (d == 0) break;
      }
    }
    m_cache.emplace(rgb, best);
    return best;
  }

 private:
  const std::vector<RGBQUAD>& m_palette;
  std::unordered_map<uint32_t, uint8_t> m_cache;
};

// The row must be zeroed beforehand, since the 1 and 4 bit cases only OR their bits in. The
// indexer is used up to 8 bits; deeper pixels are stored directly.
void PackRow(const uint32_t* px, int width, int bits, CIndexer* indexer, uint8_t* out) {
  for (int x = 0; x < width; ++x) {
    const uint32_t p = px[x];
    switch (bits) {
      // The leftmost pixel takes the highest bit: pixel 10 lands in byte 1, bit 5.
      case 1: out[x / 8] |= uint8_t(((*indexer)(p) & 1) << (7 - x % 8)); break;
      case 4: out[x / 2] |= uint8_t(((*indexer)(p) & 0xf) << (x % 2 ? 0 : 4)); break;
      case 8: out[x] = (*indexer)(p); break;
      case 24:
        out[3 * x] = uint8_t(p);
        out[3 * x + 1] = uint8_t(p >> 8);
        out[3 * x + 2] = uint8_t(p >> 16);
        break;
      case 32: Store32(out + 4 * x, p); break;
    }
  }
}

// Runs of equal indexes in encoded mode, one end-of-line mark between rows
// and the end-of-bitmap mark at the end: plain, and read by every decoder.
void AppendRleRow(const std::vector<uint8_t>& indexes, int bits, std::vector<uint8_t>& out) {
  size_t x = 0;
  while (x < indexes.size()) {
    // A run starts at 1, so the count byte is never 0, which would introduce an escape code, and
    // it stops at 255 to fit the byte. The 8-bit row 5 5 5 7 becomes 3 5 1 7.
    size_t run = 1;
    while (x + run < indexes.size() && run < 255 && indexes[x + run] == indexes[x]) ++run;
    out.push_back(uint8_t(run));
    // In 4-bit runs the two halves of the byte alternate, so a single colour needs its index in
    // both: 10 becomes 0xAA.
    out.push_back(bits == 8 ? indexes[x] : uint8_t(indexes[x] << 4 | indexes[x]));
    x += run;
  }
}

}  // namespace

uint32_t DibNumColors(std::span<const uint8_t> header) {
  const uint32_t size = HeaderSize(header);
  if (size == 0) return 0;
  unsigned bits;
  if (size == kCoreHeaderSize) {
    bits = U16(header.data() + 10);
  } else {
    // The count is returned exactly as the header states it, however large, so a caller must hold
    // it against the real data size.
    if (const uint32_t used = U32(header.data() + 32)) return used;
    bits = U16(header.data() + 14);
  }
  switch (bits) {
    case 1: return 2;
    case 4: return 16;
    case 8: return 256;
    default: return 0;
  }
}

uint64_t DibPaletteSize(std::span<const uint8_t> header) {
  // Widened before the multiplication, because a stated count times 4 can exceed 32 bits.
  return uint64_t(DibNumColors(header)) * (HeaderSize(header) == kCoreHeaderSize ? 3 : 4);
}

std::vector<uint8_t> DibFromBitmap(const CDib& bitmap, uint32_t compression, const std::vector<RGBQUAD>* palette) {
  const int bits = bitmap.BitCount();
  if (bitmap.IsEmpty()) return {};
  const bool fits = compression == kDibRgb || (compression == kDibRle8 && bits == 8) ||
                    (compression == kDibRle4 && bits == 4);
  if (!fits) return {};

  std::vector<RGBQUAD> colors;
  if (bits <= 8) {
    colors = palette ? *palette : !bitmap.Palette().empty() ? bitmap.Palette() : DefaultPalette(bits);
    // Extra entries are cut and lacking ones filled with black, so that each index fits the depth
    // and the palette has the full length that a used-colour count of 0 implies.
    colors.resize(size_t(1) << bits);
  }
  const int width = bitmap.Width(), height = bitmap.Height();
  const uint64_t stride = RowBytes(uint64_t(width), unsigned(bits));
  CIndexer indexer(colors);

  std::vector<uint8_t> image;
  if (compression == kDibRgb) {
    // PackRow needs the zeros, and they also serve as the padding at the row ends.
    image.assign(stride * uint64_t(height), 0);
    for (int row = 0; row < height; ++row)
      PackRow(bitmap.Pixels() + size_t(height - 1 - row) * width, width, bits, &indexer,
              image.data() + stride * uint64_t(row));
  } else {
    std::vector<uint8_t> indexes(static_cast<size_t>(width));
    for (int row = 0; row < height; ++row) {
      const uint32_t* px = bitmap.Pixels() + size_t(height - 1 - row) * width;
      for (int x = 0; x < width; ++x) indexes[size_t(x)] = indexer(px[x]);
      AppendRleRow(indexes, bits, image);
      // The pair 0 0 ends a row and 0 1 ends the bitmap; the last row gets only the latter.
      image.push_back(0);
      image.push_back(row + 1 < height ? 0 : 1);
    }
  }
  // A BMP file states its total size in 32 bits. With 256 colours the headers and palette take 14
  // + 40 + 1024 = 1078 bytes, leaving 4294966217 for the image.
  if (image.size() > 0xFFFFFFFFu - kFileHeaderSize - kInfoHeaderSize - colors.size() * 4) return {};

  std::vector<uint8_t> packed;
  packed.reserve(kInfoHeaderSize + colors.size() * 4 + image.size());
  Put32(packed, kInfoHeaderSize);
  Put32(packed, uint32_t(width));
  // A positive height declares the rows to be bottom first, as they were laid out above.
  Put32(packed, uint32_t(height));
  Put16(packed, 1);
  Put16(packed, uint32_t(bits));
  Put32(packed, compression);
  // DibFileBytes depends on this for run-length data, whose size does not follow from the
  // dimensions.
  Put32(packed, uint32_t(image.size()));
  Put32(packed, 0);  // resolution
  Put32(packed, 0);
  Put32(packed, 0);  // every entry of the palette is used
  Put32(packed, 0);
  for (const RGBQUAD& c : colors) {
    packed.push_back(c.rgbBlue);
    packed.push_back(c.rgbGreen);
    packed.push_back(c.rgbRed);
    packed.push_back(c.rgbReserved);
  }
  packed.insert(packed.end(), image.begin(), image.end());
  return packed;
}

std::vector<uint8_t> DibFileBytes(std::span<const uint8_t> packed) {
  if (packed.size() < kInfoHeaderSize || U32(packed.data()) != kInfoHeaderSize) return {};
  const uint8_t* h = packed.data();
  const int32_t width = int32_t(U32(h + 4));
  // Signed, because a negative height marks a bitmap stored top row first; only its magnitude
  // counts for the size.
  const int32_t height = int32_t(U32(h + 8));
  const unsigned bits = U16(h + 14);
  const uint32_t compression = U32(h + 16);
  // Bit-field bitmaps keep their three colour masks where the palette begins.
  const uint64_t paletteBytes = DibPaletteSize(packed) + (compression == kDibBitFields ? 12 : 0);
  uint64_t imageBytes;
  if (compression == kDibRle8 || compression == kDibRle4) {
    imageBytes = U32(h + 20);
  } else {
    // For uncompressed bits the size is worked out from the dimensions and the header's own size
    // field is ignored, as it may be 0.
    const bool knownDepth = bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
    if (width < 0 || !knownDepth) return {};
    imageBytes = RowBytes(uint64_t(width), bits) * uint64_t(std::llabs(height));
  }
  const uint64_t bitsOffset = kFileHeaderSize + kInfoHeaderSize + paletteBytes;
  // Bits the header claims but the block lacks would be read past its end.
  if (kInfoHeaderSize + paletteBytes + imageBytes > packed.size()) return {};
  if (bitsOffset + imageBytes > 0xFFFFFFFFu) return {};

  std::vector<uint8_t> out;
  out.reserve(size_t(bitsOffset + imageBytes));
  out.push_back('B');
  out.push_back('M');
  Put32(out, uint32_t(bitsOffset + imageBytes));
  Put16(out, 0);
  Put16(out, 0);
  Put32(out, uint32_t(bitsOffset));
  // Bytes of the block beyond the computed image are left out of the file.
  out.insert(out.end(), packed.begin(), packed.begin() + size_t(kInfoHeaderSize + paletteBytes + imageBytes));
  // Offset 14 + 20 is the image size field of the copied header, overwritten here with the size
  // actually used.
  Store32(out.data() + kFileHeaderSize + 20, uint32_t(imageBytes));
  return out;
}

int WriteDibFile(std::span<const uint8_t> packed, const std::string& path) {
  const std::vector<uint8_t> bytes = DibFileBytes(packed);
  if (bytes.empty()) return 0;
  WriteFileAtomically(path, bytes);
  return 1;
}

int SaveBitmapFile(const CDib& bitmap, const std::string& path) {
  // When packing fails, the empty block is shorter than a header, so DibFileBytes rejects it and
  // the result is 0.
  return WriteDibFile(DibFromBitmap(bitmap, kDibRgb, nullptr), path);
}
