/*
 * Parses GB2312 XML text into records of byte offsets, moves a cursor over them, and decodes
 * names, attributes and content from the text on demand. ParseElement drives the scanning helpers
 * recursively and links records by index, with record 0 standing above the root. Navigation moves
 * the parent, current and child indices, and the getters read through an index, so ParseText has
 * to succeed before they find anything. Text, records and cursor form one state: the offsets are
 * good only for the text they were taken from.
 */
#include "base/XmlDocument.h"

#include <cstring>

#include "platform/File.h"
#include "platform/Gb2312.h"

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The bytes that end an unquoted token, and that form a token of their own.
bool IsTokenDelimiter(char c) {
  return c == '<' || c == '>' || c == '=' || c == '\\' || c == '/' || c == '?' || c == '!';
}

// The byte after a tag name at which a name still matches it.
bool EndsTagName(std::string_view name, size_t length) {
  // Callers compare the first length bytes beforehand, so length never exceeds name.size() and
  // name[length] below is in range.
  if (length == name.size()) return true;
  const char c = name[length];
  return c == ' ' || c == '=' || c == '/' || c == '[';
}

}  // namespace

// A name is accepted when the parser reads it back as the same single tag
// token: no quote in front, no blank, control byte or delimiter, and no "["
// (tag matching stops at one). Two-byte characters are taken whole, as the
// parser takes them, so a trail byte such as 0x5C is never judged alone.
bool IsXmlName(std::string_view name) {
  if (name.empty() || name[0] == '"' || name[0] == '\'') return false;
  for (size_t i = 0; i < name.size(); ++i) {
    const auto c = static_cast<unsigned char>(name[i]);
    if (IsLeadByte(c) && i + 1 < name.size() && static_cast<unsigned char>(name[i + 1]) >= 0x40) {
      ++i;
      continue;
    }
    if (c <= 0x20 || c == 0x7F || IsTokenDelimiter(char(c)) || c == '[') return false;
  }
  return true;
}

// Parsing empty text sizes m_elements and resets record 0, so an empty document can be navigated
// and simply finds nothing.
CXmlDocument::CXmlDocument() { ParseText(nullptr); }

CXmlDocument::~CXmlDocument() = default;

// ---------------------------------------------------------------- scanning

size_t CXmlDocument::CharLength(size_t pos) const {
  // A lead byte takes the next byte only when that byte can be a trail byte
  // (0x40 and up), so a damaged pair never swallows a delimiter.
  const auto c = static_cast<unsigned char>(m_text[pos]);
  if (IsLeadByte(c) && pos + 1 < m_text.size() && static_cast<unsigned char>(m_text[pos + 1]) >= 0x40)
    return 2;
  return 1;
}

bool CXmlDocument::FindChar(size_t& pos, char c) const {
  if (pos >= m_text.size()) return false;
  if (static_cast<unsigned char>(c) < 0x40) {
    // Bytes below 0x40 are never trail bytes, so a plain search stays on
    // character boundaries.
    const void* hit = std::memchr(m_text.data() + pos, c, m_text.size() - pos);
    if (!hit) return false;
    pos = size_t(static_cast<const char*>(hit) - m_text.data());
    return true;
  }
  // From 0x40 up, c could be the second byte of a character, so the walk goes character by
  // character and pos has to start on a boundary.
  for (size_t i = pos; i < m_text.size(); i += CharLength(i)) {
    if (m_text[i] == c) {
      pos = i;
      return true;
    }
  }
  return false;
}

bool CXmlDocument::SkipWhitespace(size_t& pos) const {
  while (pos < m_text.size() && IsSpace(m_text[pos])) ++pos;
  return pos < m_text.size();
}

