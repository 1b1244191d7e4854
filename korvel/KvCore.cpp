/*
 * Holds small helpers for pinyin initials, numbers in texts, file checks and web addresses. The
 * pinyin functions bring UTF-8 into code page bytes and look each byte pair up in one constant
 * table through KvPinyinInitialOfGb. Bad input gives an empty text, 0 or false.
 */
#include "korvel/KvCore.h"

#include <cctype>
#include <charconv>
#include <filesystem>

#include "korvel/GbText.h"

namespace {

constexpr unsigned char kFirstLead = 0xB0;
constexpr unsigned char kLastLead = 0xF7;
constexpr unsigned char kFirstTrail = 0xA1;
constexpr unsigned char kLastTrail = 0xFE;

// One row for each lead byte and one cell for each trail byte, 72 by 94, plus one more byte per
// row that the lookup never reaches.
constexpr char kInitials[kLastLead - kFirstLead + 1][kLastTrail - kFirstTrail + 2] = {
#include "korvel/PinyinInitials.inc"
};

// Only the text is lowered, so the prefix must be given in lower case.
bool StartsWithNoCase(const std::string& text, const char* prefix) {
  for (size_t i = 0; prefix[i] != 0; ++i)
    if (i >= text.size() || std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  return true;
}

// Where the UTF-8 character starting at `at` ends: its lead byte and the
// continuation bytes after it.
size_t CharacterEnd(const std::string& text, size_t at) {
  // Moves at least one byte even on malformed text, so loops that step with it always end.
  size_t end = at + 1;
  while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
  return end;
}

}  // namespace

char KvPinyinInitialOfGb(unsigned char lead, unsigned char trail) {
  if (lead < kFirstLead || lead > kLastLead || trail < kFirstTrail || trail > kLastTrail) return 0;
  const char initial = kInitials[lead - kFirstLead][trail - kFirstTrail];
  // A blank cell means the character has no initial.
  return initial == ' ' ? 0 : initial;
}

std::string KvPinyinInitial(const std::string& text) {
  if (text.empty()) return std::string();
  const unsigned char first = static_cast<unsigned char>(text[0]);
  if (first < 0x80) return std::isalpha(first) ? std::string(1, char(std::toupper(first))) : std::string();
  // The first character alone: its UTF-8 bytes, then its code page bytes.
  const std::string gb = GbFromUtf8(text.substr(0, CharacterEnd(text, 0)));
  if (gb.size() != 2) return std::string();
  const char initial = KvPinyinInitialOfGb(static_cast<unsigned char>(gb[0]), static_cast<unsigned char>(gb[1]));
  return initial != 0 ? std::string(1, initial) : std::string();
}

// Characters without an initial add nothing, so the result can be shorter than `characters`: "A1b"
// gives "AB". A count of zero or less gives an empty text.
std::string KvPinyinInitials(const std::string& text, int characters) {
  size_t end = 0;
  for (int n = 0; n < characters && end < text.size(); ++n) end = CharacterEnd(text, end);
  const std::string part = text.substr(0, end);
  std::string initials, gb;
  // A conversion costs about as much for three characters as for one, so
  // the part is converted once; converted whole, each of its characters is
  // one of the code page's, ASCII standing for itself.
  if (GbFromUtf8Whole(part, gb)) {
    for (size_t at = 0; at < gb.size();) {
      const unsigned char lead = static_cast<unsigned char>(gb[at]);
      if (lead < 0x80) {
        if (std::isalpha(lead)) initials.push_back(char(std::toupper(lead)));
        ++at;
      } else if (lead == 0x80 || at + 1 == gb.size()) {
        ++at;
      } else {
        if (const char initial = KvPinyinInitialOfGb(lead, static_cast<unsigned char>(gb[at + 1])))
          initials.push_back(initial);
        at += 2;
      }
    }
    return initials;
  }
  // When the part can't be converted whole, each character is tried by itself, so one outside the
  // code page costs only its own initial.
  for (size_t at = 0; at < part.size();) {
    const size_t next = CharacterEnd(part, at);
    initials += KvPinyinInitial(part.substr(at, next - at));
    at = next;
  }
  return initials;
}

double KvTextToNumber(const std::string& text) {
  size_t begin = 0, end = text.size();
  while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
  while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
  // from_chars takes neither leading blanks nor a plus sign, so both are removed first.
  if (begin < end && text[begin] == '+') ++begin;
  double value = 0;
  const auto [ptr, ec] = std::from_chars(text.data() + begin, text.data() + end, value);
  // The whole trimmed text must be used up: "12a" gives 0, not 12. A caller can't tell such a 0
  // from a real one.
  return ec == std::errc() && ptr == text.data() + end && begin < end ? value : 0;
}

bool KvFileExists(const std::string& path) {
  std::error_code error;
  // With the error code passed in, a path that can't be examined gives false instead of an
  // exception.
  return std::filesystem::is_regular_file(std::filesystem::u8path(path), error);
}

bool KvIsWebAddress(const std::string& address) {
  const size_t scheme = StartsWithNoCase(address, "https://") ? 8 : StartsWithNoCase(address, "http://") ? 7 : 0;
  // A scheme with nothing after it is refused.
  if (scheme == 0 || address.size() == scheme) return false;
  for (char c : address)
    if (static_cast<unsigned char>(c) <= ' ') return false;
  return true;
}
