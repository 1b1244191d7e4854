/*
 * Reads, edits and writes Windows bitmaps, held as 32-bit pixels with the top row first whatever
 * the order in the file. ReadBmp and ReadPacked both end in Decode, and WriteBmp and WritePacked
 * in Encode, with or without the 14-byte file header. Beside the pixels the image keeps the
 * palette, the header details and, for depths up to 8 bits, the palette index of every pixel.
 * Those indexes let an unedited image be written back with the same ones; an edit through SetPixel
 * or MutablePixels drops them, and Encode then matches colours to the palette.
 */
#include "platform/Dib.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/DC.h"
#include "platform/File.h"
#include "platform/DCSurface_p.h"

namespace {

constexpr uint32_t BI_RGB = 0;
constexpr uint32_t BI_RLE8 = 1;
constexpr uint32_t BI_RLE4 = 2;
// Run-length data can leave any part of the image blank in a few bytes, so
// its length bounds the image only through memory: decoded, every pixel costs
// its colour and its palette index, and together they may take at most 64
// bytes per byte of the bitmap plus 16 MB.
constexpr uint64_t kDecodedBytesPerPixel = sizeof(uint32_t) + sizeof(uint8_t);
// Without compression the file must hold every row in full, so the run-length formats alone need
// this budget.
constexpr uint64_t kRleBudgetPerByte = 64;
constexpr uint64_t kRleBudgetBase = 16ull << 20;

uint16_t U16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }
uint32_t U32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }
void Put16(std::vector<uint8_t>& v, uint32_t x) { v.push_back(uint8_t(x)); v.push_back(uint8_t(x >> 8)); }
void Put32(std::vector<uint8_t>& v, uint32_t x) { Put16(v, x & 0xffff); Put16(v, x >> 16); }

bool Fail(std::string* error, const char* msg) {
  if (error) *error = msg;
  return false;
}

// The quad's reserved byte is ignored and the pixel made opaque.
uint32_t FromQuad(const RGBQUAD& q) { return 0xff000000u | uint32_t(q.rgbRed) << 16 | uint32_t(q.rgbGreen) << 8 | q.rgbBlue; }

}  // namespace

CDib::CDib(int width, int height, COLORREF fill) {
  // A refused size returns before any pixel is allocated, leaving the image without pixels. The
  // product is taken in 64 bits so that it cannot wrap below the limit.
  if (width <= 0 || height <= 0 || uint64_t(width) * uint64_t(height) > CDib::kMaxPixels) return;
  m_width = width;
  m_height = height;
  uint32_t px = 0xff000000u | uint32_t(GetRValue(fill)) << 16 | uint32_t(GetGValue(fill)) << 8 | GetBValue(fill);
  m_pixels.assign(size_t(width) * height, px);
}

COLORREF CDib::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= m_width || y >= m_height) return kNoColor;
  uint32_t p = m_pixels[size_t(y) * m_width + x];
  return RGB((p >> 16) & 0xff, (p >> 8) & 0xff, p & 0xff);
}

void CDib::SetPixel(int x, int y, COLORREF c) {
  if (x < 0 || y < 0 || x >= m_width || y >= m_height) return;
  Touch();
  m_pixels[size_t(y) * m_width + x] = 0xff000000u | uint32_t(GetRValue(c)) << 16 | uint32_t(GetGValue(c)) << 8 | GetBValue(c);
}

// Writes through the pointer cannot be noticed later, so the indexes are dropped as it is handed
// out.
uint32_t* CDib::MutablePixels() {
  Touch();
  return m_pixels.data();
}

// Empty indexes mean that the pixels alone count; Encode tells by comparing the two sizes.
void CDib::Touch() { m_indexes.clear(); }

void CDib::SetBitCount(int bits) {
  // An unsupported depth leaves the old one in place, though the indexes are cleared all the same.
  if (bits == 1 || bits == 4 || bits == 8 || bits == 24 || bits == 32) m_bitCount = bits;
  if (m_bitCount <= 8 && m_palette.size() > (1u << m_bitCount)) m_palette.resize(1u << m_bitCount);
  m_indexes.clear();
}

