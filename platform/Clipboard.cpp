/*
 * Numbers clipboard formats and derives the MIME type each one travels as. Registration fills a
 * process-wide list of names and an upper-case index, which must grow together because a format's
 * number is its position in the list. The MIME lookup answers the two standard formats itself and
 * takes the others from that list.
 */
#include "platform/Clipboard.h"

#include <map>
#include <vector>

#include "platform/Gb2312.h"

namespace {

constexpr unsigned kFirstRegisteredFormat = 0xC000;
// CF_TEXT keeps its bytes exactly in this type, beside the text/plain copy.
constexpr char kTextMime[] = "application/x-vexel-cp936-text";
constexpr char kDibMime[] = "application/x-vexel-dib";

struct SRegistry {
  std::vector<std::string> names;  // index = format - 0xC000
  std::map<std::string, unsigned> byUpperName;
};
// Built on first use, so registering during static initialisation of another file works too.
SRegistry& Registry() {
  static SRegistry registry;
  return registry;
}

// Lower-case letters and digits stay, a blank becomes '-', every other byte
// "_xx": distinct names (up to case) give distinct types.
std::string SanitisedName(std::string_view name) {
  static const char hex[] = "0123456789abcdef";
  std::string out;
  for (const char ch : name) {
    const unsigned char c = static_cast<unsigned char>(ch);
    if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) out += char(c);
    else if (c >= 'A' && c <= 'Z') out += char(c - 'A' + 'a');
    else if (c == ' ') out += '-';
    else {
      out += '_';
      // High digit first: '.' (0x2E) becomes "_2e". An underscore is itself escaped, as "_5f", so
      // it cannot be mistaken for the start of an escape.
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

}  // namespace

unsigned RegisterClipboardFormat(std::string_view name) {
  if (name.empty()) return 0;
  SRegistry& r = Registry();
  const std::string key = UpperCased(name);
  if (const auto it = r.byUpperName.find(key); it != r.byUpperName.end()) return it->second;
  // Computed before the name is appended: the first name gets 0xC000, the second 0xC001. The
  // spelling registered first is the one kept.
  const unsigned format = kFirstRegisteredFormat + unsigned(r.names.size());
  r.names.emplace_back(name);
  r.byUpperName.emplace(key, format);
  return format;
}

std::string GetClipboardFormatName(unsigned format) {
  const SRegistry& r = Registry();
  if (format < kFirstRegisteredFormat || format - kFirstRegisteredFormat >= r.names.size()) return std::string();
  return r.names[format - kFirstRegisteredFormat];
}

std::string ClipboardFormatMimeType(unsigned format) {
  if (format == CF_TEXT) return kTextMime;
  if (format == CF_DIB) return kDibMime;
  const std::string name = GetClipboardFormatName(format);
  return name.empty() ? std::string() : "application/x-vexel-" + SanitisedName(name);
}
