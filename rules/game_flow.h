// The state machine of a game: phases, pausing, rounds dealt, won and lost.
// The window procedure forwards taps here; the menu's "New Game" and the
// Settings dialog call StartNewGame and DealRound. All of it edits Game and
// draws on CurrentDC.
#pragma once

#include <cstdint>

// A stylus press at client pixel (x, y); obtains the drawing context itself.
void HandleTap(int16_t x, int16_t y);

// A fresh game at round 1, dealt and waiting for a tap. The caller holds CurrentDC.
void StartNewGame();
// SetUpRound, a fresh bag, 72 new tiles, an empty selection; draws nothing.
void DealRound();
void NextRound();
void BeginRound();
// Freezes the clock and covers the board; draws on a context of its own.
void PauseGame();
void ResumeGame();
void WinRound();
void EndGame();
// The high-score hand-off of a finished game: sound, entry, dialogs, save.
void OfferHighScore();
