#include "platform/FileName.h"

#include <iconv.h>

#include <cerrno>

namespace {
// Converts with iconv; a byte sequence that does not convert is kept as it is,
// so a name that is already in the other form still reaches the file system.
std::string Convert(const char* to, const char* from, const std::string& text) {
  bool plain = true;
  for (unsigned char c : text) plain = plain && c < 0x80;
  if (plain) return text;
  iconv_t cd = iconv_open(to, from);
  if (cd == iconv_t(-1)) return text;
  std::string out(text.size() * 2 + 4, '\0');
  char* in = const_cast<char*>(text.data());
  size_t inLeft = text.size();
  char* dst = out.data();
  size_t outLeft = out.size();
  const size_t rc = iconv(cd, &in, &inLeft, &dst, &outLeft);
  iconv_close(cd);
  if (rc == size_t(-1)) return text;
  out.resize(out.size() - outLeft);
  return out;
}
}  // namespace

std::string NativeFileName(const std::string& gbPath) { return Convert("UTF-8", "CP936", gbPath); }

std::string FileNameFromNative(const std::string& nativePath) { return Convert("CP936", "UTF-8", nativePath); }
