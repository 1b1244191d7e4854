/*
 * Splits the bytes of a Windows metafile into a header and a list of records, without interpreting
 * any drawing. Reading goes strictly forward: the optional placeable header, the metafile header,
 * then records until an end record or the stated size. Each size is checked before bytes are taken
 * by it, and what is kept of the records are views into the caller's buffer.
 */
#include "platform/WmfFile.h"

#include <algorithm>

#include "platform/MetaBytes_p.h"

namespace {

constexpr uint16_t kHeaderWords = 9;
constexpr uint16_t kVersion1 = 0x0100;
constexpr uint16_t kVersion3 = 0x0300;
constexpr uint16_t kMetaEof = 0x0000;
constexpr uint32_t kRecordHeaderWords = 3;

// Returns false so that a caller can fail in one statement; a null error pointer drops the
// message. It does not reset the reader: callers that have already stored something call Clear
// first.
bool Fail(std::string* error, const char* message) {
  if (error) *error = message;
  return false;
}

}  // namespace

void CWmfFile::Clear() {
  m_hasPlaceable = false;
  m_placeable.fill(0);
  m_metafile = {};
  m_version = 0;
  m_objectCount = 0;
  m_records.clear();
}

bool CWmfFile::LooksLikeWmf(std::span<const uint8_t> file) {
  CMetaReader r(file);
  // Both kinds of file are told apart by their first four bytes, so the reader goes back to 0 when
  // they are not the placeable key. Version and size are not looked at, and Read may still refuse
  // the file.
  const uint32_t key = r.U32();
  if (!r.Short() && key == kPlaceableKey) return true;
  r.Seek(0);
  const uint16_t type = r.U16(), headerWords = r.U16();
  return !r.Short() && (type == kMemoryMetafile || type == kDiskMetafile) && headerWords == kHeaderWords;
}

bool CWmfFile::Read(std::span<const uint8_t> file, std::string* error) {
  Clear();
  CMetaReader r(file);
  size_t start = 0;
  if (r.U32() == kPlaceableKey && !r.Short()) {
    if (file.size() < kPlaceableSize) return Fail(error, "The metafile is truncated inside its placeable header.");
    std::copy_n(file.begin(), kPlaceableSize, m_placeable.begin());
    // A box without width or height gives the picture no size: it is read
    // as no picture, rather than stretched without bound onto the device.
    const auto at = [&](size_t offset) { return int16_t(file[offset] | file[offset + 1] << 8); };
    if (at(6) == at(10) || at(8) == at(12)) {
      Clear();
      return Fail(error, "The metafile's placeable box has no width or no height.");
    }
    m_hasPlaceable = true;
    start = kPlaceableSize;
  }
  if (file.size() < start + kHeaderSize) {
    Clear();
    return Fail(error, "The metafile is truncated inside its header.");
  }
  r.Seek(start);
  const uint16_t type = r.U16(), headerWords = r.U16(), version = r.U16();
  const uint32_t sizeWords = r.U32();
  const uint16_t objects = r.U16();
  if (type != kMemoryMetafile && type != kDiskMetafile) {
    Clear();
    return Fail(error, "The file is not a metafile: its type is neither memory nor disk.");
  }
  if (headerWords != kHeaderWords || (version != kVersion1 && version != kVersion3)) {
    Clear();
    return Fail(error, "The metafile header is invalid: unknown header size or version.");
  }
  // Doubled in 64 bits: 0x80000009 words would wrap to 18 bytes in 32 bits and pass for a bare
  // header.
  uint64_t size = uint64_t(sizeWords) * 2;
  // Some writers count the placeable header into the size as well; that one
  // overrun is read as what it means, every other still refuses the file.
  if (m_hasPlaceable && size > file.size() - start && size >= kPlaceableSize + kHeaderSize &&
      size - kPlaceableSize <= file.size() - start)
    size -= kPlaceableSize;
  if (size < kHeaderSize || size > file.size() - start) {
    Clear();
    return Fail(error, "The metafile is truncated: its size runs past the end of the file.");
  }
  // Bytes after the stated size are left out here, so no record can reach into them.
  m_metafile = file.subspan(start, size_t(size));
  m_version = version;
  m_objectCount = objects;
  // Records follow the header up to the end record or the metafile's end.
  CMetaReader rec(m_metafile);
  rec.Seek(kHeaderSize);
  while (rec.Remaining() > 0) {
    const size_t at = rec.Position();
    const uint32_t words = rec.U32();
    const uint16_t function = rec.U16();
    if (rec.Short()) {
      Clear();
      return Fail(error, "The metafile is truncated inside a record header.");
    }
    // A size includes the record's own three header words. The lower bound also makes the loop
    // advance by at least 6 bytes each time.
    if (words < kRecordHeaderWords || uint64_t(words) * 2 > m_metafile.size() - at) {
      Clear();
      return Fail(error, "A metafile record's size runs past the metafile's size.");
    }
    const size_t bytes = size_t(words) * 2;
    // The end record is stored too. A record of 4 words spans 8 bytes and so has 2 bytes of
    // parameters.
    m_records.push_back({function, m_metafile.subspan(at + 6, bytes - 6)});
    if (function == kMetaEof) break;
    rec.Seek(at + bytes);
  }
  return true;
}
