#include "platform/Gb2312.h"

#include <gtest/gtest.h>

namespace {

TEST(Gb2312, LeadBytes) {
  // Every byte from 0x80 up opens a two-byte character, 0x80 and 0xFF too,
  // although no GB2312 character starts with them.
  for (int b = 0; b < 256; ++b) EXPECT_EQ(IsLeadByte(uint8_t(b)), b >= 0x80) << b;
  // A lead byte at the very end stands alone.
  EXPECT_EQ(CharLengthAt("a\xB0", 1), 1u);
  EXPECT_EQ(CharLengthAt("\xB0\xA1", 0), 2u);
  EXPECT_EQ(CharLengthAt("ab", 2), 0u);
  EXPECT_EQ(CharLengthAt("\x80" "a", 0), 2u);
  EXPECT_EQ(CharLengthAt("\xFF" "a", 0), 2u);
}

TEST(Gb2312, ByteAfterAnOutOfRangeLeadIsNotFolded) {
  // The letter after 0x80 or 0xFF is the second half of a character, as a
  // text object stores it, so case folding leaves it alone.
  for (const char* lead : {"\x80", "\xFF"}) {
    const std::string lower = std::string(lead) + "a" + "b";
    EXPECT_EQ(UpperCased(lower), std::string(lead) + "aB");
    EXPECT_NE(CompareNoCase(lower, std::string(lead) + "AB"), 0);
    EXPECT_EQ(CompareNoCase(lower, std::string(lead) + "aB"), 0);
  }
}

TEST(Gb2312, CompareNoCase) {
  struct Case {
    const char* a;
    const char* b;
    int sign;
  } cases[] = {
      {"abc", "ABC", 0},
      {"Sheet1", "sHEET1", 0},
      {"a", "b", -1},
      {"B", "a", 1},
      {"ab", "a", 1},
      {"", "", 0},
      {"", "a", -1},
      // The second byte of a pair is never folded: B0 61 and B0 41 are two
      // different characters.
      {"\xB0\x61", "\xB0\x41", 1},
      {"x\xB0\x61", "X\xB0\x61", 0},
      // 工作表 with a Latin suffix in either case.
      {"\xB9\xA4\xD7\xF7\xB1\xED" "a", "\xB9\xA4\xD7\xF7\xB1\xED" "A", 0},
      // Bytes compare unsigned: a two-byte character sorts after ASCII.
      {"z", "\xB0\xA1", -1},
      // Letters folded on both sides of a pair; a lead byte alone at the end
      // is shorter than the pair it opens.
      {"ab\xB0\x61z", "AB\xB0\x61Z", 0},
      {"a\xB0", "a\xB0\x61", -1},
  };
  for (const Case& c : cases) {
    const int r = CompareNoCase(c.a, c.b);
    EXPECT_EQ((r > 0) - (r < 0), c.sign) << c.a << " vs " << c.b;
    EXPECT_EQ(EqualsNoCase(c.a, c.b), c.sign == 0);
  }
}

TEST(Gb2312, UpperAndLowerLeaveTrailBytes) {
  std::string s = "ab\xB0\x61" "cd\x81\x7A" "e\xB0";
  MakeUpper(s);
  EXPECT_EQ(s, "AB\xB0\x61" "CD\x81\x7A" "E\xB0");
  MakeLower(s);
  EXPECT_EQ(s, "ab\xB0\x61" "cd\x81\x7A" "e\xB0");
  EXPECT_EQ(UpperCased("sum(a1:b2)"), "SUM(A1:B2)");
}

TEST(Gb2312, ConvertsBothWays) {
  EXPECT_EQ(Utf8ToGb2312("中文ABC"), "\xD6\xD0\xCE\xC4" "ABC");
  EXPECT_EQ(Gb2312ToUtf8("\xD6\xD0\xCE\xC4" "ABC"), "中文ABC");
  EXPECT_EQ(Utf8ToGb2312(""), "");
  EXPECT_EQ(Gb2312ToUtf8(""), "");
  // GBK beyond GB2312, and the middle dot and Roman numerals of the lists.
  const std::string sample = "·1· Ⅰ Ⅹ 〇 ■ 鍂";
  EXPECT_EQ(Gb2312ToUtf8(Utf8ToGb2312(sample)), sample);
  // A long text crosses the converter's buffer.
  std::string longText;
  for (int i = 0; i < 2000; ++i) longText += "表元";
  EXPECT_EQ(Gb2312ToUtf8(Utf8ToGb2312(longText)), longText);
}

TEST(Gb2312, BadInputIsReplacedNeverFatal) {
  struct Case {
    std::string gb;
    std::string utf8;
  } toUtf8[] = {
      {"\xFF", "\uFFFD"},
      {"a\xD6", "a\uFFFD"},              // a pair cut off at the end
      {"\x81\x20" "b", "\uFFFD b"},      // a lead byte without a valid second byte
      {std::string("x\0y", 3), std::string("x\0y", 3)},
  };
  for (const Case& c : toUtf8) EXPECT_EQ(Gb2312ToUtf8(c.gb), c.utf8);

  struct Back {
    std::string utf8;
    std::string gb;
  } toGb[] = {
      {"\xF0\x9F\x98\x80!", "?!"},  // U+1F600 has no code page 936 form
      {"a\xC3", "a?"},              // cut-off UTF-8
      {"\xE4\xB8" "b", "?b"},       // broken sequence
      {"\x80z", "?z"},              // a stray continuation byte
  };
  for (const Back& c : toGb) EXPECT_EQ(Utf8ToGb2312(c.utf8), c.gb) << c.utf8;
}

}  // namespace
