// Calendar dates for the daily game.
#include "app/daily/daily_date.h"

#include "platform/system/system_date.h"

namespace {

// Callers pass slices of two or four characters, which keeps the value within 9999; on false, out
// may hold a partial number.
bool ReadDigits(std::string_view text, int& out) {
    out = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        out = out * 10 + (c - '0');
    }
    return true;
}

void AppendPadded(std::string& out, int value, int width) {
    std::string digits = std::to_string(value);
    if (static_cast<int>(digits.size()) < width) out.append(static_cast<size_t>(width) - digits.size(), '0');
    out += digits;
}

}  // namespace

bool IsCalendarDate(const DailyDate& date) {
    // The month is checked before DaysInMonth is called below, so it is only asked about months 1
    // to 12.
    if (date.Year < 1 || date.Year > 9999 || date.Month < 1 || date.Month > 12) return false;
    return date.Day >= 1 && date.Day <= platform::DaysInMonth(date.Year, date.Month);
}

bool ParseDailyDate(std::string_view text, DailyDate& out) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
    DailyDate date;
    // Parsed into a local date, so out changes only when every part passes.
    if (!ReadDigits(text.substr(0, 4), date.Year) || !ReadDigits(text.substr(5, 2), date.Month) ||
        !ReadDigits(text.substr(8, 2), date.Day) || !IsCalendarDate(date)) {
        return false;
    }
    out = date;
    return true;
}

std::string FormatDailyDate(const DailyDate& date) {
    std::string out;
    AppendPadded(out, date.Year, 4);
    out += '-';
    AppendPadded(out, date.Month, 2);
    out += '-';
    AppendPadded(out, date.Day, 2);
    return out;
}

int64_t DayNumber(const DailyDate& date) {
    // Days from civil: years counted from March, so the leap day ends a year.
    const int64_t year = date.Month <= 2 ? date.Year - 1 : date.Year;
    // Division truncates toward zero; subtracting 399 first rounds a negative year down to its
    // era.
    const int64_t era = (year >= 0 ? year : year - 399) / 400;
    const int64_t yearOfEra = year - era * 400;
    const int64_t month = date.Month > 2 ? date.Month - 3 : date.Month + 9;
    // The first term is the days before the month, counted from March: April (1) gives 31, May (2)
    // gives 61.
    const int64_t dayOfYear = (153 * month + 2) / 5 + date.Day - 1;
    const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // For 1970-01-01: year 1969, era 4, yearOfEra 369, month 10, dayOfYear 306, dayOfEra 135080,
    // so 584388 + 135080 - 719468 = 0.
    return era * 146097 + dayOfEra - 719468;
}

DailyDate TodaysDailyDate() {
    const platform::SystemDate today = platform::TodayUtc();
    return DailyDate{today.Year, today.Month, today.Day};
}
