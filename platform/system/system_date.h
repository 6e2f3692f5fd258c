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

// Replaces the date source (the headless backend pins it); nullptr restores
// the system clock.
void SetDateSource(DateSource source);

}  // namespace platform
