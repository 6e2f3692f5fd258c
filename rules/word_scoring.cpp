// Scoring a submitted word and settling what it does to the round.
#include "rules/word_scoring.h"

#include "board/clear_animation.h"
#include "board/selection.h"
#include "dictionary/word_filter.h"
#include "rules/game_flow.h"
#include "rules/game_events.h"
#include "rules/game_view.h"
#include "rules/goal_progress.h"
#include "rules/round_clock.h"
#include "state/records.h"
#include "state/run_constants.h"

const int32_t LetterValues[26] = {
    1, 3, 2, 1, 1, 4, 2, 3, 1, 5, 4, 1, 2,  // A..M
    1, 1, 2, 3, 1, 1, 1, 2, 4, 4, 5, 3, 5,  // N..Z
};

namespace {
constexpr uint32_t EasyWordCost = 6000;  // 6 seconds of the reserve per word
}  // namespace

uint32_t WordPoints() {
    uint32_t count = 0;
    uint32_t sum = 0;
    for (int i = 0; i < MaxWordLength && Game.CurrentWord[i] != 0; ++i) {
        const char16_t c = Game.CurrentWord[i];
        ++count;
        if (c >= u'A' && c <= u'Z') sum += static_cast<uint32_t>(LetterValues[c - u'A']);
    }
    return count * sum;
}

void SubmitWord(const char16_t* word) {
    if (!LookUpWord(word)) {
        View.PlaySoundEffect(1);
        TruncateSelection(0);
        return;
    }
    const uint32_t points = WordPoints();
    Game.Score += points;
    uint32_t f = Game.TimeFactor;
    if (Game.OffsetColumns) f = f * 125 / 100;
    const uint32_t gain = MsPerSecond * f * points / 1000;
    StepTimeFactor();  // the gain above used the factor from before the step
    if (Events.WordAccepted) Events.WordAccepted(Game.WordLength);
    if (ClockRuns()) {
        Game.RoundDeadline += gain;  // TimeLeft caps it at RoundTime in the redraw
    } else {
        const uint32_t s = Game.TimeRemaining + gain;
        if (s <= EasyWordCost) {
            Game.TimeRemaining = 0;
        } else {
            Game.TimeRemaining = s - EasyWordCost < RoundTime ? s - EasyWordCost : RoundTime;
        }
    }
    View.DrawScoreValue();
    View.DrawTimeBar();
    StartClearing();
    if (CheckGoalProgress(word)) {
        WinRound();
    } else if (!ClockRuns() && Game.TimeRemaining == 0) {  // the reserve is spent
        EndGame();
    } else {
        View.PlaySoundEffect(0);
    }
}
