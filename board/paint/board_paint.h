// Board painting: every cell, the banners, the falling tiles and the full
// repaint. Everything draws at once on CurrentDC, which the caller has set;
// tiles come from the tile image cache when it exists, else are drawn directly.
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

// The pieces the above are made of (also used by the tests).

// The side strip's background and the time bar on it.
void DrawSideStrip();
// A cached tile image (letter 'A'..'Z', or a space for the blank) with its top
// at screen y (may be negative) and `gap` rows of ground under it, copied in
// one block when the gap fits the cache's ground band. topEdge: the row-0 tile
// of an offset column, shown from y 1 under a ground line on row 0.
void BlitTile(char16_t letter, int x, int y, int gap, bool topEdge, bool highlighted);
// A tile drawn with pens, brushes and a tile font; count 0 draws it blank.
void DrawTileDirect(int x, int y, const char16_t* text, int count, bool highlighted);
// Ground from row y for `height` rows, 24 wide, cut off above the board.
void FillGround(int x, int y, int height);
// The ground line over the top of an offset column.
void DrawTopEdge(int x);
// The top half of a blank tile below an offset column (y 180..191).
void DrawFootHalfCell(int column);
