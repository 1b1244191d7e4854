/*
 * Takes apart and builds strings whose items stand between "|" marks, and names table columns by
 * letters. Reading one item and splitting the whole both wrap the text first, so "a|b" and "|a|b|"
 * give the same items. Joining restores the wrapped form, without the items that splitting left
 * out.
 */
#include "base/ItemList.h"

#include <algorithm>

namespace {

void WrapInSeparators(std::string& text) {
  if (text.empty() || text.front() != '|') text.insert(0, 1, '|');
  if (text.back() != '|') text += '|';
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

std::string GetListItem(std::string text, int n) {
  if (text.find('|') == std::string::npos) return text;
  if (n < 0) return {};
  WrapInSeparators(text);
  // Item 0 is the text before the first "|": always empty once wrapped.
  if (n == 0) return {};
  // With "a|b" and n = 2 the wrapped text is "|a|b|": sep moves from 0 to 2, and the item runs
  // from 3 up to the mark at 4.
  size_t sep = 0;
  for (int i = 0; i < n - 1; ++i) {
    sep = text.find('|', sep + 1);
    if (sep == std::string::npos) return {};
  }
  const size_t start = sep + 1;
  const size_t next = text.find('|', start);
  // For n one past the last item, sep is the closing mark and no other follows.
  if (next == std::string::npos) return {};
  return text.substr(start, next - start);
}

int CountListSeparators(const std::string& text) {
  return int(std::count(text.begin(), text.end(), '|'));
}

void SplitStringList(std::string text, std::vector<std::string>& items) {
  size_t b = 0, e = text.size();
  while (b < e && IsBlank(text[b])) ++b;
  while (e > b && IsBlank(text[e - 1])) --e;
  text = text.substr(b, e - b);
  if (text.empty()) return;
  WrapInSeparators(text);
  // Cleared only after the blank check; clearing earlier would lose the caller's items for a blank
  // text.
  items.clear();
  size_t start = 1;
  while (start < text.size()) {
    const size_t next = text.find('|', start);
    if (next == std::string::npos) break;
    std::string item = text.substr(start, next - start);
    if (item.compare(0, 3, "sys") != 0) items.push_back(std::move(item));
    start = next + 1;
  }
}

std::string JoinStringList(const std::vector<std::string>& items) {
  if (items.empty()) return {};
  std::string out = "|";
  for (const std::string& item : items) {
    out += item;
    out += '|';
  }
  return out;
}

std::string ColumnLetters(int column) {
  if (column < 0 || column > 625) return {};
  if (column < 26) return std::string(1, char('A' + column));
  std::string out;
  out += char('A' + column / 26 - 1);
  out += char('A' + column % 26);
  return out;
}
