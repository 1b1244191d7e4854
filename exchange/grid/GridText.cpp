/*
 * Turns text from other programs into rows of values and prepares values for a comma-separated
 * file. Pasted text is split plainly, with no regard for quotes, and its values are trimmed. File
 * records are read character by character, so that quoted fields can hold separators and line
 * breaks, and their white space is kept. QuoteCsvField writes the quoting that ParseCsvRecords
 * undoes.
 */
#include "exchange/grid/GridText.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

std::string Trimmed(std::string_view value) {
  size_t start = 0;
  size_t end = value.size();
  while (start < end && IsBlank(value[start])) ++start;
  while (end > start && IsBlank(value[end - 1])) --end;
  return std::string(value.substr(start, end - start));
}

}  // namespace

std::vector<std::vector<std::string>> SplitPastedText(std::string_view text) {
  const size_t zero = text.find('\0');
  // Clipboard text may carry a terminating zero and leftover bytes after it.
  if (zero != std::string_view::npos) text = text.substr(0, zero);
  // Chosen once for the whole text: a single TAB anywhere makes "1,5" one value in every line.
  const char separator = text.find('\t') != std::string_view::npos ? '\t' : ',';
  std::vector<std::vector<std::string>> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    std::vector<std::string> values;
    size_t from = 0;
    while (true) {
      const size_t cut = line.find(separator, from);
      // Neighbouring separators give empty values, so "a,,b" yields three and later columns keep
      // their places.
      values.push_back(Trimmed(line.substr(from, cut == std::string_view::npos ? std::string_view::npos : cut - from)));
      if (cut == std::string_view::npos) break;
      from = cut + 1;
    }
    lines.push_back(std::move(values));
    start = end + 1;
  }
  return lines;
}

// The value 5" becomes "5""" in the file.
std::string QuoteCsvField(std::string_view value) {
  if (value.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(value);
  std::string quoted = "\"";
  for (char c : value) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  quoted += '"';
  return quoted;
}

std::vector<std::vector<std::string>> ParseCsvRecords(std::string_view text) {
  std::vector<std::vector<std::string>> records;
  std::vector<std::string> fields;
  std::string field;
  size_t i = 0;
  const size_t n = text.size();
  bool atFieldStart = true;
  auto endRecord = [&] {
    fields.push_back(std::move(field));
    // A moved-from string or vector has no defined content, so it is cleared before reuse.
    field.clear();
    records.push_back(std::move(fields));
    fields.clear();
    atFieldStart = true;
  };
  while (i < n) {
    const char c = text[i];
    if (atFieldStart && c == '"') {
      // A quoted field runs to the quote not doubled; what follows it up to
      // the next separator belongs to it as written.
      ++i;
      while (i < n) {
        if (text[i] == '"') {
          if (i + 1 < n && text[i + 1] == '"') {
            field += '"';
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        field += text[i++];
      }
      // Cleared even for an empty quoted field, so that "" at the end of the text still counts as
      // a field.
      atFieldStart = false;
      continue;
    }
    atFieldStart = false;
    if (c == ',') {
      fields.push_back(std::move(field));
      field.clear();
      atFieldStart = true;
      ++i;
    } else if (c == '\n' || c == '\r') {
      endRecord();
      i += (c == '\r' && i + 1 < n && text[i + 1] == '\n') ? 2 : 1;
    } else {
      field += c;
      ++i;
    }
  }
  // After a final line break nothing is pending and no extra record appears, while "a," still ends
  // as two fields, the second empty.
  if (!atFieldStart || !fields.empty() || !field.empty()) endRecord();
  return records;
}
