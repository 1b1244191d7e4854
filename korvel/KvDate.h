#pragma once
// The run time's date and time value, and its text forms. Dates are stored
// as ISO text; the text date is made from the date alone, never from the
// locale, so that two texts made by it compare equal on the same day.

#include <optional>
#include <string>

struct SKvDateTime {
  int year = 1899;
  int month = 12;
  int day = 30;
  int hour = 0;
  int minute = 0;
  int second = 0;
  friend bool operator==(const SKvDateTime&, const SKvDateTime&) = default;
};

// "YYYY-MM-DD".
std::string KvTextDate(const SKvDateTime& when);
// "YYYY-MM-DD HH:MM:SS", the form the database stores.
std::string KvIsoText(const SKvDateTime& when);
// Reads "YYYY-MM-DD" with an optional " HH:MM[:SS]" (or "T" between);
// nothing for any other text or an impossible date.
std::optional<SKvDateTime> KvParseIsoText(const std::string& text);
// The local date and time now.
SKvDateTime KvNow();