// The pixels keep their colours: a new palette does not recolour the image, it changes what Encode
// matches them against. Entries beyond the depth's table are cut, so 4 bits keep at most 16.
void CDib::SetPalette(const std::vector<RGBQUAD>& palette) {
  m_palette = palette;
  if (m_bitCount <= 8 && m_palette.size() > (1u << m_bitCount)) m_palette.resize(1u << m_bitCount);
  m_indexes.clear();
}

bool CDib::ReadBmpFile(const std::string& path, std::string* error) {
  std::ifstream f(path, std::ios::binary);
  if (!f) return Fail(error, "The bitmap file cannot be opened.");
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  return ReadBmp(bytes, error);
}

bool CDib::ReadBmp(const std::vector<uint8_t>& bytes, std::string* error) {
  // 14 bytes of file header and 12 of the smallest bitmap header, so the fixed reads below stay
  // inside the data.
  if (bytes.size() < 14 + 12) return Fail(error, "The bitmap file is truncated: it is shorter than its headers.");
  if (bytes[0] != 'B' || bytes[1] != 'M') return Fail(error, "The file is not a bitmap: it does not start with \"BM\".");
  uint32_t offBits = U32(&bytes[10]);
  if (offBits < 14 + 12 || offBits > bytes.size())
    return Fail(error, "The bitmap file is damaged: its pixel offset lies outside the file.");
  // Offsets in the file count from its start, those in Decode from the bitmap header, 14 bytes
  // later: 54 becomes 40. The check above keeps the result at 12 or more, so it cannot be taken
  // for the 0 that means "right after the palette".
  return Decode(bytes.data() + 14, bytes.size() - 14, offBits - 14, bytes.size() - 14, error);
}

bool CDib::ReadPacked(const uint8_t* data, size_t size, std::string* error) {
  if (data == nullptr || size < 12) return Fail(error, "The bitmap is truncated: it is shorter than its header.");
  return Decode(data, size, 0, size, error);
}

