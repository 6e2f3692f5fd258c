// Board painting: every cell, the banners and the full repaint. Everything
// draws at once on CurrentDC, which the caller has set; tiles come from the
// tile image cache when it exists, else are drawn directly
// (board_tile_paint.h).
#pragma once

// The paint handler's full repaint: board, side strip, status, goal, score.
void RepaintAll();
// Every cell, the board's ground lines and, in an offset round, the foot half-cells.
void DrawBoard();
// One cell as its tile, phase and flags call for.
void DrawCell(int row, int column);
// The side strip's background and the time bar on it.
void DrawSideStrip();
