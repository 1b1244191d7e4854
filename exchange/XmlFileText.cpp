// The text of an XML file (see the header).

#include "exchange/XmlFileText.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/File.h"
#include "platform/Gb2312.h"
#include "platform/Utf16.h"

namespace {
// Beyond any document a host hands over as XML.
constexpr size_t kMaxXmlFileBytes = size_t(256) << 20;
}  // namespace

// The text is set before the length check, so a short one is still handed out with false; a file
// that can't be read leaves it untouched.
bool ReadXmlFileText(const std::string& path, std::string& text) {
  std::vector<uint8_t> bytes;
  try {
    bytes = ReadFileBytes(path, kMaxXmlFileBytes);
  } catch (const CFileException&) {
    return false;
  }
  if (bytes.size() >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE) {
    std::u16string wide;
    wide.reserve((bytes.size() - 2) / 2);
    // Only whole pairs are taken; an odd last byte is left out.
    for (size_t i = 2; i + 1 < bytes.size(); i += 2) {
      const char16_t unit = char16_t(bytes[i] | (bytes[i + 1] << 8));
      if (unit == 0) break;
      wide.push_back(unit);
    }
    text = Utf8ToGb2312(Utf16ToUtf8(wide));
  } else {
    const auto zero = std::find(bytes.begin(), bytes.end(), uint8_t(0));
    text.assign(bytes.begin(), zero);
  }
  // Signed sizes let the limit fall below zero: 30 bytes give 15 - 20 = -5, so even an empty text
  // passes, while 100 bytes need 30.
  return int64_t(text.size()) >= int64_t(bytes.size()) / 2 - 20;
}