// data starts at the bitmap header. bitsOffset 0 means "right after the palette".
bool CDib::Decode(const uint8_t* data, size_t size, size_t bitsOffset, size_t bitsLimit, std::string* error) {
  uint32_t headerSize = U32(data);
  // 12 is the old core header with 16-bit sizes. Longer headers than 40 bytes pass too: their
  // first 40 bytes are read and the palette is looked for after the whole header.
  if (headerSize != 12 && headerSize < 40) return Fail(error, "The bitmap header has an unknown size.");
  if (headerSize > size) return Fail(error, "The bitmap is truncated inside its header.");
  bool core = headerSize == 12;
  // 64 bits wide, so that negating the lowest 32-bit height of a top-down bitmap does not
  // overflow.
  int64_t width, height;
  int bits, planes;
  uint32_t compression = BI_RGB, clrUsed = 0, clrImportant = 0;
  int xppm = 0, yppm = 0;
  if (core) {
    width = U16(data + 4);
    height = U16(data + 6);
    planes = U16(data + 8);
    bits = U16(data + 10);
  } else {
    width = int32_t(U32(data + 4));
    height = int32_t(U32(data + 8));
    planes = U16(data + 12);
    bits = U16(data + 14);
    compression = U32(data + 16);
    xppm = int32_t(U32(data + 24));
    yppm = int32_t(U32(data + 28));
    clrUsed = U32(data + 32);
    clrImportant = U32(data + 36);
  }
  if (planes != 1) return Fail(error, "The bitmap header is invalid: the plane count is not 1.");
  if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32)
    return Fail(error, "The bitmap has an unsupported bit depth.");
  // Each run-length format is tied to its own depth, which is why the decoder below can choose
  // between them by the depth alone.
  if (compression != BI_RGB && !(compression == BI_RLE8 && bits == 8) && !(compression == BI_RLE4 && bits == 4))
    return Fail(error, "The bitmap has an unsupported or inconsistent compression.");
  bool topDown = height < 0;
  if (topDown) height = -height;
  if (topDown && compression != BI_RGB) return Fail(error, "The bitmap header is invalid: a compressed bitmap cannot be top-down.");
  if (width <= 0 || height <= 0) return Fail(error, "The bitmap header is invalid: the size is not positive.");
  if (uint64_t(width) * uint64_t(height) > CDib::kMaxPixels) return Fail(error, "The bitmap is too large.");

  // Palette.
  uint64_t nColors = 0;
  if (bits <= 8) {
    uint64_t maxColors = 1ull << bits;
    // A count of 0 stands for the full table, 256 entries at 8 bits.
    nColors = clrUsed ? clrUsed : maxColors;
    if (nColors > maxColors) return Fail(error, "The bitmap header is invalid: it claims more colours than its bit depth allows.");
  } else {
    nColors = clrUsed;  // an optional palette that only hints the display
    if (nColors > 256) return Fail(error, "The bitmap header is invalid: the colour count is too large.");
  }
  size_t entry = core ? 3 : 4;
  uint64_t paletteEnd = uint64_t(headerSize) + nColors * entry;
  if (paletteEnd > size) return Fail(error, "The bitmap is truncated inside its palette.");
  if (bitsOffset == 0) bitsOffset = size_t(paletteEnd);
  // Compared after the default is filled in; a gap between palette and pixels is allowed, an
  // overlap is not.
  if (bitsOffset < paletteEnd) return Fail(error, "The bitmap is damaged: its pixels would overlap its palette.");
  if (bitsOffset > bitsLimit) return Fail(error, "The bitmap is damaged: its pixel offset lies outside the file.");
  std::vector<RGBQUAD> palette;
  for (uint64_t i = 0; i < nColors; ++i) {
    const uint8_t* p = data + headerSize + i * entry;
    palette.push_back(RGBQUAD{p[0], p[1], p[2], core ? uint8_t(0) : p[3]});
  }

  const int w = int(width), h = int(height);
  const size_t avail = bitsLimit - bitsOffset;
  // Rows are padded to whole 4-byte units: 3 pixels of 24 bits are 72 bits, (72 + 31) / 32 gives 3
  // units, so 12 bytes.
  const uint64_t stride = ((uint64_t(w) * bits + 31) / 32) * 4;
  // Checked before anything is allocated.
  if (compression == BI_RGB && stride * uint64_t(h) > avail)
    return Fail(error, "The bitmap is truncated: its pixel data is shorter than its size says.");
  // At 5 bytes a pixel, 1000 bytes of bitmap may claim (64000 + 16777216) / 5, about 3.37 million
  // pixels.
  if (compression != BI_RGB &&
      uint64_t(w) * uint64_t(h) * kDecodedBytesPerPixel > kRleBudgetPerByte * uint64_t(size) + kRleBudgetBase)
    return Fail(error, "The bitmap is damaged: its size does not match its compressed data.");
  std::vector<uint32_t> pixels(size_t(w) * h, 0xff000000u);
  std::vector<uint8_t> indexes;
  if (bits <= 8) indexes.assign(size_t(w) * h, 0);
  // An index beyond a short palette shows as opaque black and is no error; the index itself is
  // still stored as read.
  auto paletteColor = [&](unsigned idx) { return idx < palette.size() ? FromQuad(palette[idx]) : 0xff000000u; };
  const uint8_t* src = data + bitsOffset;

  if (compression == BI_RGB) {
    for (int row = 0; row < h; ++row) {
      // Rows in the file run from the bottom unless the height was negative: with 4 rows, file row
      // 0 is image row 3.
      int y = topDown ? row : h - 1 - row;
      const uint8_t* s = src + stride * row;
      uint32_t* d = &pixels[size_t(y) * w];
      for (int x = 0; x < w; ++x) {
        switch (bits) {
          case 1: case 4: case 8: {
            // The leftmost pixel sits in the highest bits. At 4 bits pixel 3 is the low half of
            // byte 1; at 1 bit pixel 10 is byte 1 shifted right by 5.
            unsigned idx = bits == 8 ? s[x] : bits == 4 ? (s[x / 2] >> (x % 2 ? 0 : 4)) & 0xf : (s[x / 8] >> (7 - x % 8)) & 1;
            indexes[size_t(y) * w + x] = uint8_t(idx);
            d[x] = paletteColor(idx);
            break;
          }
          case 24: d[x] = 0xff000000u | uint32_t(s[3 * x + 2]) << 16 | uint32_t(s[3 * x + 1]) << 8 | s[3 * x]; break;
          // The fourth byte is kept as the pixel's top byte, where the other depths set 0xff, and
          // Encode writes it back at 32 bits.
          case 32: d[x] = uint32_t(s[4 * x + 3]) << 24 | uint32_t(s[4 * x + 2]) << 16 | uint32_t(s[4 * x + 1]) << 8 | s[4 * x]; break;
        }
      }
    }
  } else {
    // Run-length encoded, bottom row first. Pixels not set stay palette colour 0.
    std::fill(pixels.begin(), pixels.end(), paletteColor(0));
    size_t pos = 0;
    int x = 0, row = 0;
    // Sets one pixel and steps right. It does not wrap to the next row, so a run longer than its
    // row is refused here, before it can write outside the buffers.
    auto put = [&](unsigned idx) -> bool {
      if (x >= w || row >= h) return false;
      size_t i = size_t(h - 1 - row) * w + x;
      indexes[i] = uint8_t(idx);
      pixels[i] = paletteColor(idx);
      ++x;
      return true;
    };
    const char* overrun = "The bitmap is damaged: a run of its compressed data goes past the image.";
    bool ended = false;
    while (!ended) {
      // The data may stop without an end mark once the row counter has reached the height;
      // stopping earlier counts as truncation.
      if (pos + 2 > avail) {
        // Without its end mark the data must at least have finished every row.
        if (row < h) return Fail(error, "The bitmap is truncated inside its compressed data.");
        break;
      }
      unsigned count = src[pos], value = src[pos + 1];
      pos += 2;
      // A count above 0 repeats the value. At 4 bits its two halves alternate: count 5 with value
      // 0x12 gives 1, 2, 1, 2, 1. A count of 0 makes the value an escape code instead.
      if (count > 0) {
        for (unsigned k = 0; k < count; ++k) {
          unsigned idx = bits == 8 ? value : (k % 2 == 0 ? value >> 4 : value & 0xf);
          if (!put(idx)) return Fail(error, overrun);
        }
        continue;
      }
      switch (value) {
        case 0: x = 0; ++row; break;  // end of line
        case 1: ended = true; break;  // end of bitmap
        case 2: {                     // delta
          if (pos + 2 > avail) return Fail(error, "The bitmap is truncated inside its compressed data.");
          x += src[pos];
          row += src[pos + 1];
          pos += 2;
          // Standing just past the last column or row is legal, since an end mark may follow;
          // putting a pixel there is what fails.
          if (x > w || row > h) return Fail(error, overrun);
          break;
        }
        default: {  // absolute run of `value` pixels, padded to 16 bits
          // At 4 bits a run of 5 pixels takes 3 bytes and is padded to 4. The length is checked
          // with the padding, before any pixel is read.
          size_t nBytes = bits == 8 ? value : (value + 1) / 2;
          size_t padded = (nBytes + 1) & ~size_t(1);
          if (pos + padded > avail) return Fail(error, "The bitmap is truncated inside its compressed data.");
          for (unsigned k = 0; k < value; ++k) {
            unsigned idx = bits == 8 ? src[pos + k] : (k % 2 == 0 ? src[pos + k / 2] >> 4 : src[pos + k / 2] & 0xf);
            if (!put(idx)) return Fail(error, overrun);
          }
          pos += padded;
          break;
        }
      }
      // The end of line after the last row brings the counter to the height, which is fine; one
      // more goes past the image.
      if (row > h) return Fail(error, overrun);
    }
  }

  // Members change from here on, after every check has passed, so a failed read leaves the
  // previous image whole.
  m_width = w;
  m_height = h;
  m_pixels = std::move(pixels);
  m_bitCount = bits;
  m_palette = std::move(palette);
  m_indexes = std::move(indexes);
  m_coreHeader = core;
  m_topDown = topDown;
  m_xPelsPerMeter = xppm;
  m_yPelsPerMeter = yppm;
  m_clrImportant = clrImportant;
  // Remembered so that Encode writes the count again even where the table is full and 0 would do.
  m_paletteCountStored = clrUsed != 0;
  return true;
}

