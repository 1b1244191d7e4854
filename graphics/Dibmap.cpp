/*
 * Keeps a BMP file image as raw bytes and works on it in two ways. Size, palette and 24-bit pixel
 * methods read the bytes directly, after checking that the block holds what they touch; the
 * drawing methods use a picture that Decoded builds on demand and caches. New contents arrive
 * through SetFileImage, and any edit of the bytes must end in Changed, or the next draw would show
 * the old picture.
 */
#include "graphics/Dibmap.h"

#include <algorithm>
#include <cstdlib>

#include "base/DibHelpers.h"
#include "platform/Archive.h"
#include "platform/DC.h"
#include "platform/ImageDC.h"
#include "platform/File.h"
#include "platform/Gdi.h"
#include "platform/MessageBox.h"

IMPLEMENT_SERIAL(CDibmap, CObject, 2000)

namespace {

constexpr uint16_t kBmpMagic = 0x4D42;  // "BM"
constexpr uint32_t kCoreHeaderSize = 12;
constexpr uint32_t kInfoHeaderSize = 40;
constexpr size_t kInfoAt = CDibmap::kFileHeaderSize;

// Builds the value from little-endian bytes whatever the host's order or alignment: 0x42, 0x4D
// give 0x4D42.
uint16_t U16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }
uint32_t U32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }

// The header fields a draw or pixel operation needs, read only where the
// block holds them.
struct SHeader {
  bool core = false;
  int64_t width = 0;
  int64_t height = 0;  // negative: rows top-down
  int bitCount = 0;
  uint32_t compression = 0;
};

// Does not look at the magic; callers that need a BMP file test it separately. A core header has
// unsigned 16-bit dimensions, the longer ones signed 32-bit. On failure the caller's header keeps
// its defaults.
bool ReadHeader(std::span<const uint8_t> block, SHeader* header) {
  if (block.size() < kInfoAt + 4) return false;
  const uint32_t size = U32(&block[kInfoAt]);
  if (size == kCoreHeaderSize && block.size() >= kInfoAt + kCoreHeaderSize) {
    header->core = true;
    header->width = U16(&block[kInfoAt + 4]);
    header->height = U16(&block[kInfoAt + 6]);
    header->bitCount = U16(&block[kInfoAt + 10]);
    header->compression = kDibRgb;
    return true;
  }
  // The first size check keeps this subtraction from wrapping. A core header cut short also ends
  // here, since 12 is below 40.
  if (size < kInfoHeaderSize || block.size() - kInfoAt < size) return false;
  header->width = int32_t(U32(&block[kInfoAt + 4]));
  header->height = int32_t(U32(&block[kInfoAt + 8]));
  header->bitCount = U16(&block[kInfoAt + 14]);
  header->compression = U32(&block[kInfoAt + 16]);
  return true;
}

bool StartsWithMagic(std::span<const uint8_t> block) { return block.size() >= 2 && U16(block.data()) == kBmpMagic; }

}  // namespace

// Offsets count from the start of the block. The height is positive, with the row order held apart
// in topDown.
struct CDibmap::SLayout {
  size_t bitsAt = 0;
  size_t stride = 0;
  int width = 0;
  int height = 0;
  bool topDown = false;
};

CDibmap::CDibmap() = default;
CDibmap::~CDibmap() = default;

// Copies the bytes but not the decoded picture, which the copy builds for itself when first
// needed.
CDibmap::CDibmap(const CDibmap& other) : CObject(other) { SetFileImage(other.m_block); }

CDibmap::CDibmap(const CImageDC& dc, int bitCount, bool compress) {
  CDib dib = dc.ToDib();
  if (dib.IsEmpty()) return;
  const bool known = bitCount == 1 || bitCount == 4 || bitCount == 8 || bitCount == 24;
  dib.SetBitCount(known ? bitCount : 24);
  uint32_t compression = kDibRgb;
  // Tests the depth the DIB has after conversion, so 1-bit and 24-bit images stay uncompressed
  // even when compress is set.
  if (compress && dib.BitCount() == 8) compression = kDibRle8;
  if (compress && dib.BitCount() == 4) compression = kDibRle4;
  SetFileImage(DibFileBytes(DibFromBitmap(dib, compression)));
}

void CDibmap::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << uint32_t(m_block.size());
    if (!m_block.empty()) ar.Write(m_block.data(), m_block.size());
    return;
  }
  uint32_t size = 0;
  ar >> size;
  // Checked before the buffer is allocated, so a damaged length cannot ask for up to 4 GB.
  if (size > ar.BytesRemaining()) throw CArchiveException(CArchiveException::endOfFile, "a bitmap beyond the data");
  std::vector<uint8_t> bytes(size);
  if (size != 0) ar.Read(bytes.data(), size);
  SetFileImage(std::move(bytes));
}

