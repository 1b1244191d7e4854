#include "base/Base64File.h"

#include <vector>

#include "base/Base64Codec.h"
#include "platform/File.h"

int Base64ToFile(const std::string& text, const std::string& path) {
  if (path.empty()) return 0;
  // The text comes from a host program: a damaged one is refused rather than
  // decoded into a file that only looks right; its line breaks are not damage.
  std::vector<uint8_t> bytes;
  if (!Base64DecodeWrapped(text, bytes)) return 0;
  try {
    WriteFileAtomically(path, bytes);
  } catch (const CFileException&) {
    return 0;
  }
  return 1;
}

std::string FileToBase64(const std::string& path) {
  try {
    const std::vector<uint8_t> bytes = ReadFileBytes(path);
    return Base64Encode(bytes.data(), bytes.size());
  } catch (const CFileException&) {
    return {};
  }
}
