#pragma once
// Conversions between numbers and their text, and the rounding rules that
// layout and formulas rely on.

#include <string>

std::string IntToText(int value);
// The number text truncated toward zero and clamped to the 32-bit range; 0
// when the text is not a number.
int TextToInt(const std::string& text);
double TextToReal(const std::string& text);
// Truncates, then moves one away from zero when the dropped fraction is 0.5
// or more: 2.5 gives 3, -2.5 gives -3. Clamped to the 32-bit range.
int RoundToInt(double value);
// Truncates, moving one away from zero only past 0.99, so that float error in
// rotated coordinates does not lose a unit.
int RoundIfNearInt(float value);
// n! of the rounded absolute argument; infinity once the product overflows.
double Factorial(double value);
