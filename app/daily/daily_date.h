// The date a daily game is for: read from "YYYY-MM-DD", written back the
// same way, counted in days, and today's by UTC.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct DailyDate {
    int Year = 0;   // 1..9999
    int Month = 0;  // 1..12
    int Day = 0;    // 1..the month's length
    friend bool operator==(const DailyDate&, const DailyDate&) = default;
};

// A day of the Gregorian calendar: 2027-02-29 and 2027-02-30 are not, 2028-02-29 is.
bool IsCalendarDate(const DailyDate& date);

// Exactly ten characters, four digits, '-', two, '-', two, naming a
// calendar date. False for anything else (no spaces, signs or other lengths).
bool ParseDailyDate(std::string_view text, DailyDate& out);

// "YYYY-MM-DD", zero-padded.
std::string FormatDailyDate(const DailyDate& date);

// Days since 1970-01-01 (negative before it): consecutive dates differ by 1
// across months, years and leap days.
int64_t DayNumber(const DailyDate& date);

// Today by UTC, from the platform's date (the date high-score entries record).
DailyDate TodaysDailyDate();
