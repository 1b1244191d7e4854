/*
 * Checks CBase64Coder and CTextCoder through helpers that take the base class by reference, so the
 * same encode and decode path serves both. Round trips compare the decoded bytes with the input.
 */
#include <gtest/gtest.h>

#include <string>

#include "base/Base64Coder.h"

namespace {

std::string EncodeWith(CTextCoder& coder, const std::string& bytes) {
  std::unique_ptr<char[]> text;
  size_t length = 0;
  EXPECT_EQ(coder.Encode(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), text, length), 1);
  // The length leaves out the terminator, yet the buffer must hold it.
  EXPECT_EQ(text[length], '\0');
  return std::string(text.get(), length);
}

std::string DecodeWith(CTextCoder& coder, const std::string& text) {
  std::unique_ptr<uint8_t[]> data;
  size_t count = 0;
  EXPECT_EQ(coder.Decode(text.data(), text.size(), data, count), 1);
  return std::string(reinterpret_cast<const char*>(data.get()), count);
}

TEST(Base64Coder, PaddingAndRoundTrip) {
  CBase64Coder coder;
  EXPECT_EQ(EncodeWith(coder, "abc"), "YWJj");
  EXPECT_EQ(EncodeWith(coder, "ab"), "YWI=");
  EXPECT_EQ(EncodeWith(coder, "a"), "YQ==");
  for (const char* s : {"", "a", "ab", "abc", "\xFF\x00\x80 binary"}) {
    const std::string bytes(s, std::char_traits<char>::length(s) + (s[0] == '\xFF' ? 0 : 0));
    EXPECT_EQ(DecodeWith(coder, EncodeWith(coder, bytes)), bytes);
  }
  EXPECT_EQ(DecodeWith(coder, "YWJjYQ"), "abc");  // only whole groups decode
  EXPECT_EQ(DecodeWith(coder, "===="), "");
}

TEST(TextCoder, OddCharactersBelow128) {
  CTextCoder coder;
  std::string all;
  for (int b = 0; b < 256; ++b) all += char(b);
  all += "x";  // a final group of two
  const std::string text = EncodeWith(coder, all);
  // 257 bytes are 85 groups of three, giving 340 characters, and a rest of two bytes, giving 3
  // more: 343.
  EXPECT_EQ(text.size(), 4 * (all.size() / 3) + 2 + 1);
  for (char c : text) {
    EXPECT_EQ(static_cast<unsigned char>(c) % 2, 1);
    EXPECT_LT(static_cast<unsigned char>(c), 128);
  }
  EXPECT_EQ(DecodeWith(coder, text), all);
  EXPECT_EQ(DecodeWith(coder, EncodeWith(coder, "q")), "q");
  // Bit 0 is the highest: bits 0 to 1 give 11000000 and bits 6 to 7 give 00000011, both ends
  // included.
  EXPECT_EQ(CTextCoder::BitMask(0, 1), 0xC0);
  EXPECT_EQ(CTextCoder::BitMask(6, 7), 0x03);
  EXPECT_EQ(CTextCoder::BitMask(0, 7), 0xFF);
}

}  // namespace
