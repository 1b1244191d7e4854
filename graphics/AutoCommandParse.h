#pragma once
// The written form of an auto command: a name, "(", arguments and ")", as
// buttons and text runs store them. Several commands in one text are
// separated by ";".

#include <string>
#include <string_view>
#include <vector>

struct SAutoCommand {
  // Upper-cased; blanks inside it stay.
  std::string name;
  // Taken as they stand: no trimming, no quoting.
  std::vector<std::string> args;
};

enum class AutoCommandSyntax {
  kEmpty,          // nothing but blanks
  kWellFormed,     // name and arguments found
  kNoOpenParen,    // no "("
  kNoCloseParen,   // the text does not end in ")"
};

// Trims the text and splits it into the name (before the first "(") and the
// arguments: the pieces after it that end at every "," and every ")", so that
// "()" holds one empty argument and "(,)" two.
AutoCommandSyntax ParseAutoCommand(std::string_view text, SAutoCommand& command);

// The commands of a list, split at every ";"; a ";" at the very end closes
// the last command and starts none.
std::vector<std::string> SplitAutoCommands(std::string_view list);
