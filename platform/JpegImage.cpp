/*
 * Wraps a decoder object as the image itself: a successful decoding keeps its decoder, and saving,
 * drawing and bitmap conversion all read the BMP bytes that decoder holds. Having no decoder is
 * the one sign of having no image, so each accessor tests for that first. File and memory
 * exceptions on reading become result codes.
 */
#include "platform/JpegImage.h"

#include <new>

#include "platform/JpegCodes.h"
#include "platform/JpegDecoder.h"
#include "platform/DC.h"
#include "platform/Dib.h"
#include "platform/File.h"

CJpegImage::CJpegImage() = default;
CJpegImage::~CJpegImage() = default;

int CJpegImage::LoadFile(const std::string& path) {
  std::vector<uint8_t> bytes;
  try {
    bytes = ReadFileBytes(path);
  } catch (const CFileException&) {
    return kJpegCannotOpen;
  } catch (const std::bad_alloc&) {
    return kJpegFileMemory;
  }
  // Up to here the decoder is untouched, so a file that cannot be read or is empty leaves the
  // image held as it was.
  if (bytes.empty()) return kJpegEmptyFile;
  return DecodeMemory(bytes.data(), bytes.size());
}

int CJpegImage::DecodeMemory(const uint8_t* data, size_t size) {
  if (data == nullptr) return kJpegNullData;
  if (size == 0) return kJpegNoData;
  // Each decoding gets a fresh decoder, so no tables or sizes carry over from an earlier image.
  auto decoder = std::make_unique<CJpegDecoder>();
  const int result = decoder->Decode(data, size);
  m_pDecoder = result == kJpegOk ? std::move(decoder) : nullptr;
  return result;
}

int CJpegImage::SaveBmp(const std::string& path) const {
  if (!m_pDecoder) return kJpegSaveNoImage;
  try {
    WriteFileAtomically(path, m_pDecoder->FileImage());
  } catch (const CFileException&) {
    return kJpegSaveFailed;
  }
  return kJpegSaved;
}

CSize CJpegImage::GetSize() const {
  if (!m_pDecoder) return CSize(0, 0);
  return CSize(m_pDecoder->Width(), m_pDecoder->Height());
}

const std::vector<uint8_t>& CJpegImage::FileImage() const {
  // Static, because the reference returned must outlive the call.
  static const std::vector<uint8_t> kNone;
  return m_pDecoder ? m_pDecoder->FileImage() : kNone;
}

std::vector<uint8_t> CJpegImage::TakeFileImage() {
  if (!m_pDecoder) return {};
  std::vector<uint8_t> file = m_pDecoder->TakeFileImage();
  // Dropped after the move, since the decoder would otherwise still report a size for pixels it no
  // longer has.
  m_pDecoder.reset();
  return file;
}

int CJpegImage::ToBitmap(CDib& bitmap) const {
  if (!m_pDecoder) return 1;
  std::string error;
  return bitmap.ReadBmp(m_pDecoder->FileImage(), &error) ? 0 : 1;
}

int CJpegImage::Draw(CDC& dc, int x, int y, int width, int height, int srcX, int srcY, int srcWidth, int srcHeight,
                     DWORD rop) const {
  if (!m_pDecoder) return kJpegDrawNoImage;
  if (srcWidth > m_pDecoder->Width() || srcHeight > m_pDecoder->Height()) return kJpegDrawSourceTooLarge;
  CDib dib;
  // The whole BMP is read into a new bitmap on each draw; a caller that draws often can keep the
  // result of ToBitmap instead.
  if (ToBitmap(dib) != 0) return kJpegDrawFailed;
  return dc.StretchDIBits(x, y, width, height, srcX, srcY, srcWidth, srcHeight, dib, rop) == 0 ? kJpegDrawFailed
                                                                                                 : kJpegDrawn;
}
