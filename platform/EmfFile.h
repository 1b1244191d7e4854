#pragma once
// An enhanced metafile read from untrusted bytes: the header and the records,
// each record's size checked to be a whole number of DWORDs within the file's
// own size (nBytes) and the bytes given. The records point into the bytes,
// which must outlive the reader.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/Types.h"

struct SEmfRecord {
  uint32_t type = 0;
  std::span<const uint8_t> data;  // the whole record, its 8-byte header included
};

class CEmfFile {
 public:
  static constexpr size_t kMinHeaderSize = 88;

  // False with a message for anything malformed; the reader is then empty.
  bool Read(std::span<const uint8_t> file, std::string* error);
  bool IsEmpty() const { return m_records.empty(); }

  // Inclusive rectangles: bounds in reference device pixels, frame in 0.01 mm.
  const CRect& Bounds() const { return m_bounds; }
  const CRect& Frame() const { return m_frame; }
  // The reference device: its size in pixels and in millimetres.
  CSize DevicePixels() const { return m_devicePx; }
  CSize DeviceMillimeters() const { return m_deviceMm; }
  // The size of the object table, index 0 (the metafile itself) included.
  uint32_t HandleCount() const { return m_handles; }
  // The file's own length (nBytes).
  uint32_t Size() const { return m_size; }
  const std::vector<SEmfRecord>& Records() const { return m_records; }

 private:
  void Clear() { *this = CEmfFile(); }

  CRect m_bounds;
  CRect m_frame;
  CSize m_devicePx;
  CSize m_deviceMm;
  uint32_t m_handles = 0;
  uint32_t m_size = 0;
  std::vector<SEmfRecord> m_records;
};