std::vector<uint8_t> CDib::WriteBmp() const { return Encode(true); }
std::vector<uint8_t> CDib::WritePacked() const { return Encode(false); }

// Turns the writer's file exception into false and a message; the error pointer may be null.
bool CDib::WriteBmpFile(const std::string& path, std::string* error) const {
  try {
    WriteFileAtomically(path, WriteBmp());
  } catch (const CFileException& e) {
    return Fail(error, e.what());
  }
  return true;
}

std::vector<uint8_t> CDib::Encode(bool withFileHeader) const {
  const int bits = m_bitCount;
  // The core header has 16-bit unsigned sizes, so an image that is wider or higher than 65535, or
  // top-down, gets the 40-byte header even if it was read with a core one.
  const bool core = m_coreHeader && m_width <= 0xffff && m_height <= 0xffff && !m_topDown;
  std::vector<RGBQUAD> palette = m_palette;
  if (bits <= 8 && palette.empty()) {
    // A grey ramp when none was given.
    int n = 1 << bits;
    for (int i = 0; i < n; ++i) {
      // The ramp runs from black to white: at 4 bits the step is 255 / 15 = 17, at 1 bit the
      // entries are 0 and 255.
      uint8_t g = uint8_t(i * 255 / (n - 1));
      palette.push_back(RGBQUAD{g, g, g, 0});
    }
  }
  // A core header has no colour count: its table is always full. An info
  // header names the count whenever the table is not the full one.
  const size_t fullTable = bits <= 8 ? size_t(1) << bits : 0;
  if (bits <= 8 && (core || palette.size() > fullTable)) palette.resize(fullTable);
  // With 16 entries at 8 bits the count must be written, since a reader takes 0 for 256 entries
  // and would look for the pixels too far on.
  const bool writeCount = m_paletteCountStored || (bits <= 8 ? palette.size() != fullTable : !palette.empty());
  size_t entry = core ? 3 : 4;
  size_t headerSize = core ? 12 : 40;
  size_t paletteBytes = palette.size() * entry;
  uint32_t stride = uint32_t(((uint64_t(m_width) * bits + 31) / 32) * 4);
  uint32_t imageSize = stride * uint32_t(std::max(m_height, 0));
  std::vector<uint8_t> out;
  out.reserve(14 + headerSize + paletteBytes + imageSize);
  if (withFileHeader) {
    out.push_back('B');
    out.push_back('M');
    Put32(out, uint32_t(14 + headerSize + paletteBytes + imageSize));
    Put32(out, 0);
    Put32(out, uint32_t(14 + headerSize + paletteBytes));
  }
  if (core) {
    Put32(out, 12);
    Put16(out, uint32_t(m_width));
    Put16(out, uint32_t(m_height));
    Put16(out, 1);
    Put16(out, uint32_t(bits));
  } else {
    Put32(out, 40);
    Put32(out, uint32_t(m_width));
    // A negative height marks the rows as stored from the top, matching the row order chosen
    // below.
    Put32(out, uint32_t(m_topDown ? -m_height : m_height));
    Put16(out, 1);
    Put16(out, uint32_t(bits));
    // The rows are written uncompressed, also for an image that was read from run-length data.
    Put32(out, BI_RGB);
    Put32(out, imageSize);
    Put32(out, uint32_t(m_xPelsPerMeter));
    Put32(out, uint32_t(m_yPelsPerMeter));
    Put32(out, writeCount ? uint32_t(palette.size()) : 0);
    Put32(out, m_clrImportant);
  }
  for (const RGBQUAD& q : palette) {
    out.push_back(q.rgbBlue);
    out.push_back(q.rgbGreen);
    out.push_back(q.rgbRed);
    if (!core) out.push_back(q.rgbReserved);
  }
  // Stored indexes are preferred because a palette may hold one colour twice, and a search by
  // colour would turn the second entry into the first.
  const bool haveIndexes = bits <= 8 && m_indexes.size() == m_pixels.size();
  auto indexOf = [&](size_t i) -> unsigned {
    if (haveIndexes) return m_indexes[i];
    uint32_t p = m_pixels[i];
    int r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
    unsigned best = 0;
    long bestD = -1;
    for (size_t k = 0; k < palette.size(); ++k) {
      long dr = r - palette[k].rgbRed, dg = g - palette[k].rgbGreen, db = b - palette[k].rgbBlue;
      long d = dr * dr + dg * dg + db * db;
      // The strict comparison keeps the lowest index among equally near colours, by the sum of
      // squared differences: 10 off in red alone (100) loses to 5 off in each channel (75).
      if (bestD < 0 || d < bestD) { bestD = d; best = unsigned(k); }
      if (d == 0) break;
    }
    return best;
  };
  std::vector<uint8_t> line(stride);
  for (int row = 0; row < m_height; ++row) {
    int y = m_topDown ? row : m_height - 1 - row;
    // Pixels below 8 bits are OR-ed into their bytes, so the previous row has to go first; this
    // also leaves the padding at zero.
    std::fill(line.begin(), line.end(), 0);
    for (int x = 0; x < m_width; ++x) {
      size_t i = size_t(y) * m_width + x;
      uint32_t p = m_pixels[i];
      switch (bits) {
        case 1: line[x / 8] |= uint8_t((indexOf(i) & 1) << (7 - x % 8)); break;
        case 4: line[x / 2] |= uint8_t((indexOf(i) & 0xf) << (x % 2 ? 0 : 4)); break;
        case 8: line[x] = uint8_t(indexOf(i)); break;
        case 24: line[3 * x] = uint8_t(p); line[3 * x + 1] = uint8_t(p >> 8); line[3 * x + 2] = uint8_t(p >> 16); break;
        case 32:
          line[4 * x] = uint8_t(p); line[4 * x + 1] = uint8_t(p >> 8); line[4 * x + 2] = uint8_t(p >> 16);
          line[4 * x + 3] = uint8_t(p >> 24);
          break;
      }
    }
    out.insert(out.end(), line.begin(), line.end());
  }
  return out;
}

