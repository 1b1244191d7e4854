#include "base/FileExt.h"

#include "platform/Gb2312.h"

std::string GetFileExt(const std::string& fileName) {
  size_t dot = std::string::npos;
  for (size_t i = 0; i < fileName.size(); ++i) {
    const unsigned char b = static_cast<unsigned char>(fileName[i]);
    if (IsLeadByte(b) && i + 1 < fileName.size()) {
      ++i;  // the trail byte of a two-byte character is never a "."
    } else if (b == '.') {
      dot = i;
    }
  }
  return dot == std::string::npos ? std::string() : fileName.substr(dot + 1);
}
