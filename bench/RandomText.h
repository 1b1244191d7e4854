#pragma once
// Random text for the import benchmarks: GB2312 hanzi and Latin words from a
// seeded generator, so that every run reads the same document.

#include <random>
#include <string>

// `chars` hanzi of the first GB2312 levels.
inline std::string RandomChinese(std::mt19937& random, int chars) {
  std::string text;
  for (int i = 0; i < chars; ++i) {
    text += char(0xB0 + random() % 0x27);
    text += char(0xA1 + random() % 0x5E);
  }
  return text;
}

// `words` lower-case words of 2 to 9 letters, each followed by a space.
inline std::string RandomLatin(std::mt19937& random, int words) {
  std::string text;
  for (int i = 0; i < words; ++i) {
    const int length = 2 + int(random() % 8);
    for (int k = 0; k < length; ++k) text += char('a' + random() % 26);
    text += ' ';
  }
  return text;
}
