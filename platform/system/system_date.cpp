// System date from the wall clock, replaceable for reproducible runs.
#include "platform/system/system_date.h"

#include <ctime>

namespace platform {
namespace {

SystemDate WallClockDate() {
    std::time_t now = std::time(nullptr);
    std::tm parts{};
    gmtime_r(&now, &parts);
    return SystemDate{static_cast<uint16_t>(parts.tm_year + 1900), static_cast<uint8_t>(parts.tm_mon + 1),
                      static_cast<uint8_t>(parts.tm_mday)};
}

DateSource current_source = WallClockDate;

}  // namespace

SystemDate TodayUtc() { return current_source(); }

void SetDateSource(DateSource source) { current_source = source ? source : WallClockDate; }

}  // namespace platform
