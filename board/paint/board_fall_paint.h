// Redrawing a column after an animation frame. Draws on CurrentDC.
#pragma once

#include <cstdint>

// After a frame has moved and landed the tiles of a column: rows k-1 up to 0
// at their new positions; oldTops are the tiles' Tops before the frame.
// Moved tiles only (with the cache as raised copies; without it by copying
// the screen's own pixels), and the ground under tiles that stayed.
void DrawFallingColumn(int column, int k, const int32_t oldTops[8]);
