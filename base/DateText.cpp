/*
 * Writes the parts of a date as Chinese text and answers calendar questions. The year, month and
 * day functions turn a tm field into numerals and append a unit from the string table; the Current
 * functions pass them the local time from Now.
 */
#include "base/DateText.h"

#include "base/ChineseNumerals.h"
#include "platform/StringTable.h"

// GB2312 literals are written as escaped bytes, the characters in comments.
namespace {

// The date units 年, 月 and 日 in the string table.
constexpr int kIdsYear = 41706;
constexpr int kIdsMonth = 41707;
constexpr int kIdsDay = 41708;

// Indexed by tm_wday, which counts from Sunday as 0.
constexpr const char* kWeekdays[7] = {
    "\xD0\xC7\xC6\xDA\xC8\xD5",  // 星期日
    "\xD0\xC7\xC6\xDA\xD2\xBB",  // 星期一
    "\xD0\xC7\xC6\xDA\xB6\xFE",  // 星期二
    "\xD0\xC7\xC6\xDA\xC8\xFD",  // 星期三
    "\xD0\xC7\xC6\xDA\xCB\xC4",  // 星期四
    "\xD0\xC7\xC6\xDA\xCE\xE5",  // 星期五
    "\xD0\xC7\xC6\xDA\xC1\xF9",  // 星期六
};

std::tm Now() {
  const std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  return local;
}

}  // namespace

std::string YearText(const std::tm& date, int kind) {
  // The year is spelled digit by digit, unlike month and day, which get position units. Any kind
  // other than 0 selects the small digits.
  return NumberToChinese(std::to_string(date.tm_year + 1900), kind != 0) + LoadStringRes(kIdsYear);
}

std::string MonthText(const std::tm& date, int kind) {
  return NumberToChineseText(std::to_string(date.tm_mon + 1), kind) + LoadStringRes(kIdsMonth);
}

std::string DayText(const std::tm& date, int kind) {
  return NumberToChineseText(std::to_string(date.tm_mday), kind) + LoadStringRes(kIdsDay);
}

std::string WeekdayText(const std::tm& date) {
  const int day = date.tm_wday;
  return day >= 0 && day < 7 ? kWeekdays[day] : std::string();
}

std::string CurrentYearText(int kind) { return YearText(Now(), kind); }
std::string CurrentMonthText(int kind) { return MonthText(Now(), kind); }
std::string CurrentDayText(int kind) { return DayText(Now(), kind); }
std::string CurrentWeekdayText() { return WeekdayText(Now()); }

bool IsLeapYear(int year) {
  // 1900 is not a leap year, 2000 is.
  return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int DaysInMonth(int year, int month) {
  // Year 0 would pass the leap test, so it is excluded here and gets 28 days.
  if (month == 2) return year != 0 && IsLeapYear(year) ? 29 : 28;
  // Odd months have 31 days up to July; from August on the even ones do.
  if (month <= 7) return month % 2 == 1 ? 31 : 30;
  return month % 2 == 0 ? 31 : 30;
}
