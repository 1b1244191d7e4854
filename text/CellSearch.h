#pragma once
// Searching cell text: occurrences count only at cell boundaries, so that a
// two-byte character never matches across two characters.

#include <cstddef>
#include <string>
#include <string_view>

// The pad byte of single-byte cells becomes 1, so that the text holds no
// zero byte and a single-byte character has the same two bytes in the text
// and in the pattern; without match case letters fold to upper case (two-
// byte characters stay as they are).
std::string CellSearchForm(std::string cells, bool matchCase);

// Whether the cell text holds a single-byte letter, which folding changes.
bool CellsHoldLetters(const std::string& cells);

// The first occurrence at a cell boundary at or after `from`; npos for none
// or an empty pattern. Texts in search form and cell texts as they stand
// both search correctly: a pattern matches only whole cells.
size_t FindAtCellBoundary(std::string_view text, std::string_view pattern, size_t from);

// The same over the text head + body + tail without joining it: only the
// few cells around the two seams are copied. Offsets count in the joined text.
size_t FindAcrossSeams(std::string_view head, std::string_view body, std::string_view tail, std::string_view pattern,
                       size_t from);
