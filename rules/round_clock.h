// The round's clock: the running deadline of Medium and Hard, the reserve of
// Easy, the time factor's decay, the price of a blast, the bonus of a won
// round. Called by the scoring (StepTimeFactor), RowBlast (ChargeRowBlastTime),
// the game flow (RoundBonus) and the time bar (TimeLeft).
#pragma once

#include <cstdint>

// True at the levels whose clock runs while a round is played (Medium and
// Hard: a deadline tick); Easy keeps a reserve that only words move.
bool ClockRuns();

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

// The TimeFactor's decay, shared by accepted words and RowBlasts:
// TimeFactor + TimeFactorStep, but never below TimeFactorFloor.
void StepTimeFactor();
