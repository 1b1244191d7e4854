/*
 * Keeps the built-in texts and fills in their printf-style conversions. The UTF-8 entries are
 * converted to code page 936 at the first LoadStringRes call, and later calls look them up by
 * number. FormatString scans a text once from left to right and hands each conversion it accepts,
 * with the next argument, to FormatOne, which goes by the type the argument really holds.
 */
#include "platform/StringTable.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <unordered_map>

#include "platform/Gb2312.h"

namespace {

struct SStringEntry {
  int id;
  const char* utf8;
};

constexpr SStringEntry kStrings[] = {
#include "platform/StringTableData.inc"
};

// The conversion letter never decides how the value is read, only how it is shown: a number under
// %s becomes its digits, and a text under a number conversion is returned as it is.
std::string FormatOne(const std::variant<long long, double, std::string>& value, char conv,
                      const std::string& flagsAndWidth) {
  char buffer[512];
  const std::string fmt = "%" + flagsAndWidth;
  if (conv == 's') {
    if (const auto* s = std::get_if<std::string>(&value)) return *s;
    if (const auto* i = std::get_if<long long>(&value)) return std::to_string(*i);
    std::snprintf(buffer, sizeof buffer, "%g", std::get<double>(value));
    return buffer;
  }
  if (conv == 'c') {
    if (const auto* i = std::get_if<long long>(&value)) return std::string(1, char(*i));
    if (const auto* s = std::get_if<std::string>(&value)) return *s;
    return std::string();
  }
  if (conv == 'f' || conv == 'g' || conv == 'e') {
    double d = 0;
    if (const auto* i = std::get_if<long long>(&value)) d = double(*i);
    else if (const auto* v = std::get_if<double>(&value)) d = *v;
    else return std::get<std::string>(value);
    std::snprintf(buffer, sizeof buffer, (fmt + conv).c_str(), d);
    return buffer;
  }
  long long n = 0;
  if (const auto* i = std::get_if<long long>(&value)) n = *i;
  else if (const auto* v = std::get_if<double>(&value)) n = static_cast<long long>(*v);
  else return std::get<std::string>(value);
  // Wraps to 32 bits, so that an int argument of -1 shows as 4294967295.
  if (conv == 'u') n = static_cast<long long>(static_cast<unsigned>(n));
  // The value is a long long, so the length modifier is put back here: "%04x" is printed as
  // "%04llx".
  std::snprintf(buffer, sizeof buffer, (fmt + (conv == 'x' || conv == 'X' ? std::string("ll") + conv : "lld")).c_str(),
                n);
  return buffer;
}

}  // namespace

const std::string& LoadStringRes(int id) {
  static const std::unordered_map<int, std::string> table = [] {
    std::unordered_map<int, std::string> t;
    t.reserve(std::size(kStrings));
    // Should a number occur twice, emplace keeps the first text.
    for (const SStringEntry& e : kStrings) t.emplace(e.id, Utf8ToGb2312(e.utf8));
    return t;
  }();
  static const std::string empty;
  const auto it = table.find(id);
  return it == table.end() ? empty : it->second;
}

std::vector<int> StringResIds() {
  std::vector<int> ids;
  ids.reserve(std::size(kStrings));
  for (const SStringEntry& e : kStrings) ids.push_back(e.id);
  std::sort(ids.begin(), ids.end());
  return ids;
}

std::string FormatString(std::string_view format, std::initializer_list<CFormatArg> args) {
  std::string out;
  out.reserve(format.size() + 16);
  auto next = args.begin();
  size_t i = 0;
  while (i < format.size()) {
    const char c = format[i];
    if (c != '%') {
      out += c;
      ++i;
      continue;
    }
    if (i + 1 < format.size() && format[i + 1] == '%') {
      out += '%';
      i += 2;
      continue;
    }
    // Flags, width and precision: only what the texts use, kept short.
    size_t j = i + 1;
    while (j < format.size() && std::string_view("-+ 0#").find(format[j]) != std::string_view::npos) ++j;
    // At most three digits of width and two of precision are taken. In "%1234d" the 4 then stands
    // where the conversion letter should be, so the whole text stays as written.
    size_t digits = 0;
    while (j < format.size() && format[j] >= '0' && format[j] <= '9' && digits < 3) ++j, ++digits;
    if (j < format.size() && format[j] == '.') {
      ++j;
      digits = 0;
      while (j < format.size() && format[j] >= '0' && format[j] <= '9' && digits < 2) ++j, ++digits;
    }
    // Length modifiers carry no meaning here: arguments know their type.
    size_t k = j;
    while (k < format.size() && (format[k] == 'l' || format[k] == 'h')) ++k;
    const char conv = k < format.size() ? format[k] : '\0';
    if (std::string_view("diuxXsfgec").find(conv) == std::string_view::npos || conv == '\0' ||
        next == args.end()) {
      // Only the percent sign is copied and no argument is used up; the characters after it follow
      // as plain text.
      out += c;
      ++i;
      continue;
    }
    // For "%-5.2lf" this passes "-5.2" and 'f': j stops before the length modifier, k after it.
    out += FormatOne(next->Value(), conv, std::string(format.substr(i + 1, j - i - 1)));
    ++next;
    i = k + 1;
  }
  return out;
}
