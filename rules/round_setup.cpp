// Choosing a round's goal and time parameters by level and round number.
#include "rules/round_setup.h"

#include <algorithm>
#include <span>

#include "state/records.h"

namespace {

struct TimeRules {
    int32_t Factor;
    int32_t Floor;
    int32_t Step;
};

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
    const int32_t round = Game.Round;
    switch (Game.Level) {
    case LevelEasy:
        Game.RowBlastPenalty = static_cast<uint32_t>(std::min(10 * (round + 30), 500));
        SetUpEasyRound();
        break;
    case LevelMedium:
        Game.RowBlastPenalty = 100;
        SetUpMediumRound();
        break;
    default:
        Game.RowBlastPenalty = 150;
        SetUpHardRound();
        break;
    }
}

void SetUpEasyRound() {
    const int32_t n = Game.Round;
    SetUpLevelRound(EasyRounds, {std::max(2 * (50 - n), 30), std::max(2 * (40 - n), 10), -2});
}

void SetUpMediumRound() {
    const int32_t n = Game.Round;
    SetUpLevelRound(MediumRounds, {std::max(155 - 2 * n, 120), std::max(2 * (65 - n), 95), -1});
}

void SetUpHardRound() {
    const int32_t n = Game.Round;
    SetUpLevelRound(HardRounds, {std::max(135 - n, 110), std::max(115 - n, 90), -1});
}

void ApplyRoundRecord(const RoundRecord& record) {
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
