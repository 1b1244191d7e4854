/*
 * Converts between calendar values and fixed-width ISO text, and reads the local clock. Parsing
 * matches digits and separators by position, then checks the calendar, so a well-formed text such
 * as 2023-02-29 still yields nothing. Formatting makes no such check.
 */
#include "korvel/KvDate.h"

#include <cstdio>
#include <ctime>

namespace {

bool IsLeap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeap(year) ? 29 : kDays[month - 1];
}

// The month's range is tested before DaysInMonth, which indexes its table with month - 1 and would
// read outside it for 0 or 13.
bool IsValid(const SKvDateTime& d) {
  return d.year >= 1 && d.year <= 9999 && d.month >= 1 && d.month <= 12 && d.day >= 1 &&
         d.day <= DaysInMonth(d.year, d.month) && d.hour >= 0 && d.hour < 24 && d.minute >= 0 && d.minute < 60 &&
         d.second >= 0 && d.second < 60;
}

// Exactly `count` digits at `pos`.
bool Digits(const std::string& text, size_t pos, size_t count, int& value) {
  if (pos + count > text.size()) return false;
  value = 0;
  for (size_t i = pos; i < pos + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    value = value * 10 + (text[i] - '0');
  }
  return true;
}

}  // namespace

std::string KvTextDate(const SKvDateTime& when) {
  char text[16];
  // The remainders bound each field's width, so any values fit the 16 bytes; year 12024 prints as
  // 2024.
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", when.year % 10000, when.month % 100, when.day % 100);
  return text;
}

std::string KvIsoText(const SKvDateTime& when) {
  char text[16];
  std::snprintf(text, sizeof text, " %02d:%02d:%02d", when.hour % 100, when.minute % 100, when.second % 100);
  return KvTextDate(when) + text;
}

std::optional<SKvDateTime> KvParseIsoText(const std::string& text) {
  SKvDateTime d;
  d.hour = d.minute = d.second = 0;
  // The length test must precede the reads of text[4] and text[7]; Digits checks its own bounds.
  if (!Digits(text, 0, 4, d.year) || text.size() < 10 || text[4] != '-' || !Digits(text, 5, 2, d.month) ||
      text[7] != '-' || !Digits(text, 8, 2, d.day))
    return std::nullopt;
  if (text.size() > 10) {
    const bool timeFollows = (text[10] == ' ' || text[10] == 'T') && Digits(text, 11, 2, d.hour) && text.size() >= 16 &&
                             text[13] == ':' && Digits(text, 14, 2, d.minute);
    if (!timeFollows) return std::nullopt;
    // A time ends at 16 characters, leaving the second 0, or at 19.
    if (text.size() != 16 && (text.size() != 19 || text[16] != ':' || !Digits(text, 17, 2, d.second)))
      return std::nullopt;
  }
  if (!IsValid(d)) return std::nullopt;
  return d;
}

SKvDateTime KvNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // tm counts years from 1900 and months from 0: 124 and 0 become 2024 and 1.
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}