// Skips blanks, then takes a quoted string without its quotes, a single delimiter, or a run up to
// the next blank or delimiter. The text b="c d"> gives b, =, the quoted c d and >. False means
// that only blanks were left.
bool CXmlDocument::NextToken(size_t& pos, Token& token) const {
  if (!SkipWhitespace(pos)) return false;
  const char c = m_text[pos];
  if (c == '"' || c == '\'') {
    token.begin = pos + 1;
    token.quoted = true;
    size_t close = token.begin;
    if (FindChar(close, c)) {
      token.end = close;
      pos = close + 1;
    } else {
      token.end = m_text.size();
      pos = m_text.size();
    }
    return true;
  }
  token.begin = pos;
  token.quoted = false;
  if (IsTokenDelimiter(c)) {
    token.end = ++pos;
    return true;
  }
  while (pos < m_text.size() && !IsSpace(m_text[pos]) && !IsTokenDelimiter(m_text[pos])) pos += CharLength(pos);
  token.end = pos;
  return true;
}

size_t CXmlDocument::SkipNode(size_t pos) const {
  if (pos + 2 >= m_text.size()) return 0;
  auto findEnd = [this](size_t from, std::string_view end) -> size_t {
    // Steps by character because "]" can be the trail byte of a two-byte character and must not
    // start a false match.
    for (size_t i = from; i + end.size() <= m_text.size(); i += CharLength(i))
      if (m_text.compare(i, end.size(), end) == 0) return i + end.size();
    return 0;
  };
  const char kind = m_text[pos + 1];
  if (kind == '?') return findEnd(pos + 2, "?>");
  if (kind != '!') return 0;
  if (m_text[pos + 2] == '[') return findEnd(pos + 3, "]]>");
  if (m_text[pos + 2] == '-') return findEnd(pos + 3, "-->");
  // A document type declaration: tokens up to a ">" outside square brackets,
  // quoted strings skipped. Its entity declarations are never expanded.
  size_t p = pos + 2;
  // For <!DOCTYPE r [<!ENTITY a "x">]> depth is 1 at the first ">", which is passed over, and back
  // to 0 at the last one, where the node ends.
  int depth = 0;
  Token t;
  while (NextToken(p, t)) {
    if (t.quoted) continue;
    for (size_t i = t.begin; i < t.end; i += CharLength(i)) {
      if (m_text[i] == '[') ++depth;
      if (m_text[i] == ']') --depth;
    }
    if (m_text[t.begin] == '>' && depth <= 0) return t.end;
  }
  return 0;
}

// ---------------------------------------------------------------- parsing

bool CXmlDocument::ParseText(const char* text) { return ParseText(text ? std::string_view(text) : std::string_view()); }

// Resets the cursor and the saved positions before anything can fail, since their indices refer to
// the old records. Parsing ends with the root element; what follows it in the text is kept but not
// examined.
bool CXmlDocument::ParseText(std::string_view text) {
  m_text.assign(text);
  m_error.clear();
  m_nextFree = 1;
  m_parentPos = m_currentPos = m_childPos = 0;
  m_currentKind = 0;
  m_saved.clear();
  const size_t wanted = m_text.size() / 64 + 8;
  if (m_elements.size() < wanted) m_elements.resize(wanted);
  m_elements[0] = Element();
  if (m_text.empty()) return false;
  if (m_text.size() > size_t(INT32_MAX) - 16) {
    m_error = "Document too large";
    return false;
  }
  const int root = ParseElement(0, 0);
  if (root > 0) {
    m_elements[0].firstChild = root;
    return true;
  }
  m_elements[0] = Element();
  m_nextFree = 1;
  m_parentPos = m_currentPos = m_childPos = 0;
  return false;
}

// Growing may move the vector, so an Element reference must not be used after this call; indices
// stay good. The record is cleared because a reused one still holds old values.
int CXmlDocument::NewElementRecord() {
  if (size_t(m_nextFree) >= m_elements.size()) m_elements.resize(m_elements.size() + m_elements.size() / 2 + 1);
  m_elements[size_t(m_nextFree)] = Element();
  return m_nextFree++;
}

