#pragma once
// The current date as Chinese text, for date fields and auto instructions.
// The Current* functions read the clock at each call; the others take the
// date, so that callers and tests can give one.

#include <ctime>
#include <string>

// 2026 with small numerals gives 二○二六年.
std::string YearText(const std::tm& date, int kind);
// The month in numerals with units (kind 0 capital, 1 small), then 月.
std::string MonthText(const std::tm& date, int kind);
std::string DayText(const std::tm& date, int kind);
// 星期日 .. 星期六 by tm_wday.
std::string WeekdayText(const std::tm& date);

std::string CurrentYearText(int kind);
std::string CurrentMonthText(int kind);
std::string CurrentDayText(int kind);
std::string CurrentWeekdayText();

bool IsLeapYear(int year);
int DaysInMonth(int year, int month);
