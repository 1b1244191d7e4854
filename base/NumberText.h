#pragma once
// Number text as table cells, formulas and charts use it: GB2312 strings whose
// positions and lengths count bytes. Parsing and formatting never follow the
// user's locale, so a stored "1.5" reads the same everywhere.

#include <string>
#include <string_view>

// Whether the text is a number: an optional leading "-", digits, at most one
// ".", and "," only where it separates groups of three before the point.
bool IsNumberText(std::string text);

// Reads number text into value. Answers 0 (value untouched) for text that is
// not a number; 1 for an integer text up to 300000000, 2 for a greater one,
// 3 with at most six decimals, 4 with more.
short TextToDouble(std::string_view text, double& value);

// The value with that many decimals (at most 30); -1 gives a natural form
// without trailing fraction zeros.
std::string FormatDecimal(double value, int decimals);
// Whether the natural form of the value is its digits alone, which
// TextToDouble reads back as exactly the value.
bool FormatsAsWholeDigits(double value);

void AddThousands(std::string& text);
void RemoveCommas(std::string& text);
// Digits after the decimal point; -1 when the text is not a number.
int CountDecimals(const std::string& text);
// Drops leading zeros, and trailing fraction zeros with a bare point.
void TrimNumberZeros(std::string& text);
// Drops trailing fraction zeros and a bare point; "1.05" stays.
void TrimFractionZeros(std::string& text);

int Sign(double value);
// Position of sub at or after start, -1 when absent.
int FindFrom(int start, const std::string& text, std::string_view sub);
// log10 of |value| rounded to the nearest integer, halves away from zero.
int RoundedLog10(double value);
// Rounds a chart axis range to readable bounds and a step.
void CalcAxisScale(double& maximum, double& minimum, double& step);
