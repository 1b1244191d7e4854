// Plain text files: what a file's bytes read as, and what a text writes.

#include <gtest/gtest.h>

#include <string>

#include "base/PlainTextFile.h"

namespace {

std::string Read(const std::string& file) {
  return PlainTextFromFileBytes({reinterpret_cast<const uint8_t*>(file.data()), file.size()});
}
std::string Write(const std::string& text) {
  const std::vector<uint8_t> bytes = FileBytesFromPlainText(text);
  return {bytes.begin(), bytes.end()};
}

TEST(PlainTextFile, ReadingKeepsEveryByteButPairsZerosAndACutCharacter) {
  struct SCase {
    std::string file, text;
  };
  const SCase cases[] = {
      {std::string(600, 'a'), std::string(600, 'a')},  // more than two 255-byte blocks, all of it
      {"a\r\nb\r\n", "a\nb\n"},
      {"a\rb\n\rc", "a\rb\n\rc"},                        // a lone CR and LF stay
      {"\r\r\n", "\r\n"},
      {std::string("a\0b\0\0c", 6), "abc"},              // zeros are dropped, not an end
      {"\xD2\xBB\xB6", "\xD2\xBB"},                      // 一 and a lead byte without its trail
      {"\xB6\xFE\xB6", "\xB6\xFE"},                      // a trail at or above 0x80 is not a lead
      {"\xD2", ""},
      {"", ""},
  };
  for (const SCase& c : cases) EXPECT_EQ(Read(c.file), c.text) << testing::PrintToString(c.file);
}

TEST(PlainTextFile, EveryLineBreakIsWrittenAsOnePair) {
  EXPECT_EQ(Write("a\rb\nc"), "a\r\nb\r\nc");
  EXPECT_EQ(Write("\r\n"), "\r\n\r\n");
  EXPECT_EQ(Write("\xD2\xBB"), "\xD2\xBB");
  EXPECT_EQ(Write(""), "");
}

}  // namespace
