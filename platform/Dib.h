#pragma once
// Device-independent bitmaps: pixels in memory as 32-bit 0xAARRGGBB values,
// top row first, plus what the file they came from said (bit depth, palette,
// resolution), so that a bitmap read from a BMP file and written back unchanged
// gives the same bytes. BMP reading checks every header field against the data:
// a truncated or lying file is refused with a message, never read past its end.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Types.h"

class CDC;

struct RGBQUAD {
  BYTE rgbBlue = 0;
  BYTE rgbGreen = 0;
  BYTE rgbRed = 0;
  BYTE rgbReserved = 0;
  friend bool operator==(const RGBQUAD&, const RGBQUAD&) = default;
};

class CDib {
 public:
  // Bitmaps larger than this many pixels are refused rather than allocated
  // (an A4 page at 600 dpi has 35 million); whoever renders keeps under it.
  static constexpr uint64_t kMaxPixels = 1ull << 26;

  CDib() = default;
  // A 32-bit bitmap (written as 24-bit unless SetBitCount says otherwise).
  CDib(int width, int height, COLORREF fill = RGB(255, 255, 255));

  int Width() const { return m_width; }
  int Height() const { return m_height; }
  bool IsEmpty() const { return m_width <= 0 || m_height <= 0; }
  COLORREF GetPixel(int x, int y) const;
  void SetPixel(int x, int y, COLORREF c);
  // Row-major, top row first, 0xAARRGGBB.
  const uint32_t* Pixels() const { return m_pixels.data(); }
  uint32_t* MutablePixels();

  // The bit depth a BMP file is written with (1, 4, 8, 24 or 32).
  int BitCount() const { return m_bitCount; }
  void SetBitCount(int bits);
  const std::vector<RGBQUAD>& Palette() const { return m_palette; }
  void SetPalette(const std::vector<RGBQUAD>& palette);
  int XPelsPerMeter() const { return m_xPelsPerMeter; }
  int YPelsPerMeter() const { return m_yPelsPerMeter; }

  // Reads a BMP file image (file header and bitmap); false with a message for
  // anything malformed; the bitmap is left unchanged then.
  bool ReadBmp(const std::vector<uint8_t>& bytes, std::string* error);
  bool ReadBmpFile(const std::string& path, std::string* error);
  // A packed bitmap (header, palette, bits; no file header), as the clipboard
  // and archived pictures carry it.
  bool ReadPacked(const uint8_t* data, size_t size, std::string* error);
  std::vector<uint8_t> WriteBmp() const;
  std::vector<uint8_t> WritePacked() const;
  bool WriteBmpFile(const std::string& path, std::string* error) const;

  // Mirrored left to right.
  void MirrorHorizontal();
  // The device pixels of the rectangle (device coordinates) of an image DC;
  // an empty bitmap for other targets.
  static CDib Capture(const CDC& dc, const CRect& rcDevice);

 private:
  bool Decode(const uint8_t* data, size_t size, size_t bitsOffset, size_t bitsLimit, std::string* error);
  std::vector<uint8_t> Encode(bool withFileHeader) const;
  void Touch();

  int m_width = 0;
  int m_height = 0;
  std::vector<uint32_t> m_pixels;
  int m_bitCount = 24;
  std::vector<RGBQUAD> m_palette;
  // Palette indexes as read, kept while the pixels are unchanged so that
  // palettes with repeated colours write back as they were.
  std::vector<uint8_t> m_indexes;
  bool m_coreHeader = false;
  bool m_topDown = false;
  int m_xPelsPerMeter = 0;
  int m_yPelsPerMeter = 0;
  uint32_t m_clrImportant = 0;
  bool m_paletteCountStored = false;  // biClrUsed was non-zero in the file
};
