/*
 * Loads a picture file into a bitmap, or into an image object of a fixed initial size, and answers
 * any failure it detects with null. JPEG data is recognised by its first two bytes, not by the
 * file name.
 */
#include "graphics/PictureImport.h"

#include <cstdint>
#include <new>
#include <vector>

#include "graphics/Dibmap.h"
#include "graphics/Image.h"
#include "platform/File.h"
#include "platform/JpegCodes.h"
#include "platform/JpegImage.h"

namespace {

constexpr size_t kMaxPath = 260;
constexpr uint8_t kJpegStart[] = {0xFF, 0xD8};
const CRect kImportedRect(0, 0, 100, 100);

bool IsJpeg(const std::vector<uint8_t>& bytes) {
  return bytes.size() >= 2 && bytes[0] == kJpegStart[0] && bytes[1] == kJpegStart[1];
}

}  // namespace

namespace PictureImport {

bool FileExists(const std::string& path) {
  if (path.empty() || path.size() > kMaxPath) return false;
  std::string name = path;
  // One trailing separator is dropped, but a lone one is kept, as the name would become empty.
  if (name.size() > 1 && (name.back() == '/' || name.back() == '\\')) name.pop_back();
  // The leading colons matter: without them this function would call itself.
  return ::FileExists(name);
}

std::unique_ptr<CDibmap> LoadDibFromFile(const std::string& path) {
  if (!FileExists(path)) return nullptr;
  std::vector<uint8_t> bytes;
  try {
    bytes = ReadFileBytes(path);
  } catch (const CFileException&) {
    // Reading can fail even though the file was just found.
    return nullptr;
  }
  if (IsJpeg(bytes)) {
    CJpegImage jpeg;
    if (jpeg.DecodeMemory(bytes.data(), bytes.size()) != kJpegOk) return nullptr;
    // The decoded JPEG replaces the bytes, so both kinds share the path below.
    bytes = jpeg.TakeFileImage();
  }
  auto dib = std::make_unique<CDibmap>();
  if (!dib->SetFileImage(std::move(bytes)) || dib->Decoded() == nullptr) return nullptr;
  return dib;
}

std::unique_ptr<CImage> CreateImageFromFile(const std::string& path) {
  std::unique_ptr<CDibmap> dib = LoadDibFromFile(path);
  if (!dib) return nullptr;
  return std::make_unique<CImage>(kImportedRect, nullptr, std::move(dib));
}

}  // namespace PictureImport