// The bytes are kept even when they are no BMP, so a stored document gets them back unchanged; the
// bit count is then 0.
bool CDibmap::SetFileImage(std::vector<uint8_t> bytes) {
  m_block = std::move(bytes);
  m_nBitCount = 0;
  SHeader header;
  const bool bmp = StartsWithMagic(m_block);
  if (bmp && ReadHeader(m_block, &header)) m_nBitCount = header.bitCount;
  Changed();
  return bmp;
}

bool CDibmap::ReadFile(const std::string& path) {
  try {
    return SetFileImage(ReadFileBytes(path));
  } catch (const CFileException&) {
    // A failed read empties the bitmap rather than leaving the previous image in place.
    SetFileImage({});
    return false;
  }
}

// The message also appears for a file that was read but does not start with the magic.
bool CDibmap::LoadFile(const std::string& path) {
  if (ReadFile(path)) return true;
  AfxMessageBox(path + " : Read file error!");
  return false;
}

bool CDibmap::WriteFile(const std::string& path) const {
  try {
    WriteFileAtomically(path, m_block);
    return true;
  } catch (const CFileException&) {
    return false;
  }
}

int CDibmap::SaveFile(const std::string& path) const {
  if (WriteFile(path)) return 1;
  AfxMessageBox(path + " : Write file error!");
  return 0;
}

int CDibmap::GetWidth() const {
  SHeader header;
  if (!ReadHeader(m_block, &header) || header.width < 0) return 0;
  return int(header.width);
}

int CDibmap::GetHeight() const {
  SHeader header;
  if (!ReadHeader(m_block, &header)) return 0;
  // The sign only tells the row order, so a top-down bitmap of -200 answers 200.
  return int(std::abs(header.height));
}

// The header size sets the entry size: 3 bytes after a core header, otherwise 4. Comparing the
// count with the remaining room divided by the entry size avoids a product that could overflow.
// For 256 colours after a 40-byte header, 1024 bytes must follow it.
std::vector<RGBQUAD> CDibmap::GetPalette() const {
  if (m_block.size() < kInfoAt) return {};
  const std::span<const uint8_t> header = std::span(m_block).subspan(kInfoAt);
  const uint32_t count = DibNumColors(header);
  if (count == 0 || header.size() < 4) return {};
  const uint32_t headerSize = U32(header.data());
  if (headerSize > header.size() || (headerSize != kCoreHeaderSize && headerSize < kInfoHeaderSize)) return {};
  const size_t entrySize = headerSize == kCoreHeaderSize ? 3 : 4;
  // The table must lie in the block before a single entry is made.
  if ((header.size() - headerSize) / entrySize < count) return {};
  std::vector<RGBQUAD> palette(count);
  for (uint32_t i = 0; i < count; ++i) {
    const uint8_t* entry = header.data() + headerSize + i * entrySize;
    // File entries run blue, green, red, the same order as RGBQUAD; the reserved byte is set to 0.
    palette[i] = RGBQUAD{entry[0], entry[1], entry[2], 0};
  }
  return palette;
}

// The flag is set before the attempt, so a refused block is not decoded again on later paints. The
// pointer stays valid until the next Changed call or the bitmap's destruction.
const CDib* CDibmap::Decoded() const {
  if (!m_bDecodeTried) {
    m_bDecodeTried = true;
    auto dib = std::make_unique<CDib>();
    std::string error;
    if (StartsWithMagic(m_block) && dib->ReadBmp(m_block, &error)) m_pDecoded = std::move(dib);
  }
  return m_pDecoded.get();
}

void CDibmap::Changed() {
  m_pDecoded.reset();
  m_bDecodeTried = false;
}

int CDibmap::DrawPart(CDC& dc, int left, int top, int right, int bottom, int srcLeft, int srcTop, int srcRight,
                      int srcBottom, DWORD rop) const {
  const CDib* dib = Decoded();
  if (dib == nullptr) return 0;
  return dc.StretchDIBits(left, top, right - left, bottom - top, srcLeft, srcTop, srcRight - srcLeft,
                          srcBottom - srcTop, *dib, rop);
}

int CDibmap::Draw(CDC& dc, int x, int y, int rightLimit, int bottomLimit, DWORD rop) const {
  const CDib* dib = Decoded();
  if (dib == nullptr) return 0;
  const int width = std::min(dib->Width(), rightLimit - x);
  const int height = std::min(dib->Height(), bottomLimit - y);
  if (width <= 0 || height <= 0) return 0;
  // Source rows count from the top, so skipping the first ones leaves the lower part: a height of
  // 100 with room for 60 starts at row 40. Source and target sizes match, so nothing is scaled.
  return dc.StretchDIBits(x, y, width, height, 0, dib->Height() - height, width, height, *dib, rop);
}

