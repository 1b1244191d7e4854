#pragma once
// Dates in the OLE automation form: days since 30 December 1899 as a double,
// the time of day as the fraction. Before that day the whole part counts back
// and the fraction still counts forward from midnight (-1.25 is 29 December
// 1899, 06:00).

struct COleDateParts {
  int year = 0;
  int month = 0;   // 1..12
  int day = 0;     // 1..31
  int hour = 0;
  int minute = 0;
  int second = 0;
  int dayOfWeek = 0;  // 1 Sunday .. 7 Saturday
};

// The calendar values of a date, rounded to the nearest second. False, with
// every part -1, for a value outside year 100 to 9999 or not a number: dates
// come from files and must never be trusted.
bool OleDateToParts(double date, COleDateParts& parts);
// False when a part is out of its range (seconds 0..59, year 100..9999).
bool PartsToOleDate(int year, int month, int day, int hour, int minute, int second, double& date);
// The local time now.
double OleDateNow();
