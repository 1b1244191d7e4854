/*
 * Converts between OLE dates and calendar parts by way of whole days since 1 January 1970.
 * CivilFromDays and DaysFromCivil do the calendar arithmetic on years that begin in March, and
 * kUnixEpochDays shifts between the two day counts. OleDateNow feeds the local clock through
 * PartsToOleDate.
 */
#include "platform/OleDate.h"

#include <cmath>
#include <ctime>

namespace {

// The date limits of the automation form: 1 January 100 and 31 December 9999.
constexpr double kMinDate = -657434.0;
constexpr double kMaxDate = 2958465.0;
constexpr double kHalfSecond = 1.0 / 172800.0;
// 1 January 1970 as an OLE date.
constexpr long long kUnixEpochDays = 25569;

// Days since 1 January 1970 to the civil date (proleptic Gregorian).
void CivilFromDays(long long z, int& year, int& month, int& day) {
  // Counts from 1 March of year 0, so a leap day falls at the end of its year, in eras of 400
  // years or 146097 days. For z = 0, era is 4, yoe 369 and doy 306, which gives 1 January 1970.
  z += 719468;
  const long long era = (z >= 0 ? z : z - 146096) / 146097;
  const long long doe = z - era * 146097;
  const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const long long mp = (5 * doy + 2) / 153;
  day = int(doy - (153 * mp + 2) / 5 + 1);
  month = int(mp < 10 ? mp + 3 : mp - 9);
  year = int(yoe + era * 400 + (month <= 2 ? 1 : 0));
}

long long DaysFromCivil(int year, int month, int day) {
  const long long y = month <= 2 ? year - 1 : year;
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const long long yoe = y - era * 400;
  const long long doy = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
  const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

bool IsLeap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int MonthDays(int year, int month) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeap(year) ? 29 : kDays[month - 1];
}

}  // namespace

bool OleDateToParts(double date, COleDateParts& parts) {
  // Written as a negated range test because comparisons with NaN are false, so NaN is refused too.
  if (!(date >= kMinDate && date <= kMaxDate + 1.0 - kHalfSecond)) {
    parts = COleDateParts{-1, -1, -1, -1, -1, -1, -1};
    return false;
  }
  // Rounds away from zero, since the fraction's size is the time on both sides: -1.25 still
  // truncates to day -1 and leaves 0.25, 06:00.
  date += date > 0.0 ? kHalfSecond : -kHalfSecond;
  const double whole = std::trunc(date);
  const double fraction = std::fabs(date - whole);
  const long long days = (long long)whole;
  long long seconds = (long long)(fraction * 86400.0);
  if (seconds > 86399) seconds = 86399;

  CivilFromDays(days - kUnixEpochDays, parts.year, parts.month, parts.day);
  parts.hour = int(seconds / 3600);
  parts.minute = int(seconds / 60 % 60);
  parts.second = int(seconds % 60);
  // 30 December 1899 was a Saturday.
  long long weekday = (days + 6) % 7;
  // The remainder of a negative number is negative: day -7 gives -1, then 6, a Saturday again.
  if (weekday < 0) weekday += 7;
  parts.dayOfWeek = int(weekday) + 1;
  return true;
}

bool PartsToOleDate(int year, int month, int day, int hour, int minute, int second, double& date) {
  // The month is checked before MonthDays uses it as an array index.
  if (year < 100 || year > 9999 || month < 1 || month > 12 || day < 1 || day > MonthDays(year, month) ||
      hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) {
    return false;
  }
  const long long days = DaysFromCivil(year, month, day) + kUnixEpochDays;
  const double time = (hour * 3600 + minute * 60 + second) / 86400.0;
  // Before day 0 the time is subtracted: day -1 at 06:00 is -1.25.
  date = double(days) + (days >= 0 ? time : -time);
  return true;
}

double OleDateNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  double date = 0;
  PartsToOleDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                 local.tm_sec, date);
  return date;
}
