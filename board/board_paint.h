// Board painting: every cell, the banners, the falling tiles and the full
// repaint. Everything draws at once on CurrentDC, which the caller has set.
#pragma once

#include <cstdint>

// The paint handler's full repaint: board, side strip, status, goal, score.
void RepaintAll();
// Every cell, the board's ground lines and, in an offset round, the foot half-cells.
void DrawBoard();
// One cell as its tile, phase and flags call for.
void DrawCell(int row, int column);
// After a frame has moved and landed the tiles of a column: rows k-1 up to 0
// at their new positions; oldTops are the tiles' Tops before the frame.
void DrawFallingColumn(int column, int k, const int32_t oldTops[8]);
