#include "base/ChineseNumerals.h"

#include "base/NumberText.h"

// GB2312 literals are written as escaped bytes, the characters in comments.
namespace {

// 零壹贰叁肆伍陆柒捌玖
constexpr char kCapitalDigits[] = "\xC1\xE3\xD2\xBC\xB7\xA1\xC8\xFE\xCB\xC1\xCE\xE9\xC2\xBD\xC6\xE2\xB0\xC6\xBE\xC1";
// ○一二三四五六七八九
constexpr char kSmallDigits[] = "\xA1\xF0\xD2\xBB\xB6\xFE\xC8\xFD\xCB\xC4\xCE\xE5\xC1\xF9\xC6\xDF\xB0\xCB\xBE\xC5";
// 拾佰仟万亿兆
constexpr char kCapitalUnits[] = "\xCA\xB0\xB0\xDB\xC7\xAA\xCD\xF2\xD2\xDA\xD5\xD7";
// 十百千万亿兆
constexpr char kSmallUnits[] = "\xCA\xAE\xB0\xD9\xC7\xA7\xCD\xF2\xD2\xDA\xD5\xD7";
constexpr char kYuan[] = "\xD4\xAA";   // 元
constexpr char kJiao[] = "\xBD\xC7";   // 角
constexpr char kFen[] = "\xB7\xD6";    // 分
constexpr char kZheng[] = "\xD5\xFB";  // 整

enum Unit { kTen = 0, kHundred, kThousand, kTenThousand, kHundredMillion, kTrillion };

std::string Char2(const char* table, int index) { return std::string(table + 2 * index, 2); }

// The unit after the digit k places left of the ones; none for the ones.
int UnitOfPosition(int k) {
  switch (k) {
    case 0: return -1;
    case 4: return kTenThousand;
    case 8: return kHundredMillion;
    case 12: return kTrillion;
    default: return (k % 4) - 1;
  }
}

// Replaces every whole-character occurrence of from, until none is left. All
// characters here are two bytes, so matches are only tried at even offsets.
void ReplaceAllRepeated(std::string& text, const std::string& from, const std::string& to) {
  bool changed = true;
  while (changed) {
    changed = false;
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
      if (text.compare(i, from.size(), from) == 0) {
        out += to;
        i += from.size();
        changed = true;
      } else {
        out.append(text, i, 2);
        i += 2;
      }
    }
    text = std::move(out);
  }
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string ChineseDigit(char digit, bool small) {
  if (!IsDigit(digit)) return {};
  return Char2(small ? kSmallDigits : kCapitalDigits, digit - '0');
}

std::string NumberToChinese(const std::string& text, bool small) {
  std::string out;
  for (char c : text) out += ChineseDigit(c, small);
  return out;
}

std::string NumberToChineseText(std::string text, int kind) {
  TrimNumberZeros(text);
  RemoveCommas(text);
  const size_t point = text.find('.');
  const std::string integer = point == std::string::npos ? text : text.substr(0, point);
  const std::string fraction = point == std::string::npos ? std::string() : text.substr(point + 1);
  const bool amount = kind == kChineseAmount;
  const bool small = kind == kChineseSmall;
  const char* units = small ? kSmallUnits : kCapitalUnits;
  const std::string zero = ChineseDigit('0', small);

  // The fraction digits of an amount that count: two, or one when the second
  // is zero; further digits are cut, not rounded.
  std::string cents = fraction.substr(0, 2);
  if (cents.size() == 2 && cents[1] == '0') cents.resize(1);
  const bool centsZero = cents.find_first_not_of('0') == std::string::npos;

  if (integer.size() > 16) return {};
  if (integer.empty()) {
    if (!amount) return {};
    // An amount below one yuan: only jiao and fen, or 零元整 when nothing counts.
    if (centsZero) return zero + kYuan + kZheng;
    std::string out;
    if (cents[0] != '0') {
      out = ChineseDigit(cents[0], false) + kJiao;
      if (cents.size() == 1) out += kZheng;
    }
    if (cents.size() == 2) out += ChineseDigit(cents[1], false) + kFen;
    return out;
  }

  std::string out;
  const int n = int(integer.size());
  for (int k = 0; k < n; ++k) {
    const char c = integer[n - 1 - k];
    std::string piece = ChineseDigit(c, small);
    const int unit = UnitOfPosition(k);
    if (unit >= 0) piece += Char2(units, unit);
    out.insert(0, piece);
  }

  const std::string u10 = Char2(units, kTen), u100 = Char2(units, kHundred), u1000 = Char2(units, kThousand);
  const std::string u1e4 = Char2(units, kTenThousand), u1e8 = Char2(units, kHundredMillion),
                    u1e12 = Char2(units, kTrillion);
  ReplaceAllRepeated(out, zero + u1000, zero);
  ReplaceAllRepeated(out, zero + u100, zero);
  ReplaceAllRepeated(out, zero + u10, zero);
  ReplaceAllRepeated(out, zero + zero + zero, zero);
  ReplaceAllRepeated(out, zero + zero, zero);
  ReplaceAllRepeated(out, zero + u1e8, u1e8);
  ReplaceAllRepeated(out, zero + u1e12, u1e12);
  ReplaceAllRepeated(out, zero + u1e4, u1e4);
  ReplaceAllRepeated(out, u1e12 + u1e8 + u1e4, u1e12);
  ReplaceAllRepeated(out, u1e8 + u1e4, u1e8);
  if (out.size() > 2 && out.compare(out.size() - 2, 2, zero) == 0) out.resize(out.size() - 2);

  if (!amount) {
    if (!fraction.empty()) {
      out += '.';
      for (char c : fraction) out += ChineseDigit(c, small);
    }
    return out;
  }

  out += kYuan;
  // Without counting fraction digits (none, or only zeros below one fen) the
  // amount is whole yuan.
  if (fraction.empty() || centsZero) return out + kZheng;
  if (integer.back() == '0' && cents[0] != '0') out += zero;
  out += ChineseDigit(cents[0], false);
  if (cents[0] != '0') out += kJiao;
  if (cents.size() == 1) {
    out += kZheng;
  } else {
    out += ChineseDigit(cents[1], false);
    if (cents[1] != '0') out += kFen;
  }
  return out;
}