// Indexes turn along with the pixels, so they stay valid and need not be dropped.
void CDib::MirrorHorizontal() {
  for (int y = 0; y < m_height; ++y) {
    std::reverse(m_pixels.begin() + size_t(y) * m_width, m_pixels.begin() + size_t(y + 1) * m_width);
    if (m_indexes.size() == m_pixels.size())
      std::reverse(m_indexes.begin() + size_t(y) * m_width, m_indexes.begin() + size_t(y + 1) * m_width);
  }
}

// Copies a rectangle of the DC's surface, in device pixels. The result has the size of the whole
// rectangle, with the part beyond the surface black; without a surface or an overlap it is an
// empty image.
CDib CDib::Capture(const CDC& dc, const CRect& rcDevice) {
  const CPixelView img = dc.Surface() ? dc.Surface()->Pixels() : CPixelView{};
  CRect rc = rcDevice;
  rc.NormalizeRect();
  CRect inside;
  if (img.IsNull() || !inside.IntersectRect(rc, img.Rect())) return CDib();
  CDib dib(rc.Width(), rc.Height(), RGB(0, 0, 0));
  // Only the overlap is copied, shifted by the rectangle's corner: with its left edge at -5,
  // surface column 0 lands in column 5.
  for (int y = inside.top; y < inside.bottom; ++y) {
    const uint32_t* s = img.bits + size_t(y) * size_t(img.stride);
    for (int x = inside.left; x < inside.right; ++x)
      dib.m_pixels[size_t(y - rc.top) * dib.m_width + (x - rc.left)] = 0xff000000u | (s[x] & 0xffffffu);
  }
  return dib;
}
