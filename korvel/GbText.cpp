#include "korvel/GbText.h"

#include <iconv.h>

#include <cerrno>

namespace {

std::string Convert(const std::string& text, const char* to, const char* from) {
  iconv_t cd = iconv_open(to, from);
  if (cd == iconv_t(-1)) return text;
  std::string out;
  char buffer[256];
  char* in = const_cast<char*>(text.data());
  size_t inLeft = text.size();
  while (inLeft > 0) {
    char* dst = buffer;
    size_t dstLeft = sizeof buffer;
    const size_t done = iconv(cd, &in, &inLeft, &dst, &dstLeft);
    out.append(buffer, size_t(dst - buffer));
    if (done == size_t(-1) && errno != E2BIG) {
      // An unconvertible or broken sequence: one byte becomes "?".
      out.push_back('?');
      ++in;
      --inLeft;
    }
  }
  iconv_close(cd);
  return out;
}

}  // namespace

std::string Utf8FromGb(const std::string& gb) { return Convert(gb, "UTF-8", "CP936"); }

std::string GbFromUtf8(const std::string& utf8) { return Convert(utf8, "CP936", "UTF-8"); }
