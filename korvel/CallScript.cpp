/*
 * Reads a script, one statement a line, into a list of statements for a caller to run.
 * ParseCallScript gives each line a reader, ParseLine takes tokens from it and fills the
 * statement, and ParseHostValue turns argument tokens into typed values. The first bad line ends
 * the reading, empties the list and leaves an error with its line number.
 */
#include "korvel/CallScript.h"

#include <cctype>
#include <charconv>
#include <sstream>

namespace {

// Reads the script a token at a time: words, quoted texts and braced records.
class CReader {
 public:
  explicit CReader(const std::string& text) : m_text(text) {}

  // Moves past white space before it looks, so trailing blanks do not count as another token.
  bool AtEnd() {
    SkipSpace();
    return m_pos >= m_text.size() || m_text[m_pos] == '#';
  }
  // The next token as written; empty on an unterminated text or record.
  std::string Token() {
    SkipSpace();
    const size_t start = m_pos;
    if (m_pos < m_text.size() && (m_text[m_pos] == '"' || m_text[m_pos] == '{')) {
      const char close = m_text[m_pos] == '"' ? '"' : '}';
      // For a text this starts true; for a record it follows the quotes inside, so that in {true,
      // "a}b"} the first brace does not close the record.
      bool inText = m_text[m_pos] == '"';
      for (++m_pos; m_pos < m_text.size(); ++m_pos) {
        const char c = m_text[m_pos];
        if (inText && c == '\\') {
          // Skips the escaped character, so \" inside a text does not end it.
          ++m_pos;
        } else if (c == '"' && close == '}') {
          inText = !inText;
        } else if (c == close && (close == '"' || !inText)) {
          ++m_pos;
          return m_text.substr(start, m_pos - start);
        }
      }
      return {};
    }
    while (m_pos < m_text.size() && !std::isspace(static_cast<unsigned char>(m_text[m_pos]))) ++m_pos;
    return m_text.substr(start, m_pos - start);
  }

