#pragma once
// The JPEG loader the rest of the system uses: decodes a file or bytes with
// the system's own decoder and keeps the last image that decoded, as the
// bytes of a 32-bit BMP file. Results are the codes of JpegCodes.h.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Types.h"

class CDC;
class CDib;
class CJpegDecoder;

class CJpegImage {
 public:
  CJpegImage();
  virtual ~CJpegImage();
  CJpegImage(const CJpegImage&) = delete;
  CJpegImage& operator=(const CJpegImage&) = delete;

  int LoadFile(const std::string& path);
  // A failed decoding leaves no image held.
  int DecodeMemory(const uint8_t* data, size_t size);
  int SaveBmp(const std::string& path) const;
  // (0, 0) without an image.
  CSize GetSize() const;
  // The source rectangle counts from the top row.
  int Draw(CDC& dc, int x, int y, int width, int height, int srcX, int srcY, int srcWidth, int srcHeight,
           DWORD rop) const;
  // The image as a bitmap: 0, or 1 without an image.
  int ToBitmap(CDib& bitmap) const;

  bool HasImage() const { return m_pDecoder != nullptr; }
  // The BMP file of the image held; empty without one.
  const std::vector<uint8_t>& FileImage() const;
  // Hands the BMP file on; the object holds no image afterwards.
  std::vector<uint8_t> TakeFileImage();

 private:
  std::unique_ptr<CJpegDecoder> m_pDecoder;
};
