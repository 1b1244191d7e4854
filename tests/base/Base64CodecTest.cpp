/*
 * Checks Base64 encoding and its two ways of decoding. The lenient decoder fills a caller's buffer
 * sized by Base64DecodedSize and tolerates bad input, while the checked one refuses it and fills a
 * vector. Known pairs, malformed texts and random data of many lengths are used.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "base/Base64Codec.h"

namespace {

TEST(Base64Codec, StandardAlphabetAndPadding) {
  struct Case { std::string bytes, text; };
  // The bytes with a zero inside need an explicit length, or the string would end there. The last
  // two cases reach the alphabet's '/' and '+'.
  const Case cases[] = {{"", ""},         {"f", "Zg=="},     {"fo", "Zm8="},    {"foo", "Zm9v"},
                        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
                        {std::string("\xFF\xFE\x00", 3), "//4A"}, {"\xFB\xEF", "++8="}};
  for (const Case& c : cases) {
    const auto* data = reinterpret_cast<const uint8_t*>(c.bytes.data());
    EXPECT_EQ(Base64Encode(data, c.bytes.size()), c.text);
    std::string back(Base64DecodedSize(c.text.data(), c.text.size()), '\0');
    EXPECT_EQ(Base64Decode(c.text.data(), c.text.size(), reinterpret_cast<uint8_t*>(back.data())), c.bytes.size());
    EXPECT_EQ(back, c.bytes);
    EXPECT_TRUE(IsValidBase64(c.text));
    std::vector<uint8_t> checked;
    ASSERT_TRUE(Base64DecodeChecked(c.text, checked)) << c.text;
    EXPECT_EQ(std::string(checked.begin(), checked.end()), c.bytes);
  }
}

TEST(Base64Codec, LenientDecodeAndStrictCheck) {
  // Only whole groups count; a foreign character reads as 0.
  EXPECT_EQ(Base64DecodedSize("Zm9vYg", 6), 3u);
  uint8_t out[8] = {};
  EXPECT_EQ(Base64Decode("Zm9vYg", 6, out), 3u);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(out), 3), "foo");
  EXPECT_EQ(Base64DecodedSize("====", 4), 0u);
  EXPECT_EQ(Base64DecodedSize("A=", 2), 0u);
  for (const char* bad : {"Zm9vYg", "Zm9v\nYmFy", "Zm9v!mFy", "Zg=a", "Z===", "====", "Zm9vY===", "Zm9=Zm9v"}) {
    EXPECT_FALSE(IsValidBase64(bad)) << bad;
    // Starts with one byte in it, so the emptiness check proves that a refusal clears old content.
    std::vector<uint8_t> bytes = {1};
    EXPECT_FALSE(Base64DecodeChecked(bad, bytes)) << bad;
    EXPECT_TRUE(bytes.empty());
  }
}

// Lengths 0 to 300 cover all three remainders modulo 3, and thus no, one and two padding signs.
// The fixed seed repeats the same data in each run.
TEST(Base64Codec, LongDataRoundTripsAtEveryLength) {
  std::mt19937 rng(3);
  std::vector<uint8_t> data(300);
  for (auto& b : data) b = uint8_t(rng());
  for (size_t n = 0; n <= data.size(); ++n) {
    const std::string text = Base64Encode(data.data(), n);
    std::vector<uint8_t> back;
    ASSERT_TRUE(Base64DecodeChecked(text, back)) << n;
    EXPECT_EQ(back, std::vector<uint8_t>(data.begin(), data.begin() + long(n))) << n;
    // Eight marker bytes follow the decoded size, so a write just past the end would show.
    std::vector<uint8_t> lenient(Base64DecodedSize(text.data(), text.size()) + 8, 0xEE);
    EXPECT_EQ(Base64Decode(text.data(), text.size(), lenient.data()), n);
    EXPECT_TRUE(std::equal(back.begin(), back.end(), lenient.begin())) << n;
    EXPECT_EQ(lenient[n], 0xEE) << n;  // nothing written past the decoded count
  }
}

}  // namespace
