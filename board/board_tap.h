// A stylus tap on the board during play: pick, drop, submit, blast or pause.
// Called by the game flow's tap dispatch in PhasePlaying when not paused,
// with CurrentDC set; it edits Game and draws at once.
#pragma once

#include <cstdint>

#include "state/records.h"

// A lone picked tile that a tap has just unpicked, kept for a double tap;
// NoTappedCell (row 8, column 9) when there is none. Lives for the run only.
extern CellPos LastTappedCell;
// Tick of the previous tap that landed on a board cell; 0 at program start.
extern uint32_t LastTapTick;

constexpr CellPos NoTappedCell{8, 9};

// x, y: client pixel of the stylus-down point.
void HandleBoardTap(int16_t x, int16_t y);

// Blasts the tapped tile and its two side neighbours, at a price in time.
void RowBlast(int row, int column);
