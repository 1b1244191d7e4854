#pragma once
// One bitmap of the document, kept as the complete image of its BMP file (file
// header, bitmap header, colour table, rows bottom-up), so that what a file or
// a stored document held is stored again byte for byte. Only bytes that the
// hardened BMP reader accepts are drawn; they are decoded once, on the first
// draw after a change, never on every paint.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/Dib.h"
#include "platform/Object.h"
#include "platform/Types.h"

class CArchive;
class CDC;
class CImageDC;

class CDibmap : public CObject {
  DECLARE_SERIAL(CDibmap)
 public:
  static constexpr size_t kFileHeaderSize = 14;

  CDibmap();
  ~CDibmap() override;
  // All bytes copied.
  CDibmap(const CDibmap& other);
  CDibmap& operator=(const CDibmap&) = delete;
  // The pixels of the image DC as a bitmap of that bit count (1, 4, 8 or 24;
  // any other takes the DC's 24), run-length coded at 4 and 8 bits when
  // compress is set. Empty for a DC without pixels.
  CDibmap(const CImageDC& dc, int bitCount, bool compress);

  // DWORD size, then that many bytes.
  void Serialize(CArchive& ar) override;

  // Takes the bytes as the file image; true when they start with "BM".
  bool SetFileImage(std::vector<uint8_t> bytes);
  // The whole file; false when it cannot be read or is no BMP file.
  bool ReadFile(const std::string& path);
  // As ReadFile, telling the user "<path> : Read file error!" on failure.
  bool LoadFile(const std::string& path);
  bool WriteFile(const std::string& path) const;
  // 1 on success; 0 after telling the user "<path> : Write file error!".
  int SaveFile(const std::string& path) const;

  std::span<const uint8_t> Bytes() const { return m_block; }
  uint32_t GetSize() const { return uint32_t(m_block.size()); }
  bool IsEmpty() const { return m_block.empty(); }
  int GetBitCount() const { return m_nBitCount; }
  // From the header, whose fields are checked against the block: 0 for an
  // empty bitmap or a header the block does not hold.
  int GetWidth() const;
  int GetHeight() const;
  // The colour table's entries (after a core header widened to four bytes);
  // empty for more than 8 bits per pixel without a used-colour count.
  std::vector<RGBQUAD> GetPalette() const;
  // The decoded pixels, or null when the hardened reader refuses the bytes.
  const CDib* Decoded() const;

  // Each answers StretchDIBits' result, 0 without drawable pixels.
  // The source rectangle counts from the top row.
  int DrawPart(CDC& dc, int left, int top, int right, int bottom, int srcLeft, int srcTop, int srcRight,
               int srcBottom, DWORD rop) const;
  // Natural size at (x, y), clipped to the limits; a clipped bitmap shows its
  // lower part, as the file's bottom-up rows put it.
  int Draw(CDC& dc, int x, int y, int rightLimit, int bottomLimit, DWORD rop) const;
  int DrawTiled(CDC& dc, int left, int top, int right, int bottom) const;
  int DrawCentered(CDC& dc, int left, int top, int right, int bottom) const;
  int DrawStretched(CDC& dc, int left, int top, int right, int bottom) const;

  // 24-bit bitmaps only: 1 when every row was mirrored, else 0.
  int MirrorHorizontal();
  // 24-bit bitmaps only, y counted from the top; false outside the bitmap.
  bool GetPixel24(int x, int y, COLORREF* color) const;
  bool SetPixel24(int x, int y, COLORREF color);

 private:
  struct SLayout;
  // Where the rows of an uncompressed 24-bit bitmap lie, checked against the block.
  bool Rows24(SLayout* layout) const;
  void Changed();

  std::vector<uint8_t> m_block;
  int m_nBitCount = 0;
  mutable std::unique_ptr<CDib> m_pDecoded;
  mutable bool m_bDecodeTried = false;
};
