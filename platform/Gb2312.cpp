#include "platform/Gb2312.h"

#include <algorithm>
#include <cerrno>
#include <iconv.h>

namespace {

char UpperByte(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }
char LowerByte(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

template <typename Fold>
void FoldSingleBytes(std::string& text, Fold fold) {
  for (size_t i = 0; i < text.size();) {
    const size_t n = CharLengthAt(text, i);
    if (n == 1) text[i] = fold(text[i]);
    i += n;
  }
}

bool IsAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// One iconv descriptor per direction and thread: opening one costs far more
// than converting a typical message.
class CConverter {
 public:
  CConverter(const char* to, const char* from) : m_cd(iconv_open(to, from)) {}
  ~CConverter() {
    if (m_cd != reinterpret_cast<iconv_t>(-1)) iconv_close(m_cd);
  }
  CConverter(const CConverter&) = delete;
  CConverter& operator=(const CConverter&) = delete;

  // Converts everything; on an invalid or unmappable sequence writes
  // `replacement` and skips `skip(in, left)` input bytes.
  template <typename Skip>
  std::string Convert(std::string_view input, std::string_view replacement, Skip skip) {
    std::string out;
    // ASCII reads the same in both encodings, and most texts are ASCII.
    if (m_cd == reinterpret_cast<iconv_t>(-1) || IsAscii(input)) return std::string(input);
    iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
    out.reserve(input.size() * 3 / 2 + 8);
    char* in = const_cast<char*>(input.data());
    size_t inLeft = input.size();
    char buffer[1024];
    while (inLeft > 0) {
      char* o = buffer;
      size_t oLeft = sizeof buffer;
      const size_t r = iconv(m_cd, &in, &inLeft, &o, &oLeft);
      out.append(buffer, size_t(o - buffer));
      if (r != size_t(-1)) continue;
      if (errno == E2BIG) continue;
      // EILSEQ or EINVAL (a sequence cut off at the end): replace and go on.
      out.append(replacement);
      const size_t n = std::min(inLeft, std::max<size_t>(1, skip(in, inLeft)));
      in += n;
      inLeft -= n;
    }
    char* o = buffer;
    size_t oLeft = sizeof buffer;
    iconv(m_cd, nullptr, nullptr, &o, &oLeft);
    out.append(buffer, size_t(o - buffer));
    return out;
  }

 private:
  iconv_t m_cd;
};

// Bytes to skip at a UTF-8 sequence iconv refused: the whole character when it
// is complete but unmappable, else its lead and the continuation bytes that
// follow, so that one bad character gives one '?'.
size_t Utf8SequenceLength(const char* p, size_t left) {
  const unsigned char c = static_cast<unsigned char>(p[0]);
  size_t n = 1;
  if (c >= 0xF0 && c <= 0xF4) n = 4;
  else if (c >= 0xE0 && c <= 0xEF) n = 3;
  else if (c >= 0xC2 && c <= 0xDF) n = 2;
  size_t k = 1;
  while (k < n && k < left && (static_cast<unsigned char>(p[k]) & 0xC0) == 0x80) ++k;
  return k;
}

}  // namespace

size_t CharLengthAt(std::string_view text, size_t pos) {
  if (pos >= text.size()) return 0;
  if (IsLeadByte(static_cast<unsigned char>(text[pos])) && pos + 1 < text.size()) return 2;
  return 1;
}

int CompareNoCase(std::string_view a, std::string_view b) {
  size_t i = 0;
  size_t j = 0;
  while (i < a.size() && j < b.size()) {
    // Two single bytes, the usual case of names, without measuring either.
    const auto ra = static_cast<unsigned char>(a[i]);
    const auto rb = static_cast<unsigned char>(b[j]);
    if (!IsLeadByte(ra) && !IsLeadByte(rb)) {
      const auto ca = static_cast<unsigned char>(UpperByte(char(ra)));
      const auto cb = static_cast<unsigned char>(UpperByte(char(rb)));
      if (ca != cb) return ca < cb ? -1 : 1;
      ++i;
      ++j;
      continue;
    }
    const size_t na = CharLengthAt(a, i);
    const size_t nb = CharLengthAt(b, j);
    for (size_t k = 0; k < std::max(na, nb); ++k) {
      // A shorter character compares as its bytes followed by nothing.
      if (k >= na) return -1;
      if (k >= nb) return 1;
      unsigned char ca = static_cast<unsigned char>(a[i + k]);
      unsigned char cb = static_cast<unsigned char>(b[j + k]);
      if (na == 1) ca = static_cast<unsigned char>(UpperByte(char(ca)));
      if (nb == 1) cb = static_cast<unsigned char>(UpperByte(char(cb)));
      if (ca != cb) return ca < cb ? -1 : 1;
    }
    i += na;
    j += nb;
  }
  if (i < a.size()) return 1;
  if (j < b.size()) return -1;
  return 0;
}

void MakeUpper(std::string& text) { FoldSingleBytes(text, UpperByte); }
void MakeLower(std::string& text) { FoldSingleBytes(text, LowerByte); }

std::string UpperCased(std::string_view text) {
  std::string s(text);
  MakeUpper(s);
  return s;
}

std::string Gb2312ToUtf8(std::string_view gb) {
  thread_local CConverter conv("UTF-8", "CP936");
  // A bad pair loses only its first byte: the second may start a good character.
  return conv.Convert(gb, "\xEF\xBF\xBD", [](const char*, size_t) { return size_t(1); });
}

std::string Utf8ToGb2312(std::string_view utf8) {
  thread_local CConverter conv("CP936", "UTF-8");
  return conv.Convert(utf8, "?", Utf8SequenceLength);
}

std::string CodePointToGb2312(uint32_t code) {
  std::string utf8;
  if (code < 0x80) return std::string(1, char(code));
  if (code < 0x800) {
    utf8 += char(0xC0 | (code >> 6));
    utf8 += char(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    utf8 += char(0xE0 | (code >> 12));
    utf8 += char(0x80 | ((code >> 6) & 0x3F));
    utf8 += char(0x80 | (code & 0x3F));
  } else {
    utf8 += char(0xF0 | (code >> 18));
    utf8 += char(0x80 | ((code >> 12) & 0x3F));
    utf8 += char(0x80 | ((code >> 6) & 0x3F));
    utf8 += char(0x80 | (code & 0x3F));
  }
  return Utf8ToGb2312(utf8);
}

std::string CodePageToGb2312(std::string_view text, int codePage) {
  if (codePage == 936) return std::string(text);
  CConverter conv("CP936", ("CP" + std::to_string(codePage)).c_str());
  // A bad pair loses only its first byte: the second may start a good character.
  return conv.Convert(text, "?", [](const char*, size_t) { return size_t(1); });
}
