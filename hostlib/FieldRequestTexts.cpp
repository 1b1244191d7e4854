/*
 * Keeps two process-wide strings, a reply and a record condition, and hands out references to
 * them. SetRecordCondition stores its text as given, while SetFieldRequestCondition first runs it
 * through a CConditionReader and stores the rewritten form. The reader goes through the text once
 * with one cursor, m_at, which each helper leaves just behind what it accepted.
 */
#include "hostlib/FieldRequestTexts.h"

#include <algorithm>
#include <string_view>

#include "platform/Gb2312.h"

namespace {

// Created on the first call, so it can be used during static initialisation whatever order the
// units load in.
std::string& Reply() {
  static std::string reply;
  return reply;
}

std::string& RecordCondition() {
  static std::string condition;
  return condition;
}

}  // namespace

void SetFieldValueReply(const std::string& text) { Reply() = text; }

const std::string& GetFieldValueReply() { return Reply(); }

void ClearFieldValueReply() { Reply().clear(); }

void SetRecordCondition(const std::string& text) { RecordCondition() = text; }

const std::string& GetSharedRecordCondition() { return RecordCondition(); }

namespace {

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

constexpr std::string_view kJoin = " And ";

// Reads the condition pair by pair into its stored form; false for anything
// that is not "field = value" pairs joined by " And ".
class CConditionReader {
 public:
  explicit CConditionReader(std::string_view text) : m_text(text) {}

  // One round reads one pair, so "a=1 And b = x" comes out as "a = 1 And b = 'x'". A trailing "
  // And " starts a round that finds no field and is refused.
  bool Read(std::string& normalised) {
    for (;;) {
      SkipBlanks();
      std::string field;
      std::string value;
      if (!ReadField(field)) return false;
      SkipBlanks();
      if (!Take('=')) return false;
      SkipBlanks();
      if (!ReadValue(value)) return false;
      if (!normalised.empty()) normalised += kJoin;
      normalised += field + " = " + value;
      SkipBlanks();
      if (m_at == m_text.size()) return true;
      // The blank before "And" was skipped: the join must follow it.
      if (m_at == 0 || m_text.substr(m_at - 1, kJoin.size()) != kJoin) return false;
      // The cursor already stands on the "A", so one character less than the join is left to pass.
      m_at += kJoin.size() - 1;
    }
  }

 private:
  void SkipBlanks() {
    while (m_at < m_text.size() && m_text[m_at] == ' ') ++m_at;
  }
  bool Take(char c) {
    if (m_at >= m_text.size() || m_text[m_at] != c) return false;
    ++m_at;
    return true;
  }
  // Letters, digits, "_" and two-byte characters, not a digit first.
  bool ReadField(std::string& field) {
    const size_t start = m_at;
    while (m_at < m_text.size()) {
      const char c = m_text[m_at];
      // Both bytes are taken at once, so the second is not tested as a character of its own; a
      // lead byte at the very end refuses the field.
      if (IsLeadByte(uint8_t(c))) {
        if (m_at + 1 >= m_text.size()) return false;
        m_at += 2;
      } else if (IsAsciiLetter(c) || c == '_' || (IsDigit(c) && m_at > start)) {
        ++m_at;
      } else {
        break;
      }
    }
    field.assign(m_text.substr(start, m_at - start));
    return !field.empty();
  }
  bool ReadValue(std::string& value) {
    if (m_at < m_text.size() && m_text[m_at] == '\'') return ReadQuoted(value);
    // A bare value runs to the next join, its trailing blanks left out.
    const size_t end = std::min(m_text.find(kJoin, m_at), m_text.size());
    // Without a further join, find gives npos and the min above turns it into the end of the text.
    std::string_view bare = m_text.substr(m_at, end - m_at);
    while (!bare.empty() && bare.back() == ' ') bare.remove_suffix(1);
    if (bare.empty()) return false;
    // The cursor stops before the trailing blanks, because Read needs the blank in front of "And"
    // for its join check.
    m_at += bare.size();
    // "-1.5" stays bare, while "1e5" and "1.2.3" are not numbers here and become quoted texts.
    value = IsNumber(bare) ? std::string(bare) : Quoted(bare);
    return true;
  }
  // Starts on the opening quote. Doubled quotes are reduced to one in inner and doubled again by
  // Quoted, and a join inside the quotes stays part of the value. A missing closing quote gives
  // false.
  bool ReadQuoted(std::string& value) {
    std::string inner;
    for (size_t i = m_at + 1; i < m_text.size(); ++i) {
      if (m_text[i] != '\'') {
        inner += m_text[i];
        continue;
      }
      if (i + 1 < m_text.size() && m_text[i + 1] == '\'') {
        inner += '\'';
        ++i;
        continue;
      }
      m_at = i + 1;
      value = Quoted(inner);
      return true;
    }
    return false;
  }
  // The text must not be empty, since front() is read at once; ReadValue has checked that.
  static bool IsNumber(std::string_view text) {
    size_t i = text.front() == '-' || text.front() == '+' ? 1 : 0;
    bool digits = false;
    bool point = false;
    for (; i < text.size(); ++i) {
      if (IsDigit(text[i])) {
        digits = true;
      } else if (text[i] == '.' && !point) {
        point = true;
      } else {
        return false;
      }
    }
    // A lone sign or point has no digit and is therefore no number.
    return digits;
  }
  static std::string Quoted(std::string_view text) {
    std::string quoted = "'";
    for (const char c : text) {
      quoted += c;
      if (c == '\'') quoted += '\'';
    }
    return quoted + "'";
  }

  std::string_view m_text;
  size_t m_at = 0;
};

}  // namespace

bool SetFieldRequestCondition(const std::string& text) {
  if (text.empty()) {
    RecordCondition().clear();
    return true;
  }
  // Filled apart from the stored condition, since Read may already have appended pairs when it
  // refuses a later one.
  std::string normalised;
  if (!CConditionReader(text).Read(normalised)) return false;
  RecordCondition() = normalised;
  return true;
}
