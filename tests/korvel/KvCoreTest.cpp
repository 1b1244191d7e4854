// The core functions a program calls: pinyin initials, text dates under any
// locale, numbers from texts, files and web addresses.

#include <gtest/gtest.h>

#include <unistd.h>

#include <clocale>
#include <filesystem>
#include <fstream>

#include "korvel/KvCore.h"
#include "korvel/KvDate.h"

namespace {

TEST(KvCore, PinyinInitialsOfBothLevelsLettersAndTheRest) {
  const struct {
    const char* text;
    const char* initial;
  } cases[] = {
      // Level 1: its first and last characters, and both ends of a letter's range.
      {"啊", "A"}, {"座", "Z"}, {"剥", "B"}, {"擦", "C"}, {"搭", "D"}, {"蛾", "E"}, {"发", "F"}, {"噶", "G"},
      {"哈", "H"}, {"击", "J"}, {"喀", "K"}, {"垃", "L"}, {"妈", "M"}, {"拿", "N"}, {"哦", "O"}, {"啪", "P"},
      {"期", "Q"}, {"然", "R"}, {"撒", "S"}, {"塌", "T"}, {"挖", "W"}, {"昔", "X"}, {"压", "Y"}, {"匝", "Z"},
      {"芭", "B"}, {"怖", "B"}, {"簿", "B"}, {"蔡", "C"}, {"沃", "W"}, {"蕴", "Y"},
      // Level 2, common in given names, and its first and last characters.
      {"璐", "L"}, {"婧", "J"}, {"昊", "H"}, {"琪", "Q"}, {"鑫", "X"}, {"钰", "Y"}, {"瑾", "J"}, {"亍", "C"},
      {"齄", "Z"},
      // A name gives the initial of its first character.
      {"张三", "Z"}, {"a", "A"}, {"Wang", "W"}, {"z", "Z"},
      // Everything else, hanzi of the wider code page among it: nothing.
      {"珺", ""}, {"彧", ""}, {"", ""}, {"1", ""}, {"-", ""}, {" ", ""}, {"，", ""}, {"。", ""}, {"Ａ", ""}, {"é", ""}, {"𠀀", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(KvPinyinInitial(c.text), c.initial) << c.text;
  // By the code page's bytes: the cells it leaves empty give nothing.
  EXPECT_EQ(KvPinyinInitialOfGb(0xB0, 0xA1), 'A');
  EXPECT_EQ(KvPinyinInitialOfGb(0xD7, 0xFA), 0);
  EXPECT_EQ(KvPinyinInitialOfGb(0xF8, 0xA1), 0);
  EXPECT_EQ(KvPinyinInitialOfGb(0xB0, 0xA0), 0);
  // Every one of the 6,763 characters has its letter.
  int letters = 0;
  for (int lead = 0xB0; lead <= 0xF7; ++lead)
    for (int trail = 0xA1; trail <= 0xFE; ++trail) {
      const char initial = KvPinyinInitialOfGb(static_cast<unsigned char>(lead), static_cast<unsigned char>(trail));
      if (initial != 0) {
        EXPECT_TRUE(initial >= 'A' && initial <= 'Z');
        ++letters;
      }
    }
  EXPECT_EQ(letters, 6763);
}

// Several characters' initials are each character's own, whatever the
// characters between them: every one of the basic plane, and beyond it.
TEST(KvCore, PinyinInitialsOfSeveralCharactersAreEachOnesOwn) {
  auto utf8 = [](char32_t c) {
    std::string text;
    if (c < 0x80) {
      text += char(c);
    } else if (c < 0x800) {
      text += {char(0xC0 | c >> 6), char(0x80 | (c & 0x3F))};
    } else if (c < 0x10000) {
      text += {char(0xE0 | c >> 12), char(0x80 | (c >> 6 & 0x3F)), char(0x80 | (c & 0x3F))};
    } else {
      text += {char(0xF0 | c >> 18), char(0x80 | (c >> 12 & 0x3F)), char(0x80 | (c >> 6 & 0x3F)),
               char(0x80 | (c & 0x3F))};
    }
    return text;
  };
  for (char32_t c = 1; c < 0x10000; ++c) {
    if (c >= 0xD800 && c < 0xE000) continue;
    const std::string character = utf8(c);
    ASSERT_EQ(KvPinyinInitials("张" + character + "a王", 3), "Z" + KvPinyinInitial(character) + "A") << uint32_t(c);
  }
  EXPECT_EQ(KvPinyinInitials("张" + utf8(0x1F600) + "李", 3), "ZL");
  const struct {
    std::string text;
    int characters;
    const char* initials;
  } cases[] = {
      {"欧阳明月", 3, "OYM"}, {"欧阳明月", 4, "OYMY"}, {"李四", 3, "LS"}, {"", 3, ""}, {"张三", 0, ""},
      // A broken character stays one character, giving nothing.
      {"\xE4\xB8张三", 2, "Z"}, {"\x80张", 3, "Z"},
  };
  for (const auto& c : cases) EXPECT_EQ(KvPinyinInitials(c.text, c.characters), c.initials) << c.text;
}

TEST(KvCore, TextDatesIgnoreTheTimeAndTheLocale) {
  const struct {
    SKvDateTime when;
    const char* text;
  } cases[] = {
      {{2026, 12, 27, 0, 1, 0}, "2026-12-27"},  {{2026, 12, 27, 23, 59, 59}, "2026-12-27"},
      {{2027, 1, 1, 0, 0, 0}, "2027-01-01"},    {{2024, 2, 29, 12, 0, 0}, "2024-02-29"},
      {{999, 3, 4, 0, 0, 0}, "0999-03-04"},
  };
  const std::string saved = std::setlocale(LC_ALL, nullptr);
  for (const char* locale : {"zh_CN.UTF-8", "C", "de_DE.UTF-8"}) {
    std::setlocale(LC_ALL, locale);
    for (const auto& c : cases) {
      EXPECT_EQ(KvTextDate(c.when), c.text) << locale;
      const auto back = KvParseIsoText(KvIsoText(c.when));
      ASSERT_TRUE(back) << locale;
      EXPECT_EQ(*back, c.when);
    }
    EXPECT_EQ(KvTextToNumber("3.5"), 3.5) << locale;
  }
  std::setlocale(LC_ALL, saved.c_str());
  for (const char* bad : {"", "2026-13-01", "2026-02-30", "2026-1-01", "2026-01-01 24:00", "2026-01-01 10:00:00x",
                          "2026-01-01x"})
    EXPECT_FALSE(KvParseIsoText(bad)) << bad;
  EXPECT_EQ(*KvParseIsoText("2026-01-02T03:04"), (SKvDateTime{2026, 1, 2, 3, 4, 0}));
  const SKvDateTime now = KvNow();
  EXPECT_TRUE(KvParseIsoText(KvIsoText(now)));
}

TEST(KvCore, TextToNumberGivesZeroForWhatIsNoNumber) {
  const struct {
    const char* text;
    double value;
  } cases[] = {{"45", 45},  {" 45 ", 45}, {"-7", -7}, {"+3", 3},    {"2.5", 2.5}, {"", 0},
               {"  ", 0},  {"45岁", 0}, {"abc", 0}, {"1,5", 0}, {"四十", 0},  {"0x10", 0}};
  for (const auto& c : cases) EXPECT_EQ(KvTextToNumber(c.text), c.value) << c.text;
}

TEST(KvCore, FilesAndWebAddresses) {
  namespace fs = std::filesystem;
  const fs::path folder = fs::temp_directory_path() / ("korvel-core-" + std::to_string(::getpid()));
  fs::create_directories(folder / "检查库");
  std::ofstream(folder / "检查库" / "张三1.kdc") << "x";
  EXPECT_TRUE(KvFileExists((folder / "检查库" / "张三1.kdc").string()));
  EXPECT_FALSE(KvFileExists((folder / "检查库").string()));
  EXPECT_FALSE(KvFileExists((folder / "none.kdc").string()));
  fs::remove_all(folder);
  for (const char* good : {"http://example.org/update", "HTTPS://example.org/a?b=c"}) EXPECT_TRUE(KvIsWebAddress(good));
  for (const char* bad : {"file:///bin/sh", "/usr/bin/xterm", "javascript:alert(1)", "http://", "ftp://host/",
                          "http://a b", "mailto:x@y", ""})
    EXPECT_FALSE(KvIsWebAddress(bad)) << bad;
}

}  // namespace
