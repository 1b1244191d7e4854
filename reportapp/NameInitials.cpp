#include "reportapp/NameInitials.h"

#include "korvel/KvCore.h"

namespace {

// The length of the UTF-8 character that starts with this byte; a stray
// byte counts as one.
size_t CharacterLength(unsigned char lead) {
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}

}  // namespace

std::string NameInitials(const std::string& utf8Name) {
  std::string initials;
  size_t at = 0;
  for (int character = 0; character < 3 && at < utf8Name.size(); ++character) {
    const size_t length = CharacterLength(static_cast<unsigned char>(utf8Name[at]));
    initials += KvPinyinInitial(utf8Name.substr(at, length));
    at += length;
  }
  return initials;
}
