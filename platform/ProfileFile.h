#pragma once
// One profile file in memory, line by line, so that rewriting it keeps the
// comments, blank lines and layout of everything it does not change.

#include <string>
#include <string_view>
#include <vector>

class CProfileFile {
 public:
  // Reads whatever the bytes hold: lines that are neither a section header nor
  // a key are kept and ignored; nothing is refused.
  static CProfileFile Parse(std::string_view bytes);
  std::string Serialize() const;

  // Null when absent.
  const std::string* FindValue(std::string_view section, std::string_view key) const;
  std::vector<std::string> SectionNames() const;
  std::vector<std::string> KeyNames(std::string_view section) const;

  void SetValue(std::string_view section, std::string_view key, std::string_view value);
  void DeleteKey(std::string_view section, std::string_view key);
  void DeleteSection(std::string_view section);

 private:
  enum class LineKind { kOther, kSection, kKey };
  struct SLine {
    LineKind kind = LineKind::kOther;
    std::string raw;    // the line as stored, without its line end
    std::string name;   // section or key name, trimmed
    std::string value;  // key value, trimmed
  };

  // Index of the first header of the section, or -1; a key before any header
  // belongs to the nameless section, which has no header line.
  long FindSection(std::string_view section) const;
  // [begin, end) of the section's body lines.
  void SectionBody(long header, size_t& begin, size_t& end) const;
  long FindKey(std::string_view section, std::string_view key) const;

  std::vector<SLine> m_lines;
  std::string m_eol = "\r\n";
  bool m_bFinalEol = true;
};
