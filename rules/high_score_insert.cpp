// Opening a place in the high-score table for a finished game.
#include "rules/high_score_insert.h"

#include "state/records.h"
#include "state/run_state.h"


int32_t InsertHighScore() {
    HighScoreEntry* table = Prefs.HighScoreTable[Game.Level];
    const uint32_t score = Game.Score;
    for (int32_t i = 0; i < HighScoresPerLevel; ++i) {
        if (table[i].Score < score) {
            ThisRun.NewHighScoreIndex = i;
            for (int k = HighScoresPerLevel - 1; k > i; --k) table[k] = table[k - 1];
            return i;
        }
    }
    return NoHighScoreEntry;
}
