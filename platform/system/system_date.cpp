// System date from the wall clock, replaceable for reproducible runs.
#include "platform/system/system_date.h"

#include <ctime>

namespace platform {
namespace {

SystemDate WallClockDate() {
    std::time_t now = std::time(nullptr);
    std::tm parts{};
    gmtime_r(&now, &parts);
    // tm_year counts from 1900 and tm_mon from 0, so a tm of {124, 1, 29} becomes 2024, 2, 29.
    return SystemDate{static_cast<uint16_t>(parts.tm_year + 1900), static_cast<uint8_t>(parts.tm_mon + 1),
                      static_cast<uint8_t>(parts.tm_mday)};
}

DateSource current_source = WallClockDate;

}  // namespace

SystemDate TodayUtc() { return current_source(); }

int DaysInMonth(int year, int month) {
    static constexpr int Lengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    // Century years are leap only when divisible by 400: February has 28 days in 1900 and 29 in
    // 2000.
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : Lengths[month - 1];
}

// Null is swapped for the wall clock here, so current_source is never null and TodayUtc can call
// it unchecked.
void SetDateSource(DateSource source) { current_source = source ? source : WallClockDate; }

}  // namespace platform
