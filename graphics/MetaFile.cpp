/*
 * Holds a picture as enhanced metafile bytes, their parsed form and the placeable header of the
 * Windows metafile it came from. Reading a WMF converts it once; after that, playing uses the
 * parsed form and storing writes the header and the bytes. The header supplies the natural size,
 * from which Play works out where in the target rectangle the picture goes.
 */
#include "graphics/MetaFile.h"

#include <algorithm>

#include "platform/Archive.h"
#include "platform/EmfPlayer.h"
#include "platform/File.h"
#include "platform/MessageBox.h"
#include "platform/WmfFile.h"
#include "platform/WmfToEmf.h"

IMPLEMENT_SERIAL(CMetaFile, CObject, 2000)

namespace {

constexpr size_t kUnitsPerInchAt = 14;
constexpr int kTenthMmPerInch = 254;

// Low byte first; the cast restores the sign, so 9C FF reads as -100. Bounds may be negative.
int16_t Signed16(const std::array<uint8_t, CMetaFile::kHeaderSize>& h, size_t at) {
  return int16_t(h[at] | h[at + 1] << 8);
}

}  // namespace

CMetaFile::~CMetaFile() = default;

void CMetaFile::Clear() {
  m_header.fill(0);
  m_emfBytes.clear();
  m_emf = CEmfFile();
}

bool CMetaFile::SetEmfBytes(std::vector<uint8_t> bytes) {
  m_emfBytes = std::move(bytes);
  if (!m_emf.Read(m_emfBytes, nullptr)) {
    // Refused bytes are dropped, so that storing writes a size of 0 instead of data that cannot be
    // played.
    m_emfBytes.clear();
    return false;
  }
  return true;
}

bool CMetaFile::IsWmfFile(std::span<const uint8_t> bytes) { return CWmfFile::LooksLikeWmf(bytes); }

bool CMetaFile::ReadWmf(std::span<const uint8_t> bytes) {
  // Cleared first, so a failed read leaves an empty picture, and header bytes that the copy below
  // does not cover stay zero.
  Clear();
  CWmfFile wmf;
  if (!wmf.Read(bytes, nullptr)) return false;
  std::copy(wmf.PlaceableBytes().begin(), wmf.PlaceableBytes().end(), m_header.begin());
  if (!SetEmfBytes(ConvertWmfToEmf(wmf))) {
    Clear();
    return false;
  }
  return true;
}

bool CMetaFile::LoadWmfFile(const std::string& path) {
  std::vector<uint8_t> bytes;
  try {
    bytes = ReadFileBytes(path);
  } catch (const CFileException& e) {
    // An unreadable file is reported and the present picture kept; a file that is read but is no
    // valid WMF returns false without a message and leaves the picture empty.
    AfxMessageBox(e.what(), MB_OK | MB_ICONERROR);
    return false;
  }
  return ReadWmf(bytes);
}

// Bounds 1440 wide at 1440 units per inch give 254, which is 25.4 mm. A header without units gives
// 0 x 0, which also avoids the division by zero.
CSize CMetaFile::NaturalSize() const {
  const int upi = m_header[kUnitsPerInchAt] | m_header[kUnitsPerInchAt + 1] << 8;
  if (upi == 0) return CSize();
  const int width = Signed16(m_header, 10) - Signed16(m_header, 6);
  const int height = Signed16(m_header, 12) - Signed16(m_header, 8);
  return CSize(width * kTenthMmPerInch / upi, height * kTenthMmPerInch / upi);
}

CRect CMetaFile::PlaceRect(const CRect& rc, int w, int h, int placement) {
  CRect out = rc;
  if (placement >= kTopLeft && placement <= kBottomRight) {
    // The placements form a 3 x 3 grid counted row by row: 6 gives row 1 and column 2, centred in
    // height and against the right edge.
    const int row = (placement - 1) / 3, column = (placement - 1) % 3;
    if (row == 0) out.bottom = out.top + h;
    else if (row == 1) { out.top = (out.bottom + out.top - h) / 2; out.bottom = out.top + h; }
    else out.top = out.bottom - h;
    if (column == 0) out.right = out.left + w;
    else if (column == 1) { out.left = (out.left + out.right - w) / 2; out.right = out.left + w; }
    else out.left = out.right - w;
    // Keeps the result inside rc: a width of 300 centred in 0 to 200 would span -50 to 250 and
    // becomes 0 to 200.
    out.left = std::max(out.left, rc.left);
    out.top = std::max(out.top, rc.top);
    out.right = std::min(out.right, rc.right);
    out.bottom = std::min(out.bottom, rc.bottom);
  } else if (placement == kFit && w != 0 && h != 0) {
    // Keeps the proportions and centres; nothing is cut.
    const int64_t width = rc.Width(), height = rc.Height();
    // Compares the proportions without fractions, in 64 bits against overflow. A 100 x 100 picture
    // in 400 x 200 is limited by the height: fitted is 200 and left is 100.
    if (height * w < int64_t(h) * width) {
      const int fitted = int(height * w / h);
      out.left = (rc.left + rc.right - fitted) / 2;
      out.right = out.left + fitted;
    } else {
      const int fitted = int(int64_t(h) * width / w);
      out.top = (rc.top + rc.bottom - fitted) / 2;
      out.bottom = out.top + fitted;
    }
  }
  // Any other placement, or a fit with a zero side, fills the whole rectangle.
  return out;
}

void CMetaFile::Play(CDC& dc, const CRect& rc, int placement) const {
  if (IsEmpty()) return;
  const CSize natural = NaturalSize();
  // Without units there is no natural size to place by, so the picture takes all of rc.
  const bool placeable = (m_header[kUnitsPerInchAt] | m_header[kUnitsPerInchAt + 1]) != 0;
  PlayEnhMetaFile(dc, m_emf, placeable ? PlaceRect(rc, natural.cx, natural.cy, placement) : rc);
}

void CMetaFile::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar.Write(m_header.data(), m_header.size());
    ar << uint32_t(m_emfBytes.size());
    if (!m_emfBytes.empty()) ar.Write(m_emfBytes.data(), m_emfBytes.size());
    return;
  }
  Clear();
  ar.Read(m_header.data(), m_header.size());
  uint32_t size = 0;
  ar >> size;
  if (size == 0) return;
  // Checked before the buffer is allocated, as the size comes from the record.
  if (size > ar.BytesRemaining())
    throw CArchiveException(CArchiveException::endOfFile, "The metafile's bytes run past the end of the data.");
  std::vector<uint8_t> bytes(size);
  // The bytes are consumed before they are parsed, so the archive stands after them even if they
  // are refused.
  ar.Read(bytes.data(), bytes.size());
  // Bytes that are no enhanced metafile leave the picture empty.
  SetEmfBytes(std::move(bytes));
}