// Setting m_nextFree back to the failing record releases it and the records after it. The -1
// passes up through ParseElement unchanged, so the message of the innermost failure is the one
// kept.
int CXmlDocument::Fail(int record, const char* message, std::string_view name) {
  m_error = message;
  const size_t at = m_error.find("%s");
  if (at != std::string::npos) m_error.replace(at, 2, name);
  m_nextFree = record;
  return -1;
}

// Answers the new record's index, 0 when the parent has no further child, or -1 on an error. The
// parent's endLeft serves as the scan position: each child is looked for from there, and at an end
// tag it is left on that tag's "<".
int CXmlDocument::ParseElement(int parent, int depth) {
  const int index = NewElementRecord();
  m_elements[size_t(index)].parent = parent;
  Token name;
  for (;;) {
    size_t pos = size_t(m_elements[size_t(parent)].endLeft);
    if (!FindChar(pos, '<')) {
      // Inside an element, running out of text is the element's missing end
      // tag, which the parent reports by name.
      if (parent != 0) {
        m_nextFree = index;
        return 0;
      }
      return Fail(index, "Element tag not found", {});
    }
    m_elements[size_t(index)].startLeft = int32_t(pos);
    m_elements[size_t(parent)].endLeft = int32_t(pos);
    size_t p = pos + 1;
    if (!NextToken(p, name)) return Fail(index, "Abrupt end within tag", {});
    if (name.quoted) return Fail(index, "Tag starts with quote", {});
    const char first = m_text[name.begin];
    if (first == '?' || first == '!') {
      const size_t end = SkipNode(pos);
      if (end == 0) return Fail(index, "Invalid node", {});
      m_elements[size_t(parent)].endLeft = int32_t(end);
      continue;
    }
    // An end tag belongs to the parent, which checks its name; the record taken for a child is
    // given back.
    if (first == '/') {
      m_nextFree = index;
      return 0;
    }
    // Reading does no validation: any other token names the element. What the
    // class writes is checked where it is written.
    if (depth >= kMaxDepth) return Fail(index, "Elements nested too deeply", {});
    // The ">" that closes the start tag; quoted attribute values may hold one.
    size_t close = name.end;
    bool found = false;
    while (close < m_text.size()) {
      const char c = m_text[close];
      if (c == '>') {
        found = true;
        break;
      }
      if (c == '"' || c == '\'') {
        // An attribute value such as "x>y" is jumped as a whole; if its quote never closes, the
        // tag counts as unfinished.
        size_t q = close + 1;
        if (!FindChar(q, c)) break;
        close = q;
      }
      ++close;
    }
    if (!found) return Fail(index, "End of tag not found", {});
    m_elements[size_t(index)].startRight = int32_t(close);
    break;
  }

  Element& e = m_elements[size_t(index)];
  // For <a/> at offset 0, startRight is 3, endLeft 2 and endRight 3; IsEmptyElement recognises the
  // element by endLeft being one before startRight.
  if (m_text[size_t(e.startRight) - 1] == '/') {
    e.endLeft = e.startRight - 1;
    e.endRight = e.startRight;
    return index;
  }
  // The view points into m_text, which stays unchanged while parsing, so tag survives the
  // recursion below; e does not, as the vector may move.
  const std::string_view tag = name.View(m_text);
  m_elements[size_t(index)].endLeft = m_elements[size_t(index)].startRight + 1;
  int last = 0;
  for (;;) {
    const int child = ParseElement(index, depth + 1);
    if (child < 0) return -1;
    if (child == 0) break;
    if (last == 0)
      m_elements[size_t(index)].firstChild = child;
    else
      m_elements[size_t(last)].next = child;
    last = child;
    m_elements[size_t(index)].endLeft = m_elements[size_t(child)].endRight + 1;
  }

  size_t pos = size_t(m_elements[size_t(index)].endLeft);
  if (!FindChar(pos, '<')) return Fail(index, "End tag of %s element not found", tag);
  m_elements[size_t(index)].endLeft = int32_t(pos);
  size_t p = pos + 1;
  // Counts the unquoted tokens of the end tag: the first must be "/", the second the name; further
  // ones up to ">" are ignored.
  int count = 0;
  Token t;
  for (;;) {
    if (!NextToken(p, t)) return Fail(index, "End tag not completed for element %s", tag);
    if (t.quoted) continue;
    const std::string_view v = t.View(m_text);
    if (v == ">") break;
    ++count;
    if (count == 1 && v != "/") return Fail(index, "Expecting end tag of element %s", tag);
    // The name must be the whole token or be followed by "[": row and row[1] both close a row
    // element, rows does not.
    if (count == 2 && !(v.substr(0, tag.size()) == tag && EndsTagName(v, tag.size())))
      return Fail(index, "End tag does not correspond to %s", tag);
  }
  if (count < 2) return Fail(index, "End tag not completed for element %s", tag);
  m_elements[size_t(index)].endRight = int32_t(t.begin);
  return index;
}

