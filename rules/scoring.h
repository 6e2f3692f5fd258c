// What an accepted word is worth, and the clock: the running deadline of
// Medium and Hard, the reserve of Easy, the price of a blast, the bonus.
// Called by the board tap (SubmitWord), RowBlast (ChargeRowBlastTime), the
// game flow (RoundBonus) and the time bar (TimeLeft).
#pragma once

#include <cstdint>

// Points per letter, A first.
extern const int32_t LetterValues[26];

// Letters of CurrentWord times the sum of their values (a Q tile is "QU").
uint32_t WordPoints();

// word: the lower-case copy of CurrentWord, zero-terminated, at most 8
// letters; CurrentWord is still intact. Looks it up and scores, times,
// clears and measures it, or refuses it.
void SubmitWord(const char16_t* word);

// Milliseconds of round time left. While the clock runs it may pull
// RoundDeadline back so that no more than RoundTime is ever held.
uint32_t TimeLeft();

struct Bonus {
    uint32_t Percent;  // share of RoundTime left, 0..100
    uint32_t Points;   // Percent times the round, counting at most 10
};
// The bonus of a won round, from TimeRemaining.
Bonus RoundBonus();

// The time part of a RowBlast, after its tiles have started clearing.
void ChargeRowBlastTime();
