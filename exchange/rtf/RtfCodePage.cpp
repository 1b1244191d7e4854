/*
 * Turns characters from Unicode or a single-byte code page into code page 936 bytes, with Unicode
 * as the middle step for the upper half. The two conversions report a missing character
 * differently: from Unicode the result is empty, so the caller can choose a substitute, while from
 * a byte it is "?", so there is at least one byte. A separate switch maps font character sets to
 * code pages.
 */
#include "exchange/rtf/RtfCodePage.h"

#include "platform/Gb2312.h"

namespace {

// Code page 1252 from 0x80 to 0x9F; 0 where it has no character. Above it
// the page is Latin-1.
constexpr uint16_t kCp1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

}  // namespace

std::string UnicodeToCp936(uint32_t code) {
  if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return {};
  if (code < 0x80) return std::string(1, char(code));
  std::string gb = CodePointToGb2312(code);
  // A real question mark has already returned as ASCII, so "?" here can only stand for a character
  // that was not found.
  if (gb == "?") return {};
  return gb;
}

std::string SingleByteToCp936(uint8_t byte, int codePage) {
  if (byte < 0x80) return std::string(1, char(byte));
  uint32_t code = 0;
  if (codePage == 1252) code = byte < 0xA0 ? kCp1252High[byte - 0x80] : byte;
  std::string gb = UnicodeToCp936(code);
  return gb.empty() ? std::string("?") : gb;
}

int FontCharsetCodePage(int charset) {
  switch (charset) {
    case 128: return 932;
    case 129: return 949;
    case 130: return 1361;
    case 134: return 936;
    case 136: return 950;
    case 161: return 1253;
    case 162: return 1254;
    case 163: return 1258;
    case 177: return 1255;
    case 178: return 1256;
    case 186: return 1257;
    case 204: return 1251;
    case 222: return 874;
    case 238: return 1250;
    default: return 0;
  }
}
