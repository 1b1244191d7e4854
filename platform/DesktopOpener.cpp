/*
 * Takes web and mail addresses as GB2312 text, checks or percent-encodes them, turns them into
 * UTF-8 and hands them to the current desktop opener. The opener is looked up again for each
 * request: the installed one first, then the display back end, then a headless one that refuses
 * everything. The installed opener is a borrowed pointer shared by the whole process, so whoever
 * installs one must put the previous one back before destroying it.
 */
#include "platform/DesktopOpener.h"

#include <cctype>
#include <cstdio>

#include "platform/DesktopOpenerBackend_p.h"
#include "platform/Gb2312.h"

namespace {
// Opens nothing and makes no sound: there is no one there to see or hear it.
class CHeadlessDesktopOpener final : public CDesktopOpener {
 public:
  bool OpenUrl(const std::string& urlUtf8) override {
    std::fprintf(stderr, "desktop (headless): not opened %s\n", urlUtf8.c_str());
    return false;
  }
  void Beep(unsigned) override {}
};

// Returns a reference to the pointer itself, so SetDesktopOpener can assign through it.
CDesktopOpener*& CurrentOpener() {
  static CDesktopOpener* opener = nullptr;
  return opener;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && EqualsNoCase(text.substr(0, prefix.size()), prefix);
}

constexpr std::string_view kHttp = "http://";
constexpr std::string_view kHttps = "https://";
constexpr std::string_view kMailto = "mailto:";

bool IsUnreservedInMail(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c == '~' || c == '@';
}
}  // namespace

CDesktopOpener& GetDesktopOpener() {
  if (CurrentOpener() != nullptr) return *CurrentOpener();
  if (CDesktopOpener* display = DisplayDesktopOpener()) return *display;
  static CHeadlessDesktopOpener headless;
  return headless;
}

CDesktopOpener* SetDesktopOpener(CDesktopOpener* opener) {
  CDesktopOpener* previous = CurrentOpener();
  CurrentOpener() = opener;
  return previous;
}

bool IsWebAddress(std::string_view addressGb) {
  size_t schemeLength = 0;
  if (StartsWithNoCase(addressGb, kHttps))
    schemeLength = kHttps.size();
  else if (StartsWithNoCase(addressGb, kHttp))
    schemeLength = kHttp.size();
  else
    return false;
  // A host must follow; "http:///etc" names a local path to some browsers.
  if (addressGb.size() == schemeLength || addressGb[schemeLength] == '/') return false;
  for (const char c : addressGb) {
    // Without the cast, a signed char would make GB2312 bytes negative and they would fail as
    // control characters.
    const auto byte = static_cast<unsigned char>(c);
    if (byte <= ' ' || byte == 0x7F) return false;
  }
  return true;
}

bool OpenWebAddress(const std::string& addressGb) {
  if (!IsWebAddress(addressGb)) return false;
  // The desktop is given the scheme in its usual lower case.
  std::string url = Gb2312ToUtf8(addressGb);
  const size_t schemeEnd = url.find(':');
  for (size_t i = 0; i < schemeEnd; ++i) url[i] = char(std::tolower(static_cast<unsigned char>(url[i])));
  return GetDesktopOpener().OpenUrl(url);
}

std::string MailtoAddress(const std::string& addressGb) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string url(kMailto);
  for (const char c : Gb2312ToUtf8(addressGb)) {
    const auto byte = static_cast<unsigned char>(c);
    if (IsUnreservedInMail(byte)) {
      url += c;
    } else {
      // Works on UTF-8 bytes, not characters: "?" (0x3F) becomes "%3F", and a three-byte Chinese
      // character becomes nine characters.
      url += '%';
      url += kHex[byte >> 4];
      url += kHex[byte & 0x0F];
    }
  }
  return url;
}

bool OpenMailAddress(const std::string& addressGb) {
  if (addressGb.empty()) return false;
  return GetDesktopOpener().OpenUrl(MailtoAddress(addressGb));
}

void MessageBeep(unsigned type) { GetDesktopOpener().Beep(type); }
