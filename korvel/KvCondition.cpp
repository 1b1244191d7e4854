/*
 * Builds record conditions from calls or from expression text, and renders them as SQL. For text,
 * a CConditionReader reads name, operator and value in turn, then And or Or, moving one offset
 * forward and adding each finished term through the same And and Or that callers use. Sql walks
 * the terms in order, so the values it appends line up with its question marks. A value never
 * enters the statement text, and a name enters it only through KvQuotedName.
 */
#include "korvel/KvCondition.h"

#include <cctype>
#include <charconv>
#include <cstring>

namespace {

const char* OperatorSql(EKvOperator op) {
  switch (op) {
    case EKvOperator::kEqual:
      return " = ?";
    case EKvOperator::kNotEqual:
      return " <> ?";
    case EKvOperator::kLess:
      return " < ?";
    case EKvOperator::kLessOrEqual:
      return " <= ?";
    case EKvOperator::kGreater:
      return " > ?";
    case EKvOperator::kGreaterOrEqual:
      return " >= ?";
    case EKvOperator::kLike:
      return " LIKE ?";
  }
  return " = ?";
}

// A cursor over the condition text with the few tokens it may hold.
class CConditionReader {
 public:
  explicit CConditionReader(const std::string& text) : m_text(text) {}

  bool Read(CKvCondition& condition, std::string& error) {
    // The joining word is read before the term it belongs to, so it is carried into the next
    // round; the first term gets kAnd, which Sql ignores.
    EKvJoin join = EKvJoin::kAnd;
    for (;;) {
      SKvTerm term;
      term.join = join;
      // An empty text fails here, and so does one that ends in And or Or, since a joining word
      // must be followed by a whole term.
      if (!ReadName(term.column)) return Fail(error, "a column name");
      if (!ReadOperator(term.op)) return Fail(error, "an operator");
      if (!ReadValue(term.value)) return Fail(error, "a value");
      if (term.join == EKvJoin::kAnd)
        condition.And(term.column, term.op, term.value);
      else
        condition.Or(term.column, term.op, term.value);
      SkipBlanks();
      if (m_pos == m_text.size()) return true;
      if (Keyword("and"))
        join = EKvJoin::kAnd;
      else if (Keyword("or"))
        join = EKvJoin::kOr;
      else
        return Fail(error, "And or Or");
    }
  }

 private:
  bool Fail(std::string& error, const char* expected) const {
    error = std::string("expected ") + expected + " at offset " + std::to_string(m_pos);
    return false;
  }

  void SkipBlanks() {
    while (m_pos < m_text.size() && std::isspace(static_cast<unsigned char>(m_text[m_pos]))) ++m_pos;
  }

  static bool IsNameByte(unsigned char c) { return c >= 0x80 || std::isalnum(c) || c == '_'; }

  // A word of letters alone, in any case, followed by no name byte.
  bool Keyword(const char* word) {
    SkipBlanks();
    const size_t length = std::strlen(word);
    if (m_pos + length > m_text.size()) return false;
    for (size_t i = 0; i < length; ++i)
      if (std::tolower(static_cast<unsigned char>(m_text[m_pos + i])) != word[i]) return false;
    // Without this test a longer word would match by its beginning, as "order" would match "or".
    if (m_pos + length < m_text.size() && IsNameByte(static_cast<unsigned char>(m_text[m_pos + length]))) return false;
    m_pos += length;
    return true;
  }

  bool ReadName(std::string& name) {
    SkipBlanks();
    if (m_pos < m_text.size() && m_text[m_pos] == '[') {
      // Brackets admit names the bare form can't hold, with blanks or a leading digit; the name
      // runs to the first ']', so it can't contain one.
      const size_t close = m_text.find(']', m_pos + 1);
      if (close == std::string::npos || close == m_pos + 1) return false;
      name = m_text.substr(m_pos + 1, close - m_pos - 1);
      m_pos = close + 1;
      return true;
    }
    const size_t start = m_pos;
    while (m_pos < m_text.size() && IsNameByte(static_cast<unsigned char>(m_text[m_pos]))) ++m_pos;
    name = m_text.substr(start, m_pos - start);
    return !name.empty() && !std::isdigit(static_cast<unsigned char>(name[0]));
  }

  bool ReadOperator(EKvOperator& op) {
    SkipBlanks();
    // The order matters because the first match wins: with "<" ahead of "<=", the text "<= 5"
    // would leave "= 5" and fail as a value.
    static const struct {
      const char* text;
      EKvOperator op;
    } kOperators[] = {{"<>", EKvOperator::kNotEqual},    {"!=", EKvOperator::kNotEqual},
                      {"<=", EKvOperator::kLessOrEqual}, {">=", EKvOperator::kGreaterOrEqual},
                      {"=", EKvOperator::kEqual},        {"<", EKvOperator::kLess},
                      {">", EKvOperator::kGreater}};
    for (const auto& candidate : kOperators) {
      if (m_text.compare(m_pos, std::strlen(candidate.text), candidate.text) == 0) {
        m_pos += std::strlen(candidate.text);
        op = candidate.op;
        return true;
      }
    }
    if (Keyword("like")) {
      op = EKvOperator::kLike;
      return true;
    }
    return false;
  }

