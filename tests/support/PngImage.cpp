/*
 * Writes and reads the PNG images the screenshot tests use. EncodePng packs unfiltered RGB rows
 * into one IDAT chunk. DecodePng walks the chunks, gathers the compressed data, unpacks it to the
 * size the header implies, and has Unfilter restore the rows before it copies pixels. Both sides
 * rely on the same raw layout: each row is one filter byte followed by its pixel bytes.
 */
#include "tests/support/PngImage.h"

#include <zlib.h>

#include <array>
#include <cstdlib>
#include <cstring>

namespace {

constexpr std::array<uint8_t, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr uint8_t kColourRgb = 2;
constexpr uint8_t kColourRgba = 6;
enum Filter : uint8_t { kNone = 0, kSub = 1, kUp = 2, kAverage = 3, kPaeth = 4 };
// Far beyond any screenshot; keeps a lying header from asking for gigabytes.
constexpr uint32_t kMaxSide = 16384;

// PNG stores its numbers with the most significant byte first, whatever the machine's own order.
void PutU32(std::vector<uint8_t>& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(uint8_t(v >> shift));
}

uint32_t GetU32(const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }

void PutChunk(std::vector<uint8_t>& out, const char type[4], const std::vector<uint8_t>& data) {
  PutU32(out, uint32_t(data.size()));
  const size_t typeAt = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  // The checksum covers the type and the data but not the length, hence the start at typeAt.
  PutU32(out, uint32_t(crc32(0, out.data() + typeAt, uInt(out.size() - typeAt))));
}

// Picks whichever of left (a), above (b) and upper left (c) lies nearest to a + b - c. For 10, 20
// and 12 the estimate is 18, the distances are 8, 2 and 6, and the result is 20. Ties go to a,
// then b; another order would decode wrongly.
uint8_t Paeth(int a, int b, int c) {
  const int p = a + b - c;
  const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  if (pa <= pb && pa <= pc) return uint8_t(a);
  return uint8_t(pb <= pc ? b : c);
}

// Works in place from the top left, because each filter refers to neighbours that are already
// restored. The buffer must hold height rows of stride + 1 bytes.
bool Unfilter(std::vector<uint8_t>& raw, uint32_t width, uint32_t height, int bpp, std::string* error) {
  const size_t stride = size_t(width) * bpp;
  for (uint32_t y = 0; y < height; ++y) {
    uint8_t* row = raw.data() + y * (stride + 1);
    const uint8_t filter = row[0];
    uint8_t* cur = row + 1;
    const uint8_t* prev = y > 0 ? cur - (stride + 1) : nullptr;
    for (size_t i = 0; i < stride; ++i) {
      // The left neighbour is the same channel one pixel back, so bpp bytes away. Neighbours
      // outside the image count as 0.
      const int a = i >= size_t(bpp) ? cur[i - bpp] : 0;
      const int b = prev != nullptr ? prev[i] : 0;
      const int c = prev != nullptr && i >= size_t(bpp) ? prev[i - bpp] : 0;
      switch (filter) {
        case kNone: break;
        case kSub: cur[i] = uint8_t(cur[i] + a); break;
        case kUp: cur[i] = uint8_t(cur[i] + b); break;
        // The sum is taken as int and so keeps its ninth bit: 250 and 10 average to 130.
        case kAverage: cur[i] = uint8_t(cur[i] + (a + b) / 2); break;
        case kPaeth: cur[i] = uint8_t(cur[i] + Paeth(a, b, c)); break;
        default: *error = "unknown row filter " + std::to_string(filter); return false;
      }
    }
  }
  return true;
}

}  // namespace

