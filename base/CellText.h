#pragma once
// The cell form of text inside text objects: one two-byte cell per character.
// A single-byte character c is (c, 0), a GB2312 character keeps its two bytes,
// and the paragraph mark is (13, 0). Offsets into cell text count bytes.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Gb2312.h"

enum class CellMode { kCharacters, kEveryByte };

// Converts plain text in place to cell form; answers the new length in bytes.
// With kEveryByte each byte becomes a cell (byte, 0) whatever its value.
int TextToCells(std::string& text, CellMode mode = CellMode::kCharacters);

enum class CellTextMode { kCharacters, kFirstByteOnly };

// Converts cell form back to plain text in place; answers the new length.
// kFirstByteOnly keeps the first byte of every cell (right for single-byte text only).
int CellsToText(std::string& text, CellTextMode mode = CellTextMode::kCharacters);
// The characters of the cells written at `out`, which has room for as many
// bytes as the cells have; answers the end of what it wrote.
char* CellsToTextAt(std::string_view cells, char* out);

// A cell read as one little-endian 16-bit code: second byte high.
constexpr uint16_t MakeCharCode(uint8_t first, uint8_t second) { return uint16_t(second * 256 + first); }

// Plain text without control bytes below 0x20 other than tab and carriage
// return; two-byte characters are copied whole.
std::string RemoveControlChars(const std::string& text);

constexpr bool IsPrintableByte(uint8_t b) { return b >= 0x20 && b <= 0x7F; }
constexpr bool IsControlOrLeadByte(uint8_t b) { return b < 0x20 || IsLeadByte(b); }

// Whether a run's cell text is single-byte; a leading paragraph mark is
// skipped, a text holding only the mark is not single-byte, an empty one is.
bool IsSingleByteChar(const std::string& cells);

// 0 ASCII letter, 1 digit, 2 space, 3 anything else.
int GetCharClass(uint16_t ch);
// 0 when both characters are ASCII letters or digits, else 1.
int IsWordBreak(uint16_t a, uint16_t b);

// Joins the two bytes of a two-byte character typed as two character
// messages. Answers 1 with the complete code (first byte low), 0 while the
// lead byte waits, or for a control character. The pending lead byte (0 when
// none) belongs to the window the characters are typed into.
int CombineCharInput(unsigned ch, uint16_t& code, uint16_t& pendingLead);
