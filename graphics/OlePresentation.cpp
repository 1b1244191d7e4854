#include "graphics/OlePresentation.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "graphics/Dibmap.h"
#include "graphics/MetaFile.h"
#include "platform/DC.h"
#include "platform/Gdi.h"

namespace {

// Clipboard formats of presentation data.
constexpr uint32_t kFormatMetafilePict = 3;
constexpr uint32_t kFormatDib = 8;
constexpr uint32_t kFormatEnhMetafile = 14;
// The clipboard format field: none, a standard format number, or the
// length of a format name.
constexpr uint32_t kNoFormat = 0;
constexpr uint32_t kStandardFormat = 0xFFFFFFFF;
constexpr uint32_t kStandardFormatAlt = 0xFFFFFFFE;
// The target-device size counts its own four bytes.
constexpr uint32_t kTargetDeviceSizeField = 4;
constexpr size_t kBmpFileHeaderSize = 14;
constexpr uint32_t kBitfields = 3;
constexpr COLORREF kBoxFill = RGB(192, 192, 192);
constexpr COLORREF kBoxFrame = RGB(128, 128, 128);

class CStreamReader {
 public:
  explicit CStreamReader(std::span<const uint8_t> bytes) : m_bytes(bytes) {}
  bool U32(uint32_t& value) {
    if (m_bytes.size() - m_pos < 4) return false;
    std::memcpy(&value, m_bytes.data() + m_pos, 4);
    m_pos += 4;
    return true;
  }
  bool Skip(size_t count) {
    if (m_bytes.size() - m_pos < count) return false;
    m_pos += count;
    return true;
  }
  bool Take(size_t count, std::span<const uint8_t>& out) {
    if (m_bytes.size() - m_pos < count) return false;
    out = m_bytes.subspan(m_pos, count);
    m_pos += count;
    return true;
  }

 private:
  std::span<const uint8_t> m_bytes;
  size_t m_pos = 0;
};

uint32_t ReadLe32(std::span<const uint8_t> bytes, size_t at) {
  uint32_t value = 0;
  std::memcpy(&value, bytes.data() + at, 4);
  return value;
}

// A BMP file image of a packed bitmap, as the bitmap class takes it; empty
// when the header cannot be read.
std::vector<uint8_t> BmpFileOfPackedDib(std::span<const uint8_t> dib) {
  if (dib.size() < 40) return {};
  const uint32_t headerSize = ReadLe32(dib, 0);
  if (headerSize < 40 || headerSize > dib.size()) return {};
  const uint16_t bitCount = uint16_t(dib[14] | dib[15] << 8);
  const uint32_t compression = ReadLe32(dib, 16);
  const uint32_t used = ReadLe32(dib, 32);
  uint64_t colours = used != 0 ? used : (bitCount <= 8 ? 1u << bitCount : 0u);
  uint64_t infoSize = uint64_t(headerSize) + colours * 4;
  if (compression == kBitfields && headerSize == 40) infoSize += 12;
  if (infoSize > dib.size()) return {};
  std::vector<uint8_t> file(kBmpFileHeaderSize + dib.size());
  const uint32_t fileSize = uint32_t(file.size());
  const uint32_t offset = uint32_t(kBmpFileHeaderSize + infoSize);
  file[0] = 'B';
  file[1] = 'M';
  std::memcpy(file.data() + 2, &fileSize, 4);
  std::memcpy(file.data() + 10, &offset, 4);
  std::copy(dib.begin(), dib.end(), file.begin() + kBmpFileHeaderSize);
  return file;
}

}  // namespace

COlePresentation::COlePresentation() = default;
COlePresentation::~COlePresentation() = default;
COlePresentation::COlePresentation(COlePresentation&&) noexcept = default;
COlePresentation& COlePresentation::operator=(COlePresentation&&) noexcept = default;

COlePresentation COlePresentation::FromStreams(const std::vector<SCompoundStream>& streams) {
  const SCompoundStream* first = nullptr;
  for (const SCompoundStream& s : streams) {
    if (std::string_view(s.name).starts_with(kOlePresentationPrefix) && (first == nullptr || s.name < first->name))
      first = &s;
  }
  return first != nullptr ? Parse(first->bytes) : COlePresentation();
}

COlePresentation COlePresentation::Parse(std::span<const uint8_t> stream) {
  COlePresentation result;
  CStreamReader in(stream);
  uint32_t marker = 0, format = 0, targetDeviceSize = 0;
  if (!in.U32(marker)) return {};
  if (marker == kStandardFormat || marker == kStandardFormatAlt) {
    if (!in.U32(format)) return {};
  } else if (marker != kNoFormat) {
    // A registered format's name: nothing this reader draws.
    if (!in.Skip(marker)) return {};
  }
  if (!in.U32(targetDeviceSize)) return {};
  if (targetDeviceSize > kTargetDeviceSizeField && !in.Skip(targetDeviceSize - kTargetDeviceSizeField)) return {};
  uint32_t aspect = 0, lindex = 0, advf = 0, reserved = 0, width = 0, height = 0, size = 0;
  if (!in.U32(aspect) || !in.U32(lindex) || !in.U32(advf) || !in.U32(reserved) || !in.U32(width) ||
      !in.U32(height) || !in.U32(size))
    return {};
  std::span<const uint8_t> data;
  if (!in.Take(size, data)) return {};
  result.m_extent = CSize(int(width), int(height));
  result.m_bHasExtent = int(width) > 0 && int(height) > 0;
  if (format == kFormatMetafilePict || format == kFormatEnhMetafile) {
    auto metafile = std::make_unique<CMetaFile>();
    const bool read = format == kFormatMetafilePict ? metafile->ReadWmf(data)
                                                    : metafile->SetEmfBytes({data.begin(), data.end()});
    if (read && !metafile->IsEmpty()) {
      result.m_kind = Kind::kMetafile;
      result.m_pMetaFile = std::move(metafile);
    }
  } else if (format == kFormatDib) {
    auto dib = std::make_unique<CDibmap>();
    if (dib->SetFileImage(BmpFileOfPackedDib(data)) && dib->Decoded() != nullptr) {
      result.m_kind = Kind::kDib;
      result.m_pDib = std::move(dib);
    }
  }
  return result;
}

bool COlePresentation::GetExtent(CSize& extent) const {
  if (!m_bHasExtent) return false;
  extent = m_extent;
  return true;
}

void COlePresentation::Draw(CDC& dc, const CRect& rectPx) const {
  if (m_kind == Kind::kMetafile) {
    m_pMetaFile->Play(dc, rectPx, CMetaFile::kStretch);
    return;
  }
  if (m_kind == Kind::kDib) {
    m_pDib->DrawStretched(dc, rectPx.left, rectPx.top, rectPx.right, rectPx.bottom);
    return;
  }
  // Nothing to show: a grey framed box keeps the object visible and pickable.
  const CBrush oldBrush = dc.SelectObject(CBrush(kBoxFill));
  const CPen oldPen = dc.SelectObject(CPen(PS_SOLID, 1, kBoxFrame));
  dc.Rectangle(rectPx.left, rectPx.top, rectPx.right, rectPx.bottom);
  dc.SelectObject(oldPen);
  dc.SelectObject(oldBrush);
}
