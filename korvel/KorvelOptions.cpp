/*
 * Turns the argument list into an SKorvelOptions in one pass from left to right.
 * ParseKorvelOptions handles each argument and passes a geometry value on to ParseGeometry, which
 * has ParseSide check both numbers. The first bad argument ends the pass, and settings read before
 * it stay in `options`.
 */
#include "korvel/KorvelOptions.h"

#include <charconv>

namespace {

constexpr int kMinSide = 1;
constexpr int kMaxSide = 16384;

bool ParseSide(const std::string& text, int& side) {
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, side);
  // from_chars stops at the first byte that is no digit, so `ptr == end` is what refuses "480x2"
  // or "640 ".
  return ec == std::errc() && ptr == end && side >= kMinSide && side <= kMaxSide;
}

bool ParseGeometry(const std::string& text, SKorvelOptions& options) {
  const size_t x = text.find('x');
  if (x == std::string::npos) return false;
  return ParseSide(text.substr(0, x), options.width) && ParseSide(text.substr(x + 1), options.height);
}

}  // namespace

bool ParseKorvelOptions(const std::vector<std::string>& args, SKorvelOptions& options, std::string& error) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const bool hasValue = i + 1 < args.size();
    if (arg == "--log-events") {
      options.logEvents = true;
    } else if (arg == "--log-calls") {
      options.logCalls = true;
    } else if (arg == "--describe") {
      options.describe = true;
    } else if (arg == "--geometry") {
      // Testing hasValue first keeps `++i` inside the list; the increment also stops the loop from
      // reading the value as a file.
      if (!hasValue || !ParseGeometry(args[++i], options)) {
        error = "--geometry needs WxH, for example 640x480";
        return false;
      }
    } else if (arg == "--screenshot") {
      if (!hasValue || args[i + 1].empty()) {
        error = "--screenshot needs a file name";
        return false;
      }
      options.screenshot = args[++i];
    } else if (arg.starts_with("--")) {
      error = "unknown option " + arg;
      return false;
    } else if (!options.file.empty()) {
      error = "only one file can be opened";
      return false;
    } else {
      options.file = arg;
    }
  }
  return true;
}
