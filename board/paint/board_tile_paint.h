// The pieces a cell is drawn with: a cached tile image, a tile drawn
// directly, the ground around tiles. All draw on CurrentDC.
#pragma once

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
