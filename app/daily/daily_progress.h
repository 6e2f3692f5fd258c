// The daily game in progress as it is stored: the date its game is for and
// what that game has spelled so far, so a restart the same day goes on
// counting and another date starts afresh.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "app/daily/daily_date.h"

struct DailyProgress {
    DailyDate Date;
    int32_t Words = 0;    // words accepted in the game
    int32_t Longest = 0;  // letters of the longest of them
};

// "YYYY-MM-DD WORDS LONGEST\n".
std::string FormatDailyProgress(const DailyProgress& progress);

// Reads what FormatDailyProgress wrote (the newline may be missing); false
// for anything else, `out` then untouched.
bool ParseDailyProgress(std::string_view text, DailyProgress& out);
