/*
 * Breaks the text of auto commands into pieces: a list into single commands, and one command into
 * its name and arguments. Syntax errors come back as a result code, so the caller decides whether
 * to show a message.
 */
#include "graphics/AutoCommandParse.h"

#include "platform/Gb2312.h"

namespace {
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}
}  // namespace

// The separators are ASCII and the second byte of a two-byte character is
// never below 0x40, so a plain byte search cannot split a character.
AutoCommandSyntax ParseAutoCommand(std::string_view text, SAutoCommand& command) {
  command = {};
  text = Trimmed(text);
  if (text.empty()) return AutoCommandSyntax::kEmpty;
  const size_t open = text.find('(');
  if (open == std::string_view::npos) return AutoCommandSyntax::kNoOpenParen;
  if (text.back() != ')') return AutoCommandSyntax::kNoCloseParen;
  command.name = UpperCased(text.substr(0, open));
  std::string piece;
  // The text is known to end in ")", so the last piece is stored too: "F(a,b)" gives "a" and "b".
  // An inner ")" also ends a piece, so "F(a)b)" gives the same two.
  for (const char c : text.substr(open + 1)) {
    if (c == ',' || c == ')') {
      command.args.push_back(std::move(piece));
      piece.clear();
    } else {
      piece += c;
    }
  }
  return AutoCommandSyntax::kWellFormed;
}

// An empty list gives one empty command, and "A();;B()" has an empty one in the middle;
// ParseAutoCommand reports such a piece as kEmpty.
std::vector<std::string> SplitAutoCommands(std::string_view list) {
  if (!list.empty() && list.back() == ';') list.remove_suffix(1);
  std::vector<std::string> commands;
  size_t start = 0;
  for (;;) {
    const size_t end = list.find(';', start);
    commands.emplace_back(list.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return commands;
}
