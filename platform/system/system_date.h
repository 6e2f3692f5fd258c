// The system date in UTC, as high-score entries record it.
#pragma once

#include <cstdint>

namespace platform {

struct SystemDate {
    uint16_t Year;
    uint8_t Month;  // 1..12
    uint8_t Day;    // 1..31
};

using DateSource = SystemDate (*)();

SystemDate TodayUtc();

// The days of `month` (1..12) in `year` of the Gregorian calendar; 0 for a
// month outside 1..12. Stored and typed dates are checked with it.
int DaysInMonth(int year, int month);

// Replaces the date source (the headless backend pins it); nullptr restores
// the system clock.
void SetDateSource(DateSource source);

}  // namespace platform
