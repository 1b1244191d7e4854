#pragma once
// Numbers in Chinese numerals (GB2312 text), and capital money amounts as
// cheques and report fees write them.

#include <string>

enum ChineseNumeralKind {
  kChineseCapital = 0,  // 壹贰叁 with 拾佰仟
  kChineseSmall = 1,    // 一二三 with 十百千
  kChineseAmount = 2,   // capital numerals with 元角分整
};

// One Chinese digit for '0'..'9'; empty for any other character.
std::string ChineseDigit(char digit, bool small);
// Every digit transliterated in order; other characters dropped: 2008 gives 贰零零捌.
std::string NumberToChinese(const std::string& text, bool small);
// The number with position units (1005 gives 壹仟零伍), or as a money amount.
std::string NumberToChineseText(std::string text, int kind);
