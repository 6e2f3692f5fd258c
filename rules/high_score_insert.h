// Making room for a finished game's score in its level's high-score table.
#pragma once

#include <cstdint>

// Called by OfferHighScore: finds the first slot of the Level's table whose
// score is lower than Score, moves the entries from there down one place
// and returns the slot (also set in ThisRun.NewHighScoreIndex, which the
// high-score dialogs read); NoHighScoreEntry and no change when the score
// earns no place.
int32_t InsertHighScore();
