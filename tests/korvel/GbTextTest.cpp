// The texts between the library's code page and the host's UTF-8, including
// what cannot be converted, and a conversion after a broken one.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "korvel/GbText.h"

namespace {

TEST(GbText, ConvertsBothWaysAndMarksWhatCannotBe) {
  struct SCase {
    const char* gb;
    const char* utf8;
  };
  const SCase roundTrips[] = {
      {"", ""}, {"CT 45 mm", "CT 45 mm"}, {"\xd5\xc5\xc8\xfd", "张三"}, {"A\xd5\xc5-3", "A张-3"},
  };
  for (const SCase& c : roundTrips) {
    SCOPED_TRACE(c.utf8);
    EXPECT_EQ(Utf8FromGb(c.gb), c.utf8);
    EXPECT_EQ(GbFromUtf8(c.utf8), c.gb);
  }
  // A character outside the code page, and a lead byte the text ends on,
  // become "?" per byte; the next conversion is whole again.
  EXPECT_EQ(GbFromUtf8("a\xf0\x9f\x98\x80" "b"), "a????b");
  EXPECT_EQ(Utf8FromGb("\xd5\xc5\xd5"), "张?");
  EXPECT_EQ(Utf8FromGb("\xc8\xfd"), "三");
  EXPECT_EQ(GbFromUtf8("张"), "\xd5\xc5");
}

TEST(GbText, AWholeConversionFailsOnWhatCannotBeConverted) {
  std::string gb = "left over";
  EXPECT_TRUE(GbFromUtf8Whole("A张", gb));
  EXPECT_EQ(gb, "A\xd5\xc5");
  EXPECT_TRUE(GbFromUtf8Whole("", gb));
  EXPECT_EQ(gb, "");
  for (const char* text : {"a\xf0\x9f\x98\x80", "\xe5\xbc", "\xd5\xc5"}) EXPECT_FALSE(GbFromUtf8Whole(text, gb)) << text;
  // The converter is whole again for the next text.
  EXPECT_EQ(GbFromUtf8("张"), "\xd5\xc5");
}

// Every length about the reads' widths, with one byte above ASCII at each
// place in turn: none is missed where the reads overlap or end.
TEST(GbText, AnyByteAboveAsciiAnywhereIsSeen) {
  for (size_t length = 0; length <= 20; ++length) {
    const std::string plain(length, 'a');
    EXPECT_TRUE(IsAscii(plain)) << length;
    for (size_t at = 0; at < length; ++at) {
      std::string marked = plain;
      marked[at] = '\x80';
      EXPECT_FALSE(IsAscii(marked)) << length << " " << at;
    }
  }
  // Only the text viewed counts, not what follows it.
  EXPECT_TRUE(IsAscii(std::string_view("abc\xd5\xc5", 3)));
}

}  // namespace
