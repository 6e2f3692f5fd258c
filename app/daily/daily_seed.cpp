// The daily seed formula.
#include "app/daily/daily_seed.h"

#include <string>

uint32_t DailySeed(const DailyDate& date, int level) {
    const std::string text = FormatDailyDate(date) + '/' + std::to_string(level);
    uint32_t hash = 2166136261u;
    for (char c : text) {
        hash ^= static_cast<uint8_t>(c);
        // Unsigned arithmetic wraps modulo 2^32, as the hash needs, so the same text gives the
        // same seed everywhere.
        hash *= 16777619u;
    }
    return hash;
}
