#pragma once
// A vector picture of the document: one enhanced metafile and the 24-byte
// placeable header of the Windows metafile it came from (zeros without one).
// Windows metafiles are converted when they are read; the record keeps the
// enhanced metafile's bytes, so documents open alike everywhere.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/EmfFile.h"
#include "platform/Object.h"
#include "platform/Types.h"

class CDC;

class CMetaFile : public CObject {
  DECLARE_SERIAL(CMetaFile)
 public:
  static constexpr size_t kHeaderSize = 24;

  // How Play places the picture's natural size in the rectangle.
  enum Placement {
    kStretch = 0,
    kTopLeft = 1, kTopCentre = 2, kTopRight = 3,
    kMiddleLeft = 4, kMiddleCentre = 5, kMiddleRight = 6,
    kBottomLeft = 7, kBottomCentre = 8, kBottomRight = 9,
    kStretchWhole = 10,
    kFit = 11,
  };

  CMetaFile() = default;
  ~CMetaFile() override;
  CMetaFile(const CMetaFile&) = delete;
  CMetaFile& operator=(const CMetaFile&) = delete;

  // Reads the Windows metafile file; a file that cannot be read is reported
  // in a message box and gives false.
  bool LoadWmfFile(const std::string& path);
  // A Windows metafile's bytes, with or without a placeable header; true when
  // an enhanced metafile was made. The metafile is left empty otherwise.
  bool ReadWmf(std::span<const uint8_t> bytes);
  // Whether the bytes start as a Windows metafile does.
  static bool IsWmfFile(std::span<const uint8_t> bytes);

  void Play(CDC& dc, const CRect& rc, int placement) const;
  // The rectangle of Play for a natural size in 0.1 mm.
  static CRect PlaceRect(const CRect& rc, int naturalWidth, int naturalHeight, int placement);

  void Serialize(CArchive& ar) override;
  void Clear();
  bool IsEmpty() const { return m_emf.IsEmpty(); }

  const std::array<uint8_t, kHeaderSize>& Header() const { return m_header; }
  // The enhanced metafile's bytes, as the record stores them.
  const std::vector<uint8_t>& EmfBytes() const { return m_emfBytes; }
  // Takes enhanced metafile bytes; false (and empty) when they are no valid
  // enhanced metafile.
  bool SetEmfBytes(std::vector<uint8_t> bytes);
  // The natural size in 0.1 mm from the placeable header; 0 x 0 without
  // units per inch.
  CSize NaturalSize() const;

 private:
  std::array<uint8_t, kHeaderSize> m_header{};
  std::vector<uint8_t> m_emfBytes;
  CEmfFile m_emf;  // reads m_emfBytes
};
