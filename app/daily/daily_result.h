// What a finished daily game shows of itself: the line to share, which
// gives nothing of the board away, and the kept results a streak is counted
// from.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/daily/daily_date.h"

struct DailyResult {
    DailyDate Date;
    int Level = 1;       // 0 Easy, 1 Medium, 2 Hard
    int32_t Round = 1;   // the round the game ended in
    uint32_t Points = 0;
    int32_t Words = 0;   // words accepted
    int32_t Longest = 0; // letters of the longest of them (0 without a word)
};

// "Easy", "Medium" or "Hard"; empty for any other level.
std::string_view DailyLevelName(int level);

// "Tessaloom daily YYYY-MM-DD LEVEL: round R, S points, W words, longest L letters".
std::string DailyResultLine(const DailyResult& result);

// The kept results as text, one line each, oldest first:
// "YYYY-MM-DD LEVEL ROUND POINTS WORDS LONGEST" (LEVEL a name as above).
std::string FormatKeptResults(const std::vector<DailyResult>& kept);

// Reads what FormatKeptResults wrote; a line that is not one of its lines
// (a damaged or foreign value) is left out, the others are kept.
std::vector<DailyResult> ParseKeptResults(std::string_view text);

// Adds `result` unless a result of its date and level is kept already (the
// first game of a day is the one that counts). True when added.
bool KeepFirstResult(std::vector<DailyResult>& kept, const DailyResult& result);

// Days in a row, ending on `last`, with a kept result of any level: 0 when
// `last` has none.
int DailyStreak(const std::vector<DailyResult>& kept, const DailyDate& last);