bool CXmlDocument::HasRootElement() const { return !m_elements.empty() && m_elements[0].firstChild != 0; }

// A file that cannot be read leaves the current document untouched; one that is read replaces it,
// even when it does not parse.
bool CXmlDocument::LoadFile(const std::string& path) {
  std::vector<uint8_t> bytes;
  try {
    bytes = ReadFileBytes(path);
  } catch (const CFileException&) {
    return false;
  }
  return ParseText(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

bool CXmlDocument::SaveFile(const std::string& path) const {
  try {
    WriteFileAtomically(path, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(m_text.data()), m_text.size()));
  } catch (const CFileException&) {
    return false;
  }
  return true;
}

// Text, records and m_nextFree have to be copied together, because the offsets in the records hold
// only for that text.
void CXmlDocument::CopyFrom(const CXmlDocument& other) {
  m_text = other.m_text;
  m_error = other.m_error;
  m_elements = other.m_elements;
  m_parentPos = other.m_parentPos;
  m_currentPos = other.m_currentPos;
  m_childPos = other.m_childPos;
  m_nextFree = other.m_nextFree;
  m_currentKind = other.m_currentKind;
}

// ---------------------------------------------------------------- records

bool CXmlDocument::IsValidIndex(int index) const {
  // Index 0 is the record above the root and no element, so a cursor of 0 makes the getters answer
  // an empty string.
  return index > 0 && index < m_nextFree && m_elements[size_t(index)].startLeft >= 0;
}

CXmlDocument::Token CXmlDocument::TagToken(int index) const {
  Token t;
  size_t p = size_t(m_elements[size_t(index)].startLeft) + 1;
  if (!NextToken(p, t)) t = Token{p, p, false};
  return t;
}

// The asked name may be longer than the tag: row[2] or row/x matches a row element, while rows and
// ro do not.
bool CXmlDocument::TagMatches(int index, std::string_view name) const {
  const std::string_view tag = TagToken(index).View(m_text);
  return name.size() >= tag.size() && name.compare(0, tag.size(), tag) == 0 && EndsTagName(name, tag.size());
}

int CXmlDocument::NextMatching(int from, std::string_view name) const {
  for (int i = from; i != 0; i = m_elements[size_t(i)].next)
    if (name.empty() || TagMatches(i, name)) return i;
  return 0;
}

// Records link forward only, so the parent's chain is walked from its start; 0 means that index is
// the first child.
int CXmlDocument::PreviousSibling(int index) const {
  int prev = 0;
  for (int i = m_elements[size_t(m_elements[size_t(index)].parent)].firstChild; i != 0 && i != index;
       i = m_elements[size_t(i)].next)
    prev = i;
  return prev;
}

int CXmlDocument::LastChild(int parent) const {
  int last = 0;
  for (int i = m_elements[size_t(parent)].firstChild; i != 0; i = m_elements[size_t(i)].next) last = i;
  return last;
}

size_t CXmlDocument::AfterTrailingSpace(size_t pos) const {
  size_t p = pos;
  while (p < m_text.size() && IsSpace(m_text[p])) ++p;
  return (p == m_text.size() || m_text[p] == '<') ? p : pos;
}

// ---------------------------------------------------------------- navigation

bool CXmlDocument::FindElement(std::string_view name) {
  if (m_nextFree <= 1) return false;
  // The search starts after the current element, or at the parent's first child when there is
  // none, so after ParseText the first call finds the root and repeated calls walk the siblings.
  const int start = m_currentPos ? m_elements[size_t(m_currentPos)].next : m_elements[size_t(m_parentPos)].firstChild;
  const int found = NextMatching(start, name);
  if (found == 0) return false;
  m_currentPos = found;
  m_parentPos = m_elements[size_t(found)].parent;
  m_childPos = 0;
  m_currentKind = 1;
  return true;
}

bool CXmlDocument::FindChildOfCurrent(std::string_view name) {
  if (m_currentPos == 0) return false;
  // Going on after m_childPos lets repeated calls visit the matching children in turn; clearing
  // m_childPos starts again at the first.
  const int start = m_childPos ? m_elements[size_t(m_childPos)].next : m_elements[size_t(m_currentPos)].firstChild;
  const int found = NextMatching(start, name);
  if (found == 0) return false;
  m_childPos = found;
  m_currentPos = m_elements[size_t(found)].parent;
  m_parentPos = m_elements[size_t(m_currentPos)].parent;
  m_currentKind = 1;
  return true;
}

bool CXmlDocument::FindChildElement(std::string_view name) {
  if (m_currentPos == 0 && !FindElement()) return false;
  return FindChildOfCurrent(name);
}

// The current element becomes the parent and the current child becomes the current element.
// Without a child there is no current element afterwards, and FindElement then starts at the first
// child.
bool CXmlDocument::StepIn() {
  if (m_currentPos == 0 || m_currentKind != 1) return false;
  m_parentPos = m_currentPos;
  m_currentPos = m_childPos;
  m_childPos = 0;
  m_currentKind = m_currentPos != 0 ? 1 : 0;
  return true;
}

bool CXmlDocument::StepOut() {
  if (m_parentPos == 0) return false;
  // The element left becomes the current child, so a reader that steps in, visits children and
  // steps out restores the cursor, and the next FindChildElement goes on after that element.
  m_childPos = m_currentPos;
  m_currentPos = m_parentPos;
  m_parentPos = m_elements[size_t(m_parentPos)].parent;
  m_currentKind = 1;
  return true;
}

bool CXmlDocument::SavePosition(std::string_view name) {
  if (name.empty()) return false;
  // The position consists of record indices, which is why ParseText clears the map; saving under a
  // used name replaces the earlier position.
  m_saved[std::string(name)] = Cursor{m_parentPos, m_currentPos, m_childPos};
  return true;
}

bool CXmlDocument::RestorePosition(std::string_view name) {
  if (name.empty()) return false;
  const auto it = m_saved.find(std::string(name));
  if (it == m_saved.end()) return false;
  m_parentPos = it->second.parent;
  m_currentPos = it->second.current;
  m_childPos = it->second.child;
  m_currentKind = m_currentPos != 0 ? 1 : 0;
  return true;
}

// ---------------------------------------------------------------- reading

std::string CXmlDocument::GetTagNameAt(int index) const {
  if (!IsValidIndex(index)) return {};
  return std::string(TagToken(index).View(m_text));
}

std::string CXmlDocument::GetDataAt(int index) const {
  if (!IsValidIndex(index)) return {};
  const Element& e = m_elements[size_t(index)];
  if (e.firstChild != 0 || IsEmptyElement(e)) return {};
  const size_t begin = size_t(e.startRight) + 1;
  const size_t end = size_t(e.endLeft);
  if (begin >= end) return {};
  size_t p = begin;
  while (p < end && IsSpace(m_text[p])) ++p;
  static constexpr std::string_view kOpen = "<![CDATA[";
  // The shortest section has 9 opening and 3 closing bytes, 12 in all, hence p + 11 < end. Its
  // content is returned without decoding, and text after the section is not included.
  if (p + 11 < end && m_text.compare(p, kOpen.size(), kOpen) == 0) {
    const size_t close = m_text.find("]]>", p + kOpen.size());
    if (close != std::string::npos && close + 3 <= end)
      return m_text.substr(p + kOpen.size(), close - p - kOpen.size());
  }
  // Blanks were skipped only to look for a section; ordinary text keeps them. UnescapeText
  // includes its last offset, hence end - 1.
  return UnescapeText(int(begin), int(end) - 1);
}

bool CXmlDocument::FindAttribute(int index, std::string_view name, Token& value) const {
  const Element& e = m_elements[size_t(index)];
  const size_t stop = size_t(e.startRight);
  size_t p = TagToken(index).end;
  Token t;
  while (p < stop && NextToken(p, t) && t.begin < stop) {
    if (t.quoted || IsTokenDelimiter(m_text[t.begin])) continue;
    const std::string_view attr = t.View(m_text);
    // q looks ahead and p follows only after a complete name, "=" and value, so in x b="1" the
    // bare x is passed and b is still read as a name.
    size_t q = p;
    Token eq;
    if (!NextToken(q, eq) || eq.quoted || eq.View(m_text) != "=") continue;
    Token v;
    if (!NextToken(q, v) || v.begin >= stop) return false;
    p = q;
    if (name.size() >= attr.size() && name.compare(0, attr.size(), attr) == 0 && EndsTagName(name, attr.size())) {
      value = v;
      return true;
    }
  }
  return false;
}

// Answers an empty string while the cursor has no current element, whatever the index; a missing
// attribute and an empty value look the same too.
std::string CXmlDocument::GetAttributeAt(int index, std::string_view name) const {
  if (m_currentKind != 1 || !IsValidIndex(index) || name.empty()) return {};
  Token v;
  if (!FindAttribute(index, name, v) || v.end <= v.begin) return {};
  return UnescapeText(int(v.begin), int(v.end) - 1);
}

std::string CXmlDocument::GetAttributeName(int n) const {
  if (!IsValidIndex(m_currentPos) || n < 0) return {};
  const size_t stop = size_t(m_elements[size_t(m_currentPos)].startRight);
  size_t p = TagToken(m_currentPos).end;
  Token t;
  int count = 0;
  while (p < stop && NextToken(p, t) && t.begin < stop) {
    if (t.quoted || IsTokenDelimiter(m_text[t.begin])) continue;
    size_t q = p;
    Token eq;
    if (!NextToken(q, eq) || eq.quoted || eq.View(m_text) != "=") continue;
    if (count++ == n) return std::string(t.View(m_text));
  }
  return {};
}

// Searches depth first from the element after the current one: each sibling is tested, then its
// descendants. On success the cursor stays on the match; otherwise value is untouched, but the
// cursor may have moved to the last sibling.
bool CXmlDocument::FindValueByTag(std::string_view tag, std::string& value) {
  while (FindElement()) {
    if (TagMatches(m_currentPos, tag)) {
      value = GetData();
      return true;
    }
    if (StepIn()) {
      if (FindValueByTag(tag, value)) return true;
      StepOut();
    }
  }
  return false;
}

// Success leaves the cursor on the element, with the child that holds the value as its current
// child.
bool CXmlDocument::FindElementByChildValue(std::string_view tag, std::string_view childTag, std::string_view value) {
  while (FindElement()) {
    if (!TagMatches(m_currentPos, tag)) {
      StepIn();
      return FindElementByChildValue(tag, childTag, value);
    }
    m_childPos = 0;
    while (FindChildOfCurrent(childTag))
      if (GetChildData() == value) return true;
    m_childPos = 0;
  }
  return false;
}

bool CXmlDocument::FindChildOfMatchingElement(std::string_view tag, std::string_view childTag,
                                              std::string_view value, std::string_view otherChildTag) {
  if (!FindElementByChildValue(tag, childTag, value)) return false;
  // Starting over lets otherChildTag be found even when it stands before the child that matched:
  // with name before id, a search by id still reaches name.
  m_childPos = 0;
  return FindChildElement(otherChildTag);
}

// ---------------------------------------------------------------- entities

std::string CXmlDocument::EscapeText(std::string_view text, bool forAttribute) {
  // Each input byte is handled once, so an "&" written for an entity is not escaped again: a<b&c
  // becomes a&lt;b&amp;c.
  std::string out;
  out.reserve(text.size() + text.size() / 10 + 7);
  for (const char c : text) {
    switch (c) {
      case '<': out += "&lt;"; break;
      case '&': out += "&amp;"; break;
      case '>': out += "&gt;"; break;
      case '\'': if (forAttribute) out += "&apos;"; else out += c; break;
      case '"': if (forAttribute) out += "&quot;"; else out += c; break;
      // Trail bytes of two-byte characters are 0x40 and up, so bytes copy as they are.
      default: out += c;
    }
  }
  return out;
}

std::string CXmlDocument::UnescapeText(int from, int to) const {
  if (from < 0) from = 0;
  if (to >= int(m_text.size())) to = int(m_text.size()) - 1;
  std::string out;
  if (to < from) return out;
  const size_t end = size_t(to) + 1;
  out.reserve(end - size_t(from));
  static constexpr std::string_view kNamed[5][2] = {
      {"&lt;", "<"}, {"&amp;", "&"}, {"&gt;", ">"}, {"&apos;", "'"}, {"&quot;", "\""}};
  // The view stops at the range's end, so an entity cut off there is not completed from the text
  // behind it.
  const std::string_view text(m_text.data(), end);
  size_t i = size_t(from);
  while (i < end) {
    const size_t amp = text.find('&', i);
    if (amp == std::string_view::npos) {
      out.append(text, i, end - i);
      break;
    }
    out.append(text, i, amp - i);
    i = amp;
    bool decoded = false;
    for (const auto& named : kNamed) {
      if (text.compare(i, named[0].size(), named[0]) == 0) {
        out += named[1];
        // The output is not scanned again, so &amp;lt; becomes &lt; and not "<".
        i += named[0].size();
        decoded = true;
        break;
      }
    }
    if (!decoded && i + 1 < end && text[i + 1] == '#') {
      const bool hex = i + 2 < end && (text[i + 2] == 'x' || text[i + 2] == 'X');
      size_t p = i + (hex ? 3 : 2);
      unsigned long code = 0;
      int digits = 0;
      // An eighth digit only shows that the number is too long; seven are enough, as 0x10FFFF is
      // 1114111, and keep code from overflowing.
      for (; p < end && digits <= 7; ++p, ++digits) {
        const char c = text[p];
        int v;
        if (c >= '0' && c <= '9') v = c - '0';
        else if (hex && c >= 'a' && c <= 'f') v = c - 'a' + 10;
        else if (hex && c >= 'A' && c <= 'F') v = c - 'A' + 10;
        else break;
        // For &#x41; this gives 4 * 16 + 1 = 65, the letter A.
        code = code * (hex ? 16 : 10) + unsigned(v);
      }
      if (digits > 0 && digits <= 7 && p < end && text[p] == ';' && code > 0 && code <= 0x10FFFF &&
          !(code >= 0xD800 && code <= 0xDFFF)) {
        const std::string converted = CodePointToGb2312(uint32_t(code));
        // A character the code page cannot hold keeps its reference.
        if (!converted.empty() && (converted != "?" || code == '?')) {
          out += converted;
          i = p + 1;
          decoded = true;
        }
      }
    }
    if (!decoded) {
      // An unknown or unfinished reference stays as written; after the "&" is copied, the rest
      // follows as plain text.
      out += '&';
      ++i;
    }
  }
  return out;
}
