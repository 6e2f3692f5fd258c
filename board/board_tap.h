// A stylus tap on the board during play: pick, drop, submit, blast or pause.
// Called by the game flow's tap dispatch in PhasePlaying when not paused,
// with CurrentDC set; it edits Game and draws at once.
#pragma once

#include <cstdint>

// x, y: client pixel of the stylus-down point. A double tap remembers
// ThisRun.LastTappedCell and ThisRun.LastTapTick (state/run_state.h).
void HandleBoardTap(int16_t x, int16_t y);

// Blasts the tapped tile and its two side neighbours, at a price in time.
void RowBlast(int row, int column);
