#pragma once
// The system's own texts by number (messages, captions, list entries).

#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// The text of string `id` as code page 936 bytes, converted once and kept;
// empty for a number the table does not hold.
const std::string& LoadStringRes(int id);

// Every number the table holds, ascending.
std::vector<int> StringResIds();

// One argument of FormatString.
class CFormatArg {
 public:
  CFormatArg(int v) : m_value(static_cast<long long>(v)) {}
  CFormatArg(long v) : m_value(static_cast<long long>(v)) {}
  CFormatArg(long long v) : m_value(v) {}
  CFormatArg(unsigned v) : m_value(static_cast<long long>(v)) {}
  CFormatArg(double v) : m_value(v) {}
  CFormatArg(const char* v) : m_value(std::string(v ? v : "")) {}
  CFormatArg(std::string_view v) : m_value(std::string(v)) {}
  CFormatArg(const std::string& v) : m_value(v) {}

  const std::variant<long long, double, std::string>& Value() const { return m_value; }

 private:
  std::variant<long long, double, std::string> m_value;
};

// Fills the printf-style conversions of a table text (%d %i %u %x %s %f %.Nf %g
// %c and %%) with the arguments in order. A conversion without an argument, or
// one it does not know, stays as written, so a text can never make it read
// past its arguments. Text arguments are inserted as bytes.
std::string FormatString(std::string_view format, std::initializer_list<CFormatArg> args);
inline std::string FormatString(int id, std::initializer_list<CFormatArg> args) {
  return FormatString(LoadStringRes(id), args);
}
