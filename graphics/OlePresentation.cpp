/*
 * Turns the cached presentation stream of an embedded object into a drawable picture and a size.
 * FromStreams picks the stream, Parse walks its fields in their fixed order and builds a metafile
 * or a bitmap, and Draw shows whichever was made. A truncated stream gives an empty result, while
 * an unsupported or unreadable picture still leaves the extent usable. The kind is set only
 * together with its picture, so Draw can follow the matching pointer without a test.
 */
#include "graphics/OlePresentation.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "graphics/Dibmap.h"
#include "graphics/MetaFile.h"
#include "platform/ByteReader.h"
#include "platform/DC.h"
#include "platform/Gdi.h"
#include "platform/PackedDib.h"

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
constexpr COLORREF kBoxFill = RGB(192, 192, 192);
constexpr COLORREF kBoxFrame = RGB(128, 128, 128);


}  // namespace

// These members are defined here because the header only declares CMetaFile and CDibmap, and
// destroying a unique_ptr needs the complete type.
COlePresentation::COlePresentation() = default;
COlePresentation::~COlePresentation() = default;
COlePresentation::COlePresentation(COlePresentation&&) noexcept = default;
COlePresentation& COlePresentation::operator=(COlePresentation&&) noexcept = default;

COlePresentation COlePresentation::FromStreams(const std::vector<SCompoundStream>& streams) {
  const SCompoundStream* first = nullptr;
  for (const SCompoundStream& s : streams) {
    // The number has a fixed width of three digits, so text order is number order: 002 sorts
    // before 010.
    if (std::string_view(s.name).starts_with(kOlePresentationPrefix) && (first == nullptr || s.name < first->name))
      first = &s;
  }
  return first != nullptr ? Parse(first->bytes) : COlePresentation();
}

COlePresentation COlePresentation::Parse(std::span<const uint8_t> stream) {
  COlePresentation result;
  CByteReader in(stream);
  uint32_t marker = 0, format = 0, targetDeviceSize = 0;
  if (!in.U32(marker)) return {};
  // Only these markers are followed by a format number. Otherwise format stays 0, and the parse
  // goes on for the extent but makes no picture.
  if (marker == kStandardFormat || marker == kStandardFormatAlt) {
    if (!in.U32(format)) return {};
  } else if (marker != kNoFormat) {
    // A registered format's name: nothing this reader draws.
    if (!in.Skip(marker)) return {};
  }
  if (!in.U32(targetDeviceSize)) return {};
  // The size includes the field just read: 52 skips 48 more bytes, while 4 or less skips nothing.
  if (targetDeviceSize > kTargetDeviceSizeField && !in.Skip(targetDeviceSize - kTargetDeviceSizeField)) return {};
  uint32_t aspect = 0, lindex = 0, advf = 0, reserved = 0, width = 0, height = 0, size = 0;
  if (!in.U32(aspect) || !in.U32(lindex) || !in.U32(advf) || !in.U32(reserved) || !in.U32(width) ||
      !in.U32(height) || !in.U32(size))
    return {};
  std::span<const uint8_t> data;
  if (!in.Take(size, data)) return {};
  result.m_extent = CSize(int(width), int(height));
  // The fields are read unsigned but judged as signed: 0xFFFFFFFF becomes -1 and, like 0, counts
  // as no extent.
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
    // A packed bitmap has no file header, so one is supplied first. Decoding is tried here so that
    // an undecodable bitmap falls back to the box.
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
  // The previous pen and brush go back, so later drawing on this context is not affected.
  dc.SelectObject(oldPen);
  dc.SelectObject(oldBrush);
}
