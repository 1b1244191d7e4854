/*
 * Parses an enhanced metafile into its header values and a list of record views, without copying
 * record bytes. Read checks the header first, then walks the records by their own sizes, and fills
 * in the header members only once the walk has succeeded. Any failure therefore leaves the object
 * empty, with the reason in the error text when the caller passed one.
 */
#include "platform/EmfFile.h"

#include "platform/EmfRecords.h"
#include "platform/MetaBytes_p.h"

namespace {

// Type and size, four bytes each. Demanding at least this much also makes the walk move on with
// each record.
constexpr size_t kRecordHeaderSize = 8;

bool Fail(std::string* error, const char* message) {
  if (error) *error = message;
  return false;
}

}  // namespace

bool CEmfFile::Read(std::span<const uint8_t> file, std::string* error) {
  Clear();
  CMetaReader r(file);
  const uint32_t type = r.U32(), headerSize = r.U32();
  const CRect bounds = r.RectL(), frame = r.RectL();
  const uint32_t signature = r.U32();
  r.U32();  // version: readers take any
  const uint32_t size = r.U32();
  r.U32();  // record count: the records themselves are counted
  const uint16_t handles = r.U16();
  r.U16();
  r.U32();  // description length and offset, palette entries
  r.U32();
  r.U32();
  const int devW = r.I32(), devH = r.I32(), mmW = r.I32(), mmH = r.I32();
  // The fields read up to here take 88 bytes, the same as kMinHeaderSize.
  if (r.Short()) return Fail(error, "The enhanced metafile is truncated inside its header.");
  if (type != uint32_t(EmfRecord::Header) || signature != kEmfSignature)
    return Fail(error, "The file is not an enhanced metafile: no header record or signature.");
  if (headerSize < kMinHeaderSize || headerSize % 4 != 0 || headerSize > size)
    return Fail(error, "The enhanced metafile header has an invalid size.");
  if (size > file.size()) return Fail(error, "The enhanced metafile is truncated: its size runs past the end of the file.");
  if (handles == 0) return Fail(error, "The enhanced metafile header is invalid: its object table has no entry.");
  // Players divide by the millimetres to get a resolution, so zero must not pass.
  if (devW <= 0 || devH <= 0 || mmW <= 0 || mmH <= 0)
    return Fail(error, "The enhanced metafile header is invalid: the reference device has no size.");
  // Bytes past the stated size are ignored.
  const std::span<const uint8_t> whole = file.first(size);
  CMetaReader rec(whole);
  // The walk starts at offset 0, so the header itself becomes the first record in the list.
  while (rec.Remaining() > 0) {
    const size_t at = rec.Position();
    const uint32_t recType = rec.U32(), recSize = rec.U32();
    if (rec.Short()) {
      Clear();
      return Fail(error, "The enhanced metafile is truncated inside a record header.");
    }
    // Compared with what is left rather than by adding to the position, so a huge size cannot wrap
    // round.
    if (recSize < kRecordHeaderSize || recSize % 4 != 0 || recSize > whole.size() - at) {
      Clear();
      return Fail(error, "An enhanced metafile record's size runs past the file's size.");
    }
    m_records.push_back({recType, whole.subspan(at, recSize)});
    if (recType == uint32_t(EmfRecord::Eof)) break;
    rec.Seek(at + recSize);
  }
  m_bounds = bounds;
  m_frame = frame;
  m_devicePx = CSize(devW, devH);
  m_deviceMm = CSize(mmW, mmH);
  m_handles = handles;
  m_size = size;
  return true;
}
