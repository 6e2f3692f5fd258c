// Choosing a round's goal and time parameters by level and round number.
#include "rules/round_setup.h"

#include <algorithm>
#include <span>

#include "rules/goal_generators.h"
#include "state/records.h"

namespace {

// Worked out in 64 bits: a stored game may carry any round number, and the
// formulas must not overflow on it.
struct TimeRules {
    int64_t Factor;
    int64_t Floor;
    int32_t Step;
};

// Rounds count from 1, so with 20 rows round 20 uses table[19] and round 21 gets a random goal, as
// does any round below 1. The time values are set the same way on both paths.
void SetUpLevelRound(std::span<const RoundRecord> table, TimeRules time) {
    const int32_t round = Game.Round;
    if (round >= 1 && round <= static_cast<int32_t>(table.size())) {
        ApplyRoundRecord(table[round - 1]);
    } else {
        GenerateRandomGoal();
    }
    Game.TimeFactor = static_cast<uint32_t>(time.Factor);
    Game.TimeFactorFloor = static_cast<uint32_t>(time.Floor);
    Game.TimeFactorStep = time.Step;
}

}  // namespace

void SetUpRound() {
    const int64_t round = Game.Round;
    switch (Game.Level) {
    case LevelEasy:
        // Starts at 310 in round 1 and reaches its cap of 500 at round 20.
        Game.RowBlastPenalty = static_cast<uint32_t>(std::min<int64_t>(10 * (round + 30), 500));
        SetUpEasyRound();
        break;
    case LevelMedium:
        Game.RowBlastPenalty = 100;
        SetUpMediumRound();
        break;
    // Takes LevelHard and any other value, so the round fields are always filled.
    default:
        Game.RowBlastPenalty = 150;
        SetUpHardRound();
        break;
    }
}

void SetUpEasyRound() {
    const int64_t n = Game.Round;
    // Round 1 starts at 98 with floor 78; both reach their limits, 30 and 10, at round 35.
    SetUpLevelRound(EasyRounds, {std::max<int64_t>(2 * (50 - n), 30), std::max<int64_t>(2 * (40 - n), 10), -2});
}

void SetUpMediumRound() {
    const int64_t n = Game.Round;
    // Round 1 starts at 153 with floor 128; both limits, 120 and 95, hold from round 18.
    SetUpLevelRound(MediumRounds, {std::max<int64_t>(155 - 2 * n, 120), std::max<int64_t>(2 * (65 - n), 95), -1});
}

void SetUpHardRound() {
    const int64_t n = Game.Round;
    // Round 1 starts at 134 with floor 114; both limits, 110 and 90, are reached at round 25.
    SetUpLevelRound(HardRounds, {std::max<int64_t>(135 - n, 110), std::max<int64_t>(115 - n, 90), -1});
}

void ApplyRoundRecord(const RoundRecord& record) {
    // Must precede the generator, whose defaults for zero parameters read OffsetColumns.
    Game.OffsetColumns = record.Offset;
    switch (record.Kind) {
    case LetterQuota:
        GenerateLetterQuotaGoal(record.P1, record.P2, record.P3);
        break;
    case Prefix:
        GeneratePrefixGoal(record.P1, record.P2, record.P3);
        break;
    case Suffix:
        GenerateSuffixGoal(record.P1, record.P2, record.P3);
        break;
    case WordCount:
        GenerateWordCountGoal(record.P2, record.P3);
        break;
    default:
        break;
    }
}
