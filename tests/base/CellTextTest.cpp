/*
 * Checks the two-byte cell form of text and the character tests around it, then the '|' separated
 * lists and column letters. In a cell, a single byte is followed by a zero, while a double-byte
 * character fills both places. Conversions work in place on the string and return its new length
 * in bytes. The expected values are written as raw bytes, so they don't depend on the source
 * file's encoding, and Gb supplies the Chinese texts.
 */
#include <gtest/gtest.h>

#include "base/CellText.h"
#include "base/ItemList.h"
#include "platform/Gb2312.h"
#include "tests/support/GbText.h"

namespace {

// Takes ints so that zero and values above 0x7F can be listed plainly; appending one at a time
// keeps zero bytes in the string.
std::string Bytes(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s += char(b);
  return s;
}

TEST(CellText, TextToCells) {
  struct Case { std::string in; CellMode mode; std::string out; };
  const Case cases[] = {
      {Bytes({0x61, 0xD6, 0xD0}), CellMode::kCharacters, Bytes({0x61, 0, 0xD6, 0xD0})},
      {Bytes({0x61, 0xD6, 0xD0}), CellMode::kEveryByte, Bytes({0x61, 0, 0xD6, 0, 0xD0, 0})},
      {Bytes({0x61, 0x62}), CellMode::kCharacters, Bytes({0x61, 0, 0x62, 0})},
      {Bytes({0x61, 0xD6}), CellMode::kCharacters, Bytes({0x61, 0, 0xD6, 0})},  // lone lead byte at the end
      {Bytes({0x61, 0, 0x62}), CellMode::kCharacters, Bytes({0x61, 0})},       // stops at a zero byte
      {Bytes({13, 9}), CellMode::kCharacters, Bytes({13, 0, 9, 0})},
  };
  for (const Case& c : cases) {
    std::string s = c.in;
    // The result counts bytes, not cells: 0x61 0xD6 0xD0 becomes two cells and returns 4.
    EXPECT_EQ(TextToCells(s, c.mode), int(c.out.size()));
    EXPECT_EQ(s, c.out);
  }
}

TEST(CellText, CellsToText) {
  struct Case { std::string in; CellTextMode mode; std::string out; };
  const Case cases[] = {
      {Bytes({0x0D, 0, 0x61, 0}), CellTextMode::kCharacters, Bytes({0x0D, 0x61})},
      {Bytes({0x61, 0, 0xD6, 0xD0}), CellTextMode::kCharacters, Bytes({0x61, 0xD6, 0xD0})},
      {Bytes({0x61, 0, 0xD6, 0xD0}), CellTextMode::kFirstByteOnly, Bytes({0x61, 0xD6})},
      // A lead byte without its partner is dropped, never written as a NUL.
      {Bytes({0x61, 0, 0xD6, 0, 0x62, 0}), CellTextMode::kCharacters, Bytes({0x61, 0x62})},
      {Bytes({0x61, 0, 0xD6}), CellTextMode::kCharacters, Bytes({0x61})},
  };
  for (const Case& c : cases) {
    std::string s = c.in;
    EXPECT_EQ(CellsToText(s, c.mode), int(c.out.size()));
    EXPECT_EQ(s, c.out);
  }
}

TEST(CellText, RoundTripOfMixedText) {
  const std::string plain = Gb("CT检查：肝脏 12mm\r第二段");
  std::string s = plain;
  TextToCells(s);
  // A cell is two bytes, so an odd size would mean a broken cell.
  EXPECT_EQ(s.size() % 2, 0u);
  CellsToText(s);
  EXPECT_EQ(s, plain);
}

TEST(CellText, CellsSplitWhereThePlatformSplitsCharacters) {
  // Every layer takes the same byte pairs as one character: the cells of a
  // text object, the platform's character walk and the paste conversion.
  for (int b = 1; b < 256; ++b) {
    // Starting at 1 leaves out the zero byte, which ends the text. If the byte pairs with 'x' the
    // text is one cell of 2 bytes, otherwise two cells of 4.
    const std::string plain = Bytes({b, 'x'});
    std::string cells = plain;
    TextToCells(cells);
    const bool pair = CharLengthAt(plain, 0) == 2;
    EXPECT_EQ(cells.size(), pair ? 2u : 4u) << b;
    EXPECT_EQ(IsControlOrLeadByte(uint8_t(b)), b < 0x20 || pair) << b;
  }
}

TEST(CellText, ClassesAndControlChars) {
  EXPECT_TRUE(IsSingleByteChar(""));
  // The same control cell counts as single-byte once another cell follows it, as the next line
  // shows.
  EXPECT_FALSE(IsSingleByteChar(Bytes({13, 0})));
  EXPECT_TRUE(IsSingleByteChar(Bytes({13, 0, 0x61, 0})));
  EXPECT_FALSE(IsSingleByteChar(Bytes({0xD6, 0xD0})));
  EXPECT_FALSE(IsSingleByteChar(Bytes({9, 0})));
  EXPECT_TRUE(IsPrintableByte(0x20));
  EXPECT_TRUE(IsPrintableByte(0x7F));
  EXPECT_FALSE(IsPrintableByte(0x80));
  EXPECT_TRUE(IsControlOrLeadByte(0x1F));
  EXPECT_TRUE(IsControlOrLeadByte(0x80));
  EXPECT_FALSE(IsControlOrLeadByte(0x41));
  // The first byte goes into the low half: 0xD6 and 0xD0 give 0xD0D6.
  EXPECT_EQ(MakeCharCode(0xD6, 0xD0), 0xD0D6);
  EXPECT_EQ(GetCharClass('q'), 0);
  EXPECT_EQ(GetCharClass('7'), 1);
  EXPECT_EQ(GetCharClass(' '), 2);
  EXPECT_EQ(GetCharClass('\t'), 3);
  EXPECT_EQ(GetCharClass(0xD0D6), 3);
  // A letter beside a digit is no break although their classes differ.
  EXPECT_EQ(IsWordBreak('a', '1'), 0);
  EXPECT_EQ(IsWordBreak('a', ' '), 1);
  // The newline and the byte 1 go, while tab and carriage return stay. The 0x0A after 0xD6 stays
  // too, being the second half of a character, and so does the lone lead byte at the end.
  EXPECT_EQ(RemoveControlChars(Bytes({'a', '\n', '\t', '\r', 1, 0xD6, 0x0A, 'b', 0xD6})),
            Bytes({'a', '\t', '\r', 0xD6, 0x0A, 'b', 0xD6}));
}

// The waiting lead byte lives in the caller's variable, which must be kept between calls. A result
// of 0 means no character is ready yet, and 1 that `code` holds one.
TEST(CellText, CombineCharInputAcrossCalls) {
  uint16_t lead = 0;
  uint16_t code = 0;
  EXPECT_EQ(CombineCharInput(0xD6, code, lead), 0);
  EXPECT_EQ(lead, 0xD6);
  EXPECT_EQ(CombineCharInput(0x08, code, lead), 0);  // a control character keeps the lead byte waiting
  EXPECT_EQ(CombineCharInput(0xD0, code, lead), 1);
  EXPECT_EQ(code, 0xD0D6);
  EXPECT_EQ(lead, 0);
  EXPECT_EQ(CombineCharInput('x', code, lead), 1);
  EXPECT_EQ(code, 'x');
  EXPECT_EQ(CombineCharInput('\t', code, lead), 1);
  EXPECT_EQ(code, '\t');
  EXPECT_EQ(CombineCharInput(0xB0, code, lead), 0);
  EXPECT_EQ(CombineCharInput('a', code, lead), 1);  // a pending lead byte joins whatever comes next
  EXPECT_EQ(code, 0x61B0);
}

TEST(ItemList, GetListItem) {
  struct Case { std::string list; int n; std::string want; };
  // Items count from 1 with or without a leading separator. A text with no separator is returned
  // whole for any number, and a number out of range gives an empty item.
  const Case cases[] = {
      {Gb("|红|绿|"), 2, Gb("绿")}, {Gb("|红|绿|"), 1, Gb("红")}, {"red", 5, "red"}, {"a|b|", 0, ""},
      {"a|b", 1, "a"}, {"a|b", 2, "b"}, {"a|b", 3, ""}, {"|a|b|", -1, ""}, {"||x|", 2, "x"},
  };
  for (const Case& c : cases) EXPECT_EQ(GetListItem(c.list, c.n), c.want) << c.list << " " << c.n;
  EXPECT_EQ(CountListSeparators("|a|b|c|"), 4);
}

TEST(ItemList, SplitAndJoin) {
  std::vector<std::string> items = {"old"};
  // The old item is replaced, the outer blanks are ignored and "sysX" is left out, whereas "Sys"
  // further down is kept.
  SplitStringList(" |a|sysX|b| ", items);
  EXPECT_EQ(items, (std::vector<std::string>{"a", "b"}));
  SplitStringList("   ", items);
  EXPECT_EQ(items, (std::vector<std::string>{"a", "b"}));  // an empty text leaves the items
  SplitStringList("x|Sys|y", items);
  EXPECT_EQ(items, (std::vector<std::string>{"x", "Sys", "y"}));
  EXPECT_EQ(JoinStringList({"a", "b", "c"}), "|a|b|c|");
  EXPECT_EQ(JoinStringList({}), "");
  std::vector<std::string> back;
  // An empty item between two others survives the round trip, so positions don't shift.
  SplitStringList(JoinStringList({"1", "", "3"}), back);
  EXPECT_EQ(back, (std::vector<std::string>{"1", "", "3"}));
}

TEST(ItemList, ColumnLetters) {
  struct Case { int column; const char* want; };
  // After Z comes a second letter: 52 is 2 times 26, giving B and then A. The list ends at 625;
  // 626 and negative columns give an empty text.
  const Case cases[] = {{0, "A"}, {25, "Z"}, {26, "AA"}, {51, "AZ"}, {52, "BA"}, {624, "XA"},
                        {625, "XB"}, {626, ""}, {-1, ""}};
  for (const Case& c : cases) EXPECT_EQ(ColumnLetters(c.column), c.want) << c.column;
}

}  // namespace