 private:
  void SkipSpace() {
    while (m_pos < m_text.size() && std::isspace(static_cast<unsigned char>(m_text[m_pos]))) ++m_pos;
  }
  // Held by reference, so the string must outlive the reader, as the line does in
  // ParseCallScript's loop.
  const std::string& m_text;
  size_t m_pos = 0;
};

// The whole text must be one decimal number that fits 64 bits: "12x", "+5" and an empty text give
// nothing.
std::optional<int64_t> Integer(const std::string& text) {
  int64_t value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

std::optional<std::string> Unquoted(const std::string& text) {
  if (text.size() < 2 || text.front() != '"' || text.back() != '"') return std::nullopt;
  std::string out;
  for (size_t i = 1; i + 1 < text.size(); ++i) {
    if (text[i] == '\\') {
      // A backslash right before the last quote has escaped it, so the text has no real end and is
      // refused.
      if (i + 2 >= text.size()) return std::nullopt;
      ++i;
    } else if (text[i] == '"') {
      return std::nullopt;
    }
    // An escape stands for the character after it as written: \" gives a quote, and \n gives the
    // letter n, not a line break.
    out.push_back(text[i]);
  }
  return out;
}

// The fields of a braced record, split at the commas outside texts.
std::vector<std::string> Fields(const std::string& inner) {
  // Starting with one field means an empty record has one empty field, and n commas outside texts
  // give n + 1 fields.
  std::vector<std::string> fields(1);
  bool inText = false;
  for (size_t i = 0; i < inner.size(); ++i) {
    const char c = inner[i];
    if (inText && c == '\\' && i + 1 < inner.size()) {
      // The escape is copied whole because Unquoted decodes the field later; decoding here as well
      // would do it twice.
      fields.back() += c;
      fields.back() += inner[++i];
      continue;
    }
    if (c == '"') inText = !inText;
    if (c == ',' && !inText) {
      fields.emplace_back();
    } else {
      fields.back() += c;
    }
  }
  for (std::string& field : fields) {
    const size_t first = field.find_first_not_of(' ');
    const size_t last = field.find_last_not_of(' ');
    field = first == std::string::npos ? std::string() : field.substr(first, last - first + 1);
  }
  return fields;
}

std::optional<bool> Truth(const std::string& text) {
  if (text == "true") return true;
  if (text == "false") return false;
  return std::nullopt;
}

// The number of fields decides the type: {10, 20, 10, 20} is a page margin, and {true, false,
// false, false, 12, "Arial"} a font of four flags, points and face. The caller has checked both
// braces, so the text has at least two characters.
std::optional<SHostValue> Record(const std::string& text) {
  const std::vector<std::string> fields = Fields(text.substr(1, text.size() - 2));
  if (fields.size() == 4) {
    int32_t sides[4];
    for (size_t i = 0; i < 4; ++i) {
      const std::optional<int64_t> side = Integer(fields[i]);
      // Checked before the conversion, which would otherwise silently change a number too large
      // for 32 bits.
      if (!side || *side < INT32_MIN || *side > INT32_MAX) return std::nullopt;
      sides[i] = int32_t(*side);
    }
    return SHostValue::PageMargin({sides[0], sides[1], sides[2], sides[3]});
  }
  if (fields.size() == 6) {
    std::optional<bool> flags[4];
    for (size_t i = 0; i < 4; ++i)
      if (!(flags[i] = Truth(fields[i]))) return std::nullopt;
    const std::optional<int64_t> points = Integer(fields[4]);
    const std::optional<std::string> face = Unquoted(fields[5]);
    if (!points || *points < INT32_MIN || *points > INT32_MAX || !face) return std::nullopt;
    return SHostValue::Font({*flags[0], *flags[1], *flags[2], *flags[3], int32_t(*points), *face});
  }
  return std::nullopt;
}

std::optional<SHostValue> Bytes(const std::string& text) {
  // The mark and two hexadecimal digits a byte make an odd length: #0aff has five characters and
  // gives the bytes 10 and 255.
  if (text.size() % 2 == 0) return std::nullopt;
  std::vector<uint8_t> bytes;
  for (size_t i = 1; i < text.size(); i += 2) {
    uint8_t byte = 0;
    const auto [ptr, ec] = std::from_chars(text.data() + i, text.data() + i + 2, byte, 16);
    // Parsing also succeeds after a single good digit, so the end is compared too; "0g" is refused
    // here.
    if (ec != std::errc() || ptr != text.data() + i + 2) return std::nullopt;
    bytes.push_back(byte);
  }
  return SHostValue::Bytes(std::move(bytes));
}

std::optional<SHostValue> Number(const std::string& text) {
  // Integers are tried first, so 12 becomes an int and 12.5 a double. 3000000000 is refused for
  // not fitting 32 bits, while 3000000000.0 is read as a double.
  if (const std::optional<int64_t> integer = Integer(text)) {
    if (*integer < INT32_MIN || *integer > INT32_MAX) return std::nullopt;
    return SHostValue::Int(int32_t(*integer));
  }
  double real = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, real);
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return SHostValue::Double(real);
}

}  // namespace

// The first character picks the form once the fixed words have been tried; what is left must be a
// number, so an unquoted word is refused.
std::optional<SHostValue> ParseHostValue(const std::string& text) {
  if (text.empty()) return std::nullopt;
  if (text == "none") return SHostValue::None();
  if (const std::optional<bool> truth = Truth(text)) return SHostValue::Logical(*truth);
  if (text.front() == '"') {
    std::optional<std::string> unquoted = Unquoted(text);
    if (!unquoted) return std::nullopt;
    return SHostValue::Text(std::move(*unquoted));
  }
  if (text.front() == '{' && text.back() == '}') return Record(text);
  if (text.front() == '#') return Bytes(text);
  return Number(text);
}