std::vector<uint8_t> EncodePng(const CDib& image) {
  const uint32_t width = uint32_t(image.Width()), height = uint32_t(image.Height());
  std::vector<uint8_t> raw;
  raw.reserve(size_t(height) * (width * 3 + 1));
  for (uint32_t y = 0; y < height; ++y) {
    raw.push_back(kNone);
    for (uint32_t x = 0; x < width; ++x) {
      const COLORREF c = image.GetPixel(int(x), int(y));
      raw.push_back(GetRValue(c));
      raw.push_back(GetGValue(c));
      raw.push_back(GetBValue(c));
    }
  }
  // compressBound gives the worst case; compress2 then sets packedSize to the real length and the
  // buffer is cut to it.
  uLongf packedSize = compressBound(uLong(raw.size()));
  std::vector<uint8_t> packed(packedSize);
  compress2(packed.data(), &packedSize, raw.data(), uLong(raw.size()), Z_BEST_COMPRESSION);
  packed.resize(packedSize);

  std::vector<uint8_t> out(kSignature.begin(), kSignature.end());
  std::vector<uint8_t> header;
  PutU32(header, width);
  PutU32(header, height);
  // Bit depth 8, the colour type, then compression, filter method and interlace, all 0.
  header.insert(header.end(), {8, kColourRgb, 0, 0, 0});
  PutChunk(out, "IHDR", header);
  PutChunk(out, "IDAT", packed);
  PutChunk(out, "IEND", {});
  return out;
}

bool DecodePng(const std::vector<uint8_t>& bytes, CDib* image, std::string* error) {
  if (bytes.size() < kSignature.size() || std::memcmp(bytes.data(), kSignature.data(), kSignature.size()) != 0) {
    *error = "not a PNG file";
    return false;
  }
  uint32_t width = 0, height = 0;
  int bpp = 0;
  std::vector<uint8_t> packed;
  bool ended = false;
  for (size_t at = kSignature.size(); !ended;) {
    // A chunk takes at least 12 bytes: length, type and checksum at 4 each. The next test bounds
    // the length by what remains, so the position never passes the end and the subtraction cannot
    // wrap.
    if (bytes.size() - at < 12) {
      *error = "truncated chunk";
      return false;
    }
    const uint32_t length = GetU32(&bytes[at]);
    if (length > bytes.size() - at - 12) {
      *error = "truncated chunk";
      return false;
    }
    const uint8_t* type = &bytes[at + 4];
    const uint8_t* data = type + 4;
    if (GetU32(data + length) != uint32_t(crc32(0, type, uInt(length + 4)))) {
      *error = "chunk checksum wrong";
      return false;
    }
    if (std::memcmp(type, "IHDR", 4) == 0) {
      if (length != 13) {
        *error = "bad header";
        return false;
      }
      width = GetU32(data);
      height = GetU32(data + 4);
      const uint8_t depth = data[8], colour = data[9], interlace = data[12];
      if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide || depth != 8 ||
          (colour != kColourRgb && colour != kColourRgba) || interlace != 0) {
        *error = "only non-interlaced 8-bit RGB and RGBA images are read";
        return false;
      }
      bpp = colour == kColourRgb ? 3 : 4;
    } else if (std::memcmp(type, "IDAT", 4) == 0) {
      // The compressed stream may be split over several IDAT chunks at arbitrary points, so the
      // pieces are joined before unpacking.
      packed.insert(packed.end(), data, data + length);
    } else if (std::memcmp(type, "IEND", 4) == 0) {
      ended = true;
    }
    // Chunks of other types are stepped over once their checksum has passed.
    at += size_t(length) + 12;
  }
  if (bpp == 0) {
    *error = "no header";
    return false;
  }
  // A 2 by 3 RGB image needs 3 * (2 * 3 + 1) = 21 bytes.
  const size_t rawSize = size_t(height) * (size_t(width) * bpp + 1);
  std::vector<uint8_t> raw(rawSize);
  uLongf unpacked = uLongf(rawSize);
  // Too much data makes uncompress fail; too little succeeds with a smaller count, which the
  // second test catches.
  if (uncompress(raw.data(), &unpacked, packed.data(), uLong(packed.size())) != Z_OK || unpacked != rawSize) {
    *error = "pixel data does not unpack to the image's size";
    return false;
  }
  if (!Unfilter(raw, width, height, bpp, error)) return false;
  // Filled separately, so that the caller's image is replaced only after all the checks have
  // passed.
  CDib result(static_cast<int>(width), static_cast<int>(height));
  for (uint32_t y = 0; y < height; ++y) {
    const uint8_t* px = raw.data() + y * (size_t(width) * bpp + 1) + 1;
    // For RGBA the step of 4 passes over the alpha byte, which is dropped.
    for (uint32_t x = 0; x < width; ++x, px += bpp) result.SetPixel(int(x), int(y), RGB(px[0], px[1], px[2]));
  }
  *image = std::move(result);
  return true;
}
