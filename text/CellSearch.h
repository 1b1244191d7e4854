#pragma once
// Searching cell text: occurrences count only at cell boundaries, so that a
// two-byte character never matches across two characters.

#include <cstddef>
#include <string>

// The pad byte of single-byte cells becomes 1, so that the text holds no
// zero byte and a single-byte character has the same two bytes in the text
// and in the pattern; without match case letters fold to upper case (two-
// byte characters stay as they are).
std::string CellSearchForm(std::string cells, bool matchCase);

// The first occurrence at a cell boundary at or after `from`; npos for none
// or an empty pattern.
size_t FindAtCellBoundary(const std::string& text, const std::string& pattern, size_t from);