  bool ReadValue(KvValue& value) {
    SkipBlanks();
    if (m_pos >= m_text.size()) return false;
    const char first = m_text[m_pos];
    if (first == '\'' || first == '"') return ReadQuoted(first, value);
    if (first == '#') {
      // The date is parsed before the offset moves, so a refused date is reported at its opening
      // '#'.
      const size_t close = m_text.find('#', m_pos + 1);
      if (close == std::string::npos) return false;
      const auto date = KvParseIsoText(m_text.substr(m_pos + 1, close - m_pos - 1));
      if (!date) return false;
      m_pos = close + 1;
      value = KvDate(*date);
      return true;
    }
    if (Keyword("true")) {
      value = KvBool(true);
      return true;
    }
    if (Keyword("false")) {
      value = KvBool(false);
      return true;
    }
    return ReadNumber(value);
  }

  // Two quotes in a row stand for one and the text goes on; a single one ends it. 'O''Brien' gives
  // O'Brien. The other kind of quote is an ordinary character here. With no closing quote the
  // offset stays on the opening one, where the error then points.
  bool ReadQuoted(char quote, KvValue& value) {
    std::string text;
    for (size_t i = m_pos + 1; i < m_text.size(); ++i) {
      if (m_text[i] != quote) {
        text.push_back(m_text[i]);
      } else if (i + 1 < m_text.size() && m_text[i + 1] == quote) {
        text.push_back(quote);
        ++i;
      } else {
        m_pos = i + 1;
        value = std::move(text);
        return true;
      }
    }
    return false;
  }

  // Takes an optional sign, then digits and points, and tries the run as an integer before a
  // double: "5" binds as an integer, "5.0" as a double. Digits too large for int64_t also become a
  // double. The caller has checked that a character is left to read.
  bool ReadNumber(KvValue& value) {
    size_t end = m_pos;
    if (end < m_text.size() && (m_text[end] == '-' || m_text[end] == '+')) ++end;
    while (end < m_text.size() && (std::isdigit(static_cast<unsigned char>(m_text[end])) || m_text[end] == '.')) ++end;
    // Refuses a number that runs into a word, such as "5abc"; this also rules out exponents like
    // "1e5".
    if (end < m_text.size() && IsNameByte(static_cast<unsigned char>(m_text[end]))) return false;
    // from_chars accepts a minus sign but not a plus, so a plus is stepped over.
    const char* begin = m_text.data() + m_pos + (m_text[m_pos] == '+' ? 1 : 0);
    const char* last = m_text.data() + end;
    int64_t whole = 0;
    if (auto [ptr, ec] = std::from_chars(begin, last, whole); ec == std::errc() && ptr == last) {
      value = whole;
      m_pos = end;
      return true;
    }
    double number = 0;
    if (auto [ptr, ec] = std::from_chars(begin, last, number); ec == std::errc() && ptr == last) {
      value = number;
      m_pos = end;
      return true;
    }
    return false;
  }

  // Held by reference, so the text must outlive the reader.
  const std::string& m_text;
  size_t m_pos = 0;
};

}  // namespace

CKvCondition& CKvCondition::And(std::string column, EKvOperator op, KvValue value) {
  m_terms.push_back({EKvJoin::kAnd, std::move(column), op, std::move(value)});
  return *this;
}

CKvCondition& CKvCondition::Or(std::string column, EKvOperator op, KvValue value) {
  m_terms.push_back({EKvJoin::kOr, std::move(column), op, std::move(value)});
  return *this;
}

// Adds no parentheses, so And binds closer than Or in the result, and a caller that joins it to
// another condition must wrap it, as FindFirst does. `values` is appended to, not cleared:
// FindFirst passes the set's own values in first and relies on them staying ahead.
std::string CKvCondition::Sql(std::vector<KvValue>& values) const {
  std::string sql;
  for (const SKvTerm& term : m_terms) {
    if (!sql.empty()) sql += term.join == EKvJoin::kAnd ? " AND " : " OR ";
    sql += KvQuotedName(term.column);
    sql += OperatorSql(term.op);
    values.push_back(term.value);
  }
  return sql;
}

std::string KvQuotedName(const std::string& name) {
  std::string quoted = "\"";
  for (char c : name) {
    // Doubling keeps an inner quote from ending the name: a"b becomes "a""b".
    if (c == '"') quoted.push_back('"');
    quoted.push_back(c);
  }
  return quoted + "\"";
}

// The cast picks the variant's integer alternative, so a truth value binds as an integer.
KvValue KvBool(bool value) { return int64_t(value ? 1 : 0); }

KvValue KvDate(const SKvDateTime& value) { return KvIsoText(value); }

bool KvParseRecordCondition(const std::string& text, CKvCondition& condition, std::string& error) {
  // Read into a local first, so a refused text leaves the caller's condition as it was.
  CKvCondition read;
  if (!CConditionReader(text).Read(read, error)) return false;
  condition = std::move(read);
  return true;
}