namespace {

bool ParseLine(CReader& reader, SScriptStatement& statement, std::string& error) {
  std::string word = reader.Token();
  // A first word that is none of these and has more after it must be a name for the result, as in
  // "x = call 54". The equals sign needs spaces around it, since tokens end at white space.
  if (!reader.AtEnd() && word != "call" && word != "unit" && word != "ext" && word != "shot" &&
      word != "key" && word != "click" && word != "drag") {
    if (reader.Token() != "=") {
      error = "expected unit, call, ext or close";
      return false;
    }
    statement.keepAs = word;
    word = reader.Token();
    if (word != "call") {
      error = "only a call's result can be kept";
      return false;
    }
  }
  if (word == "close" || word == "unit") {
    statement.kind = word == "close" ? SScriptStatement::kClose : SScriptStatement::kUnit;
    if (statement.kind == SScriptStatement::kUnit && !reader.AtEnd()) {
      if (reader.Token() != "design") {
        error = "a unit takes only the word design";
        return false;
      }
      statement.designMode = true;
    }
    if (!reader.AtEnd()) {
      error = "unexpected text after " + word;
      return false;
    }
    return true;
  }
  if (word == "shot" || word == "key") {
    const std::optional<SHostValue> text = ParseHostValue(reader.Token());
    // An empty text is refused as well as a wrong kind, and nothing may follow it. Both statements
    // keep their text in the path field.
    if (!text || text->kind != EHostKind::kText || text->text.empty() || !reader.AtEnd()) {
      error = word == "shot" ? "a shot takes the path of its picture" : "a key takes its keys as a text";
      return false;
    }
    statement.kind = word == "shot" ? SScriptStatement::kShot : SScriptStatement::kKey;
    statement.path = text->text;
    return true;
  }
  if (word == "click") {
    const std::string button = reader.Token();
    const std::optional<int64_t> x = Integer(reader.Token());
    const std::optional<int64_t> y = Integer(reader.Token());
    // Points run from 0 to 32767 in both directions; the range is tested before the values are
    // narrowed to int.
    if ((button != "left" && button != "right") || !x || !y || *x < 0 || *y < 0 || *x > INT16_MAX ||
        *y > INT16_MAX || !reader.AtEnd()) {
      error = "a click takes left or right and a point";
      return false;
    }
    statement.kind = SScriptStatement::kClick;
    statement.rightButton = button == "right";
    statement.x = int(*x);
    statement.y = int(*y);
    return true;
  }
  if (word == "drag") {
    std::optional<int64_t> at[4];
    bool inside = true;
    for (std::optional<int64_t>& value : at) {
      value = Integer(reader.Token());
      // Once false it stays false, so the four values are read below only when all of them were
      // present and in range.
      inside = inside && value && *value >= 0 && *value <= INT16_MAX;
    }
    if (!inside || !reader.AtEnd()) {
      error = "a drag takes the two points it runs between";
      return false;
    }
    statement.kind = SScriptStatement::kDrag;
    statement.x = int(*at[0]);
    statement.y = int(*at[1]);
    statement.x2 = int(*at[2]);
    statement.y2 = int(*at[3]);
    return true;
  }
  if (word != "call" && word != "ext") {
    error = "expected unit, call, ext or close";
    return false;
  }
  // A call leaves the kind at the statement's initial value; the rest of the line is read alike
  // for both.
  if (word == "ext") statement.kind = SScriptStatement::kExtension;
  const std::optional<int64_t> index = Integer(reader.Token());
  if (!index || *index < 0 || *index > INT32_MAX) {
    error = word == "ext" ? "an extension needs an operation" : "a call needs a command index";
    return false;
  }
  statement.command = int(*index);
  while (!reader.AtEnd()) {
    const std::string token = reader.Token();
    // $x stands for a kept result: the value stays none and the name goes along with it. Whether
    // that name was kept earlier is not checked here. A lone $ falls through and is refused as a
    // value.
    if (token.size() > 1 && token.front() == '$') {
      statement.args.push_back({SHostValue::None(), token.substr(1)});
      continue;
    }
    std::optional<SHostValue> value = ParseHostValue(token);
    if (!value) {
      // The reader was not at its end, so an empty token here means a text or record that was
      // never closed.
      error = "cannot read the value " + (token.empty() ? std::string("(unterminated)") : token);
      return false;
    }
    statement.args.push_back({std::move(*value), {}});
  }
  return true;
}

}  // namespace

bool ParseCallScript(const std::string& script, std::vector<SScriptStatement>& statements, std::string& error) {
  statements.clear();
  std::istringstream lines(script);
  int number = 0;
  for (std::string line; std::getline(lines, line);) {
    // Blank lines are counted too, so the number in an error matches the script as written.
    ++number;
    CReader reader(line);
    if (reader.AtEnd()) continue;
    SScriptStatement statement;
    statement.line = number;
    std::string what;
    if (!ParseLine(reader, statement, what)) {
      // Drops the statements already read, so a caller does not run the first half of a faulty
      // script.
      statements.clear();
      error = "line " + std::to_string(number) + ": " + what;
      return false;
    }
    statements.push_back(std::move(statement));
  }
  return true;
}
