// The round's clock: time left, the blast's price, the bonus of a won round.
#include "rules/round_clock.h"

#include "platform/system/clock.h"
#include "rules/game_view.h"
#include "state/records.h"
#include "state/run_constants.h"

// Keeps the round's time in one of two forms: a deadline tick while the clock runs, or the
// TimeRemaining reserve at other levels. TimeLeft hides the difference from its callers, while
// ChargeRowBlastTime changes whichever form applies. The sum here is signed and 64 bits wide, so a
// negative step cannot wrap before the floor is applied.
void StepTimeFactor() {
    int64_t factor = static_cast<int64_t>(Game.TimeFactor) + Game.TimeFactorStep;
    if (factor < static_cast<int64_t>(Game.TimeFactorFloor)) factor = Game.TimeFactorFloor;
    Game.TimeFactor = static_cast<uint32_t>(factor);
}

bool ClockRuns() { return Game.Level == LevelMedium || Game.Level == LevelHard; }

uint32_t TimeLeft() {
    if (Game.Phase == PhaseGameOver) return 0;
    if (Game.Paused || Game.Phase == PhaseRoundWon) return Game.TimeRemaining;
    if (Game.Phase != PhasePlaying) return RoundTime;
    if (!ClockRuns()) return Game.TimeRemaining;
    // Signed difference: right across the tick counter's wrap.
    const int32_t ahead = platform::TickDifference(Game.RoundDeadline, platform::TickCount());
    if (ahead < 0) return 0;
    const uint32_t left = static_cast<uint32_t>(ahead);
    if (left > RoundTime) {
        // Moves the deadline itself, so the excess is gone for later calls too.
        Game.RoundDeadline -= left - RoundTime;
        return RoundTime;
    }
    return left;
}

Bonus RoundBonus() {
    // Half of RoundTime is added so the division rounds to the nearest percent; 64 bits keep the
    // product from overflowing.
    const uint64_t scaled = static_cast<uint64_t>(Game.TimeRemaining) * 100 + RoundTime / 2;
    uint64_t percent = scaled / RoundTime;
    if (percent > 100) percent = 100;
    const int32_t rounds = Game.Round > 10 ? 10 : Game.Round;
    Bonus bonus;
    bonus.Percent = static_cast<uint32_t>(percent);
    bonus.Points = bonus.Percent * static_cast<uint32_t>(rounds);
    return bonus;
}

void ChargeRowBlastTime() {
    // The penalty is in hundredths of a second: 150 costs one and a half.
    const uint32_t cost = MsPerSecond * Game.RowBlastPenalty / 100;
    if (ClockRuns()) {
        Game.RoundDeadline -= cost;  // may pass the deadline
    } else {
        // Compared before subtracting, because the unsigned reserve would wrap below zero.
        Game.TimeRemaining = Game.TimeRemaining > cost ? Game.TimeRemaining - cost : 0;
    }
    StepTimeFactor();
    View.DrawTimeBar();
}
