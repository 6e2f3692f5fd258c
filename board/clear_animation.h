// The clearing and falling animation: picked tiles count down and vanish,
// the tiles above fall into the gaps and new tiles drop in from the top.
// All its state is in Game; every operation draws on CurrentDC.
#pragma once

#include <cstdint>

// Turns the SelectionPath into Clearing tiles and empties the selection.
// Called by SubmitWord (accepted word) and RowBlast. When no animation runs
// it starts one, runs its first frame at once and schedules the timer.
void StartClearing();

// One frame of 70 ms. Called by StartClearing (first frame) and by the timer
// tick (every further frame); clears AnimationRunning when no column is busy.
void AnimationFrame();

// Removes the tile of (row, column): the tiles above move down one row in the
// array (keeping their Top) and a new falling tile from the bag takes row 0.
void RemoveTile(int row, int column);

// Lands the falling run of a column and draws it; oldTops are the tiles'
// Tops before this frame's motion, one per row.
void SettleColumn(int column, const int32_t oldTops[8]);
