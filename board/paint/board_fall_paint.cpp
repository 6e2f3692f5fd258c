// Drawing a column after an animation frame has moved its falling tiles:
// with the cache every moved tile is one copy, without it the screen's own
// pixels are moved, and a tile that did not move only gets its ground.
#include "board/paint/board_fall_paint.h"

#include "board/paint/board_paint.h"
#include "board/paint/board_tile_paint.h"
#include "platform/draw/gfx_draw.h"
#include "state/records.h"
#include "ui/current_dc.h"
#include "ui/screen_layout.h"
#include "ui/tile_cache.h"

void DrawFallingColumn(int column, int k, const int32_t oldTops[8]) {
    const bool odd = Game.OffsetColumns == 1 && column % 2 == 1;
    const int e = odd ? CellSize / 2 : 0;
    int below = k == 8 ? ScreenLayout::BoardBottomLine : Game.Board[k][column].Top;
    const bool cached = TileImageCacheExists();
    // Without the cache the copies leave the tile's left outline column alone.
    const int x = cached ? column * CellSize : column * CellSize + 1;
    const int width = column == BoardColumns - 1 ? CellSize : CellSize - 1;
    for (int r = k - 1; r >= 0; --r) {
        const Tile& tile = Game.Board[r][column];
        const int bottom = tile.Top + CellSize;
        const int gap = below - bottom > 0 ? below - bottom : 0;
        const bool moved = tile.Top != oldTops[r];
        if (!cached) {
            if (oldTops[r] < e) {
                // Not wholly on screen before: nothing there to move, draw it anew.
                if (moved) {
                    DrawCell(r, column);
                } else if (gap > 0) {
                    FillGround(x, bottom - e, gap);
                }
            } else {
                if (gap > 0) FillGround(x, bottom - e, gap);
                if (moved)
                    platform::CopyBlock(CurrentDC, x, tile.Top - e, width, CellSize, CurrentDC, x, oldTops[r] - e);
            }
        } else {
            const bool blank = Game.Paused || Game.Phase != PhasePlaying || (r == 0 && odd);
            const char16_t letter = blank ? u' ' : tile.Letter;
            if (!moved) {
                FillGround(x, bottom - e, gap);
            } else {
                const bool top_edge = r == 0 && odd && (tile.Flags & TileFalling) == 0;
                BlitTile(letter, x, tile.Top - e, gap, top_edge, false);
            }
        }
        below = tile.Top;
    }
}
