#pragma once
// A Windows metafile read from untrusted bytes: the optional 22-byte placeable
// header, the 18-byte metafile header and the records, each checked to lie
// within the metafile's own size (mtSize) and the bytes given. The records
// point into the bytes, which must outlive the reader.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

struct SWmfRecord {
  uint16_t function = 0;
  std::span<const uint8_t> params;  // after the 6-byte record header
};

class CWmfFile {
 public:
  static constexpr uint32_t kPlaceableKey = 0x9AC6CDD7;
  static constexpr size_t kPlaceableSize = 22;
  static constexpr size_t kHeaderSize = 18;
  static constexpr uint16_t kMemoryMetafile = 1;
  static constexpr uint16_t kDiskMetafile = 2;

  // False with a message for anything malformed; the reader is then empty.
  bool Read(std::span<const uint8_t> file, std::string* error);
  // Whether the bytes start as a metafile does (a placeable key, or a
  // metafile header of type 1 or 2), without reading the records.
  static bool LooksLikeWmf(std::span<const uint8_t> file);

  bool HasPlaceable() const { return m_hasPlaceable; }
  // The placeable header as stored (zeros without one).
  const std::array<uint8_t, kPlaceableSize>& PlaceableBytes() const { return m_placeable; }
  // The bounding box (left, top, right, bottom) and units per inch of the
  // placeable header.
  int BoxLeft() const { return Box(6); }
  int BoxTop() const { return Box(8); }
  int BoxRight() const { return Box(10); }
  int BoxBottom() const { return Box(12); }
  int UnitsPerInch() const { return m_placeable[14] | m_placeable[15] << 8; }

  // The metafile from its header on: mtSize words.
  std::span<const uint8_t> Metafile() const { return m_metafile; }
  uint16_t Version() const { return m_version; }
  // The size of the object table the records index.
  uint16_t ObjectCount() const { return m_objectCount; }
  const std::vector<SWmfRecord>& Records() const { return m_records; }

 private:
  int Box(size_t at) const { return int16_t(m_placeable[at] | m_placeable[at + 1] << 8); }
  void Clear();

  bool m_hasPlaceable = false;
  std::array<uint8_t, kPlaceableSize> m_placeable{};
  std::span<const uint8_t> m_metafile;
  uint16_t m_version = 0;
  uint16_t m_objectCount = 0;
  std::vector<SWmfRecord> m_records;
};
