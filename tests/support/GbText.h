#pragma once
// Tests write Chinese expectations in UTF-8; the code under test speaks
// GB2312 bytes. This converts a test's literal once, with the C library's iconv.

#include <iconv.h>

#include <stdexcept>
#include <string>

inline std::string Gb(const std::string& utf8) {
  iconv_t cd = iconv_open("CP936", "UTF-8");
  if (cd == iconv_t(-1)) throw std::runtime_error("no CP936 converter");
  std::string out(utf8.size() * 2 + 4, '\0');
  char* in = const_cast<char*>(utf8.data());
  size_t inLeft = utf8.size();
  char* dst = out.data();
  size_t outLeft = out.size();
  const size_t rc = iconv(cd, &in, &inLeft, &dst, &outLeft);
  iconv_close(cd);
  if (rc == size_t(-1)) throw std::runtime_error("not convertible to CP936: " + utf8);
  out.resize(out.size() - outLeft);
  return out;
}
