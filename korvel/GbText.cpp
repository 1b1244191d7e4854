#include "korvel/GbText.h"

#include <iconv.h>

#include <cerrno>

namespace {

// One converter per direction and thread, opened on first use: every host
// call converts its texts, and opening a converter costs more than most
// conversions.
class CConverter {
 public:
  CConverter(const char* to, const char* from) : m_cd(iconv_open(to, from)) {}
  ~CConverter() {
    if (Opened()) iconv_close(m_cd);
  }
  CConverter(const CConverter&) = delete;
  CConverter& operator=(const CConverter&) = delete;

  std::string Convert(std::string_view text) {
    std::string out;
    Convert(text, false, out);
    return out;
  }

  // With `whole`, the first character that cannot be converted ends it
  // with false; else each of its bytes becomes "?".
  bool Convert(std::string_view text, bool whole, std::string& out) {
    if (IsAscii(text)) {
      out.assign(text);
      return true;
    }
    if (!Opened()) {
      out.assign(text);
      return !whole;
    }
    out.clear();
    iconv(m_cd, nullptr, nullptr, nullptr, nullptr);  // the state a broken sequence may have left
    char buffer[256];
    char* in = const_cast<char*>(text.data());
    size_t inLeft = text.size();
    while (inLeft > 0) {
      char* dst = buffer;
      size_t dstLeft = sizeof buffer;
      const size_t done = iconv(m_cd, &in, &inLeft, &dst, &dstLeft);
      out.append(buffer, size_t(dst - buffer));
      if (done == size_t(-1) && errno != E2BIG) {
        iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        if (whole) return false;
        // An unconvertible or broken sequence: one byte becomes "?".
        out.push_back('?');
        ++in;
        --inLeft;
      }
    }
    return true;
  }

 private:
  bool Opened() const { return m_cd != iconv_t(-1); }

  iconv_t m_cd;
};

CConverter& ToGb() {
  thread_local CConverter converter("CP936", "UTF-8");
  return converter;
}

CConverter& FromGb() {
  thread_local CConverter converter("UTF-8", "CP936");
  return converter;
}

}  // namespace

std::string Utf8FromGb(std::string_view gb) { return FromGb().Convert(gb); }

void AssignUtf8FromGb(std::string_view gb, std::string& utf8) { FromGb().Convert(gb, false, utf8); }

std::string GbFromUtf8(std::string_view utf8) { return ToGb().Convert(utf8); }

bool GbFromUtf8Whole(std::string_view utf8, std::string& gb) { return ToGb().Convert(utf8, true, gb); }
