#pragma once
// The grid's texts for other programs: pasted text split into values, and
// the comma-separated file's records (quoted where a value needs it).

#include <string>
#include <string_view>
#include <vector>

// Lines at line feeds (a carriage return before one goes), the last empty
// line dropped and an empty line before it kept as one empty value; each line
// split at TABs when the text holds one (spreadsheet text, whose numbers keep
// their commas), else at commas; each value trimmed of white space.
std::vector<std::vector<std::string>> SplitPastedText(std::string_view text);

// A value as a file's field: quoted, with its quotes doubled, when it holds
// a comma, a double quote or a line break.
std::string QuoteCsvField(std::string_view value);
// The records of a file: fields by commas, quoted fields (which may hold
// commas, doubled quotes and line breaks) read back; lines of any length.
std::vector<std::vector<std::string>> ParseCsvRecords(std::string_view text);
