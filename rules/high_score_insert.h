// Making room for a finished game's score in its level's high-score table.
#pragma once

#include <cstdint>

// The slot (0..4) of the entry being made for the game that just ended, or
// NoHighScoreEntry; the high-score dialogs read it. Not stored.
extern int32_t NewHighScoreIndex;

constexpr int32_t NoHighScoreEntry = -1;

// Called by OfferHighScore: finds the first slot of the Level's table whose
// score is lower than Score, moves the entries from there down one place
// and returns the slot (also set in NewHighScoreIndex); NoHighScoreEntry and
// no change when the score earns no place.
int32_t InsertHighScore();
