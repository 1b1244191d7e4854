#include "base/PlainTextFile.h"

#include "platform/Gb2312.h"

std::string PlainTextFromFileBytes(std::span<const uint8_t> bytes) {
  std::string text;
  text.reserve(bytes.size());
  for (size_t i = 0; i < bytes.size(); ++i) {
    const uint8_t c = bytes[i];
    if (c == 0) continue;
    if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') continue;
    text.push_back(char(c));
  }
  // Counted from the start, so that a trail byte at or above 0x80 is never
  // taken for a lead.
  size_t at = 0;
  while (at < text.size()) at += IsLeadByte(uint8_t(text[at])) ? 2 : 1;
  if (at > text.size()) text.pop_back();
  return text;
}

std::vector<uint8_t> FileBytesFromPlainText(std::string_view text) {
  std::vector<uint8_t> bytes;
  bytes.reserve(text.size() + text.size() / 16);
  for (const char c : text) {
    if (c == '\r' || c == '\n') {
      bytes.push_back('\r');
      bytes.push_back('\n');
    } else {
      bytes.push_back(uint8_t(c));
    }
  }
  return bytes;
}