int CDibmap::DrawTiled(CDC& dc, int left, int top, int right, int bottom) const {
  const CDib* dib = Decoded();
  if (dib == nullptr) return 0;
  const int w = dib->Width(), h = dib->Height();
  // The extra column and row cover the remainder: 100 across with tiles of 30 gives 4 columns, the
  // last clipped by Draw to 10. At exactly 90 the fourth has no width and paints nothing.
  const int columns = (right - left) / w + 1, rows = (bottom - top) / h + 1;
  int result = 0;
  for (int j = 0; j < rows; ++j) {
    for (int i = 0; i < columns; ++i) result = Draw(dc, left + i * w, top + j * h, right, bottom, SRCCOPY);
  }
  return result;
}

// Handles the two axes independently. In a width of 100, a bitmap 60 wide moves 20 to the right,
// while one 160 wide shows its columns 30 to 129.
int CDibmap::DrawCentered(CDC& dc, int left, int top, int right, int bottom) const {
  const CDib* dib = Decoded();
  if (dib == nullptr) return 0;
  const int w = dib->Width(), h = dib->Height();
  const int W = right - left, H = bottom - top;
  const int dw = std::min(W, w), dh = std::min(H, h);
  const int ox = w > W ? std::abs((W - w) / 2) : 0;
  const int oy = h > H ? std::abs((H - h) / 2) : 0;
  if (dw < W) left += (W - dw) / 2;
  if (dh < H) top += (H - dh) / 2;
  return DrawPart(dc, left, top, left + dw, top + dh, ox, oy, ox + dw, oy + dh, SRCCOPY);
}

// Fills the rectangle with the whole bitmap, so the proportions follow the rectangle.
int CDibmap::DrawStretched(CDC& dc, int left, int top, int right, int bottom) const {
  const CDib* dib = Decoded();
  if (dib == nullptr) return 0;
  return DrawPart(dc, left, top, right, bottom, 0, 0, dib->Width(), dib->Height(), SRCCOPY);
}

bool CDibmap::Rows24(SLayout* layout) const {
  SHeader header;
  if (!StartsWithMagic(m_block) || !ReadHeader(m_block, &header)) return false;
  if (header.bitCount != 24 || header.compression != kDibRgb || header.width <= 0 || header.height == 0) return false;
  const int64_t height = std::abs(header.height);
  // Rows are padded to a multiple of 4 bytes: 5 pixels take 15 bytes and occupy 16.
  const uint64_t stride = ((uint64_t(header.width) * 24 + 31) / 32) * 4;
  // The file header holds the offset of the pixel data at byte 10. ReadHeader has already ensured
  // that these bytes exist.
  const uint64_t bitsAt = U32(&m_block[10]);
  // Dividing the room by the stride avoids overflow from a huge height. The padding of the last
  // row must be present too.
  if (bitsAt > m_block.size() || (m_block.size() - bitsAt) / stride < uint64_t(height)) return false;
  *layout = SLayout{size_t(bitsAt), size_t(stride), int(header.width), int(height), header.height < 0};
  return true;
}

int CDibmap::MirrorHorizontal() {
  SLayout layout;
  if (!Rows24(&layout)) return 0;
  for (int row = 0; row < layout.height; ++row) {
    uint8_t* line = m_block.data() + layout.bitsAt + size_t(row) * layout.stride;
    // Swaps whole 3-byte pixels from both ends inward. With width 5, pixels 0 and 4 then 1 and 3
    // trade places; the middle one and the row padding stay.
    for (int x = 0; x < layout.width / 2; ++x) {
      std::swap_ranges(line + size_t(x) * 3, line + size_t(x) * 3 + 3, line + size_t(layout.width - 1 - x) * 3);
    }
  }
  Changed();
  return 1;
}

bool CDibmap::GetPixel24(int x, int y, COLORREF* color) const {
  SLayout layout;
  if (!Rows24(&layout) || x < 0 || y < 0 || x >= layout.width || y >= layout.height) return false;
  // Bottom-up files store the last row first: with height 10, y 0 is stored row 9.
  const size_t row = layout.topDown ? size_t(y) : size_t(layout.height - y - 1);
  const uint8_t* p = m_block.data() + layout.bitsAt + row * layout.stride + size_t(x) * 3;
  *color = RGB(p[2], p[1], p[0]);
  return true;
}

bool CDibmap::SetPixel24(int x, int y, COLORREF color) {
  SLayout layout;
  if (!Rows24(&layout) || x < 0 || y < 0 || x >= layout.width || y >= layout.height) return false;
  const size_t row = layout.topDown ? size_t(y) : size_t(layout.height - y - 1);
  uint8_t* p = m_block.data() + layout.bitsAt + row * layout.stride + size_t(x) * 3;
  // Pixels lie in the file as blue, green, red, the reverse of the RGB argument order.
  p[0] = GetBValue(color);
  p[1] = GetGValue(color);
  p[2] = GetRValue(color);
  // Only drops the cached picture, so a run of pixel edits costs one decode at the next draw.
  Changed();
  return true;
}
