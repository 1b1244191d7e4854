/*
 * Splits INI-style text into classified lines, answers lookups and edits on that list, and joins
 * it back into text. Parse keeps each line's raw text beside its trimmed name and value, and
 * Serialize writes only the raw text, so an edit has to set raw as well. Lookups and edits share
 * FindSection, SectionBody and FindKey, which pass line indices that hold only until a line is
 * inserted or erased. Names match without regard to case, and the first match wins.
 */
#include "platform/ProfileFile.h"

#include "platform/Gb2312.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

}  // namespace

CProfileFile CProfileFile::Parse(std::string_view bytes) {
  CProfileFile file;
  // A UTF-8 byte order mark is dropped and not written back; left in, it would hide a '[' that
  // opens the first line.
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
  const size_t firstLf = bytes.find('\n');
  if (firstLf != std::string_view::npos) {
    // The first line end decides for the whole file, so mixed line ends come out uniform. Without
    // any LF the default CRLF stays.
    file.m_eol = (firstLf > 0 && bytes[firstLf - 1] == '\r') ? "\r\n" : "\n";
  }
  file.m_bFinalEol = bytes.empty() || bytes.back() == '\n';
  size_t pos = 0;
  while (pos < bytes.size()) {
    size_t end = bytes.find('\n', pos);
    if (end == std::string_view::npos) end = bytes.size();
    std::string_view raw = bytes.substr(pos, end - pos);
    pos = end + 1;
    if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);

    SLine line;
    line.raw = std::string(raw);
    const std::string_view t = Trim(raw);
    if (!t.empty() && t.front() == '[') {
      const size_t close = t.find(']');
      line.kind = LineKind::kSection;
      // For "[ab]" close is 3, so two characters from index 1 are taken; without a ']' the rest of
      // the line is the name.
      line.name = std::string(Trim(t.substr(1, close == std::string_view::npos ? t.size() - 1 : close - 1)));
    } else if (!t.empty() && t.front() != ';') {
      const size_t eq = t.find('=');
      line.kind = LineKind::kKey;
      // Without '=' eq is npos, so the whole line becomes the name and the value stays empty.
      line.name = std::string(Trim(t.substr(0, eq)));
      if (eq != std::string_view::npos) line.value = std::string(Trim(t.substr(eq + 1)));
      if (line.name.empty()) line.kind = LineKind::kOther;
    }
    file.m_lines.push_back(std::move(line));
  }
  return file;
}

std::string CProfileFile::Serialize() const {
  std::string out;
  for (size_t i = 0; i < m_lines.size(); ++i) {
    out += m_lines[i].raw;
    if (i + 1 < m_lines.size() || m_bFinalEol) out += m_eol;
  }
  return out;
}

long CProfileFile::FindSection(std::string_view section) const {
  for (size_t i = 0; i < m_lines.size(); ++i) {
    if (m_lines[i].kind == LineKind::kSection && EqualsNoCase(m_lines[i].name, section)) return long(i);
  }
  return -1;
}

void CProfileFile::SectionBody(long header, size_t& begin, size_t& end) const {
  // A header of -1 gives 0: the nameless section's body runs from the first line to the first
  // header.
  begin = size_t(header + 1);
  end = begin;
  while (end < m_lines.size() && m_lines[end].kind != LineKind::kSection) ++end;
}

long CProfileFile::FindKey(std::string_view section, std::string_view key) const {
  long header = FindSection(section);
  if (header < 0 && !section.empty()) return -1;
  size_t begin = 0;
  size_t end = 0;
  SectionBody(header, begin, end);
  for (size_t i = begin; i < end; ++i) {
    if (m_lines[i].kind == LineKind::kKey && EqualsNoCase(m_lines[i].name, key)) return long(i);
  }
  return -1;
}

// The pointer goes into m_lines, so it must not be kept across a SetValue or a delete.
const std::string* CProfileFile::FindValue(std::string_view section, std::string_view key) const {
  const long i = FindKey(section, key);
  return i < 0 ? nullptr : &m_lines[size_t(i)].value;
}

std::vector<std::string> CProfileFile::SectionNames() const {
  std::vector<std::string> names;
  for (const SLine& line : m_lines) {
    if (line.kind != LineKind::kSection) continue;
    bool seen = false;
    for (const std::string& n : names) seen = seen || EqualsNoCase(n, line.name);
    if (!seen) names.push_back(line.name);
  }
  return names;
}

std::vector<std::string> CProfileFile::KeyNames(std::string_view section) const {
  std::vector<std::string> names;
  const long header = FindSection(section);
  if (header < 0 && !section.empty()) return names;
  size_t begin = 0;
  size_t end = 0;
  SectionBody(header, begin, end);
  for (size_t i = begin; i < end; ++i) {
    if (m_lines[i].kind == LineKind::kKey) names.push_back(m_lines[i].name);
  }
  return names;
}

void CProfileFile::SetValue(std::string_view section, std::string_view key, std::string_view value) {
  SLine line;
  line.kind = LineKind::kKey;
  line.name = std::string(Trim(key));
  line.value = std::string(Trim(value));
  const long existing = FindKey(section, key);
  if (existing >= 0) {
    // Keep the stored spelling of the key name.
    line.name = m_lines[size_t(existing)].name;
    line.raw = line.name + "=" + std::string(value);
    m_lines[size_t(existing)] = std::move(line);
    return;
  }
  line.raw = line.name + "=" + std::string(value);
  long header = FindSection(section);
  if (header < 0 && !section.empty()) {
    // A blank line parts the new section from the text before it, unless the file is empty or
    // already ends in one.
    if (!m_lines.empty() && !Trim(m_lines.back().raw).empty()) m_lines.push_back(SLine{});
    SLine head;
    head.kind = LineKind::kSection;
    head.name = std::string(section);
    head.raw = "[" + head.name + "]";
    m_lines.push_back(std::move(head));
    m_lines.push_back(std::move(line));
    m_bFinalEol = true;
    return;
  }
  size_t begin = 0;
  size_t end = 0;
  SectionBody(header, begin, end);
  // After the section's last key, before the blank lines that part it from the next.
  size_t at = end;
  while (at > begin && m_lines[at - 1].kind == LineKind::kOther && Trim(m_lines[at - 1].raw).empty()) --at;
  // The new key becomes the last line and gets a line end even if the file had none.
  if (at == m_lines.size()) m_bFinalEol = true;
  m_lines.insert(m_lines.begin() + long(at), std::move(line));
}

void CProfileFile::DeleteKey(std::string_view section, std::string_view key) {
  const long i = FindKey(section, key);
  if (i >= 0) m_lines.erase(m_lines.begin() + i);
}

void CProfileFile::DeleteSection(std::string_view section) {
  const long header = FindSection(section);
  if (header < 0) return;
  size_t begin = 0;
  size_t end = 0;
  SectionBody(header, begin, end);
  // Comments and blank lines up to the next header go too; a later section of the same name stays.
  m_lines.erase(m_lines.begin() + header, m_lines.begin() + long(end));
}
