// The player's selection: the picked cells in order and the word they spell.
// Callers: the board tap (picking and dropping), RowBlast, SubmitWord and
// EndGame (dropping). Everything here edits Game and draws on CurrentDC.
#pragma once

#include "state/records.h"

// True when (row, column) touches `picked` (or is it) under the round's
// layout: square, or hexagonal when OffsetColumns is set. Pure.
bool CellsTouch(int row, int column, const CellPos& picked);

// True when (row, column) touches any picked cell under the round's layout.
// Pure.
bool IsNextToSelection(int row, int column);

// Picks the tile unless it lies off the board, is moving or clearing, or the
// path or the word is full. With redraw, shows the status line and the cell.
// Never offered a tile that is already picked.
void TryAddTile(int row, int column, bool redraw);

// Keeps the first n picks (every caller passes 0) and redraws the cells it
// drops and the status line.
void TruncateSelection(unsigned n);
