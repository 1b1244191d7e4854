#include "platform/Clipboard.h"

#include <gtest/gtest.h>

namespace {

void Put(unsigned format, const std::string& bytes) {
  ASSERT_TRUE(OpenClipboard());
  ASSERT_TRUE(EmptyClipboard());
  ASSERT_TRUE(SetClipboardData(format, bytes));
  ASSERT_TRUE(CloseClipboard());
}

TEST(Clipboard, RegisteredFormatsAreStablePerName) {
  const unsigned object = RegisterClipboardFormat("Vexel Object");
  EXPECT_GE(object, 0xC000u);
  EXPECT_EQ(RegisterClipboardFormat("Vexel Object"), object);
  EXPECT_EQ(RegisterClipboardFormat("VEXEL OBJECT"), object);
  const unsigned text = RegisterClipboardFormat("Vexel FormatText");
  EXPECT_NE(text, object);
  EXPECT_EQ(RegisterClipboardFormat(""), 0u);
  EXPECT_EQ(GetClipboardFormatName(object), "Vexel Object");
  EXPECT_EQ(GetClipboardFormatName(CF_TEXT), "");
  EXPECT_EQ(ClipboardFormatMimeType(object), "application/x-vexel-vexel-object");
  EXPECT_EQ(ClipboardFormatMimeType(RegisterClipboardFormat("TablePage")), "application/x-vexel-tablepage");
  // Names that differ by more than case travel apart.
  EXPECT_NE(ClipboardFormatMimeType(RegisterClipboardFormat("Vexel-Object")), ClipboardFormatMimeType(object));
  EXPECT_EQ(ClipboardFormatMimeType(0xC000 + 5000), "");
}

TEST(Clipboard, BytesComeBackExactly) {
  const unsigned format = RegisterClipboardFormat("Vexel WorkForm");
  std::string all;
  for (int i = 0; i < 256; ++i) all += char(i);
  Put(format, all);
  EXPECT_TRUE(IsClipboardFormatAvailable(format));
  EXPECT_EQ(GetClipboardData(format), all);
  // Writing a new content replaces the old one whole.
  Put(CF_DIB, std::string("BM\0\1", 4));
  EXPECT_FALSE(IsClipboardFormatAvailable(format));
  EXPECT_EQ(GetClipboardData(CF_DIB), std::string("BM\0\1", 4));
  EXPECT_EQ(GetClipboardData(format), std::nullopt);
}

TEST(Clipboard, TextIsCodePage936AndEndsAtZero) {
  Put(CF_TEXT, std::string("\xB1\xED\xD4\xAA" "A\0tail", 10));
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
  EXPECT_EQ(GetClipboardData(CF_TEXT), "\xB1\xED\xD4\xAA" "A");
  // A byte that is no code page 936 text still comes back as it was.
  Put(CF_TEXT, "a\xFF");
  EXPECT_EQ(GetClipboardData(CF_TEXT), "a\xFF");
}

TEST(Clipboard, WritesGatherUntilClose) {
  const unsigned object = RegisterClipboardFormat("Vexel Object");
  Put(CF_TEXT, "before");
  ASSERT_TRUE(OpenClipboard());
  ASSERT_TRUE(EmptyClipboard());
  ASSERT_TRUE(SetClipboardData(object, "obj"));
  ASSERT_TRUE(SetClipboardData(CF_TEXT, "text"));
  // While open, the reader sees what was set; the system clipboard still
  // holds the old content until close.
  EXPECT_EQ(GetClipboardData(object), "obj");
  ASSERT_TRUE(CloseClipboard());
  EXPECT_EQ(GetClipboardData(object), "obj");
  EXPECT_EQ(GetClipboardData(CF_TEXT), "text");

  // Without EmptyClipboard a format is added beside those already there.
  const unsigned fmt = RegisterClipboardFormat("Vexel FormatText");
  ASSERT_TRUE(OpenClipboard());
  ASSERT_TRUE(SetClipboardData(fmt, "formatted"));
  ASSERT_TRUE(CloseClipboard());
  EXPECT_EQ(GetClipboardData(fmt), "formatted");
  EXPECT_EQ(GetClipboardData(object), "obj");

  // Emptying and closing leaves nothing.
  ASSERT_TRUE(OpenClipboard());
  ASSERT_TRUE(EmptyClipboard());
  ASSERT_TRUE(CloseClipboard());
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
  EXPECT_FALSE(IsClipboardFormatAvailable(object));
}

TEST(Clipboard, RefusesWritesWhenClosedOrUnknown) {
  EXPECT_FALSE(EmptyClipboard());
  EXPECT_FALSE(SetClipboardData(CF_TEXT, "x"));
  EXPECT_FALSE(CloseClipboard());
  ASSERT_TRUE(OpenClipboard());
  EXPECT_FALSE(SetClipboardData(0xC000 + 4000, "x"));
  EXPECT_FALSE(SetClipboardData(77, "x"));
  EXPECT_TRUE(CloseClipboard());
  EXPECT_EQ(GetClipboardData(77), std::nullopt);
}

}  // namespace
