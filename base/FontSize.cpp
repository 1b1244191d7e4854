#include "base/FontSize.h"

#include "platform/Types.h"

namespace {

constexpr int kChineseSizeHeights[15] = {1267, 1110, 966, 842, 740, 637, 555, 493,
                                         425,  370,  315, 281, 247, 221, 185};

// GB2312 literals are written as escaped bytes, the characters in comments.
constexpr const char* kChineseSizeNames[15] = {
    "\xB3\xF5\xBA\xC5",          // 初号
    "\xD0\xA1\xB3\xF5\xBA\xC5",  // 小初号
    "\xD2\xBB\xBA\xC5",          // 一号
    "\xD0\xA1\xD2\xBB\xBA\xC5",  // 小一号
    "\xB6\xFE\xBA\xC5",          // 二号
    "\xD0\xA1\xB6\xFE\xBA\xC5",  // 小二号
    "\xC8\xFD\xBA\xC5",          // 三号
    "\xCB\xC4\xBA\xC5",          // 四号
    "\xD0\xA1\xCB\xC4\xBA\xC5",  // 小四号
    "\xCE\xE5\xBA\xC5",          // 五号
    "\xD0\xA1\xCE\xE5\xBA\xC5",  // 小五号
    "\xC1\xF9\xBA\xC5",          // 六号
    "\xD0\xA1\xC1\xF9\xBA\xC5",  // 小六号
    "\xC6\xDF\xBA\xC5",          // 七号
    "\xD0\xA1\xC6\xDF\xBA\xC5",  // 小七号
};

}  // namespace

int FontSizeToHeight(int sizeCode) {
  if (sizeCode > 0) return MulDiv(sizeCode, 2540, 72);
  if (sizeCode < -14) sizeCode = -9;
  return kChineseSizeHeights[-sizeCode];
}

std::string FontSizeName(int sizeCode) {
  if (sizeCode > 0 || sizeCode < -14) return {};
  return kChineseSizeNames[-sizeCode];
}

bool IsSingleByteFace(const std::string& face) {
  if (face.empty()) return true;
  size_t i = face[0] == '@' ? 1 : 0;
  if (i >= face.size()) return true;
  const unsigned char b = static_cast<unsigned char>(face[i]);
  return b >= 0x21 && b <= 0x7E;
}
