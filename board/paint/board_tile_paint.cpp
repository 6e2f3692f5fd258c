// The pieces every board picture is made of: a cached tile copy, a directly
// drawn tile, ground, the top edge and the foot half-cell of offset columns.
#include "board/paint/board_tile_paint.h"

#include <string_view>

#include "platform/draw/gfx_draw.h"
#include "platform/text/text.h"
#include "platform/text/text_draw.h"
#include "state/records.h"
#include "ui/colour_scheme.h"
#include "ui/current_dc.h"
#include "ui/game_fonts.h"
#include "ui/primitives.h"
#include "ui/screen_layout.h"
#include "ui/tile_cache.h"

// Fills a cell-wide band, cutting off what lies above the screen while its lower edge stays put: y
// = -5 with height 8 fills 3 rows from 0. A height of zero or less draws nothing, so callers may
// pass an empty gap.
void FillGround(int x, int y, int height) {
    if (y < 0) {
        height += y;
        y = 0;
    }
    if (height > 0) platform::FillRectangle(CurrentDC, {x, y, x + CellSize, y + height}, GroundBrush);
}

// Covers pixel row 0 of one cell in the ground colour and gives the caller's pen back.
void DrawTopEdge(int x) {
    platform::Pen* before = platform::SelectPen(CurrentDC, GroundPen);
    DrawLine(x, 0, x + CellSize, 0);
    platform::SelectPen(CurrentDC, before);
}

void BlitTile(char16_t letter, int x, int y, int gap, bool topEdge, bool highlighted) {
    // The ground band lies under the raised band, so a raised tile takes up
    // to a cell's height of its gap along in the same copy; anything else
    // fills it apart.
    if (highlighted || gap > CellSize || y + CellSize < 0) {
        FillGround(x, y + CellSize, gap);
        // The ground is already painted, so the copy below must cover the tile alone.
        gap = 0;
    }
    if (y + CellSize < 0) return;
    const int column = CacheColumn(letter);
    // With a top edge, row 0 belongs to the ground line and the tile may start at row 1 only.
    const int min_y = topEdge ? 1 : 0;
    int skip = 0;
    const int height_before_skip = gap + CellSize;
    // Rows cut off at the top are skipped in the source too, so the lower edge stays in place.
    // With y = -5, gap 4 and no top edge, skip is 5 and CellSize - 1 rows are copied to y = 0.
    if (y < min_y) {
        skip = min_y - y;
        if (topEdge) DrawTopEdge(x);
        y = min_y;
    }
    const int height = height_before_skip - skip;
    if (!TileImageCacheExists() || height <= 0) return;
    platform::CopyBlock(CurrentDC, x, y, CellSize, height, TileImageCache.Context, column * CellSize,
                        skip + (highlighted ? SelectedBand : RaisedBand));
}

// Draws a tile without the cache: body, then text, then the bevel of a raised tile. A highlighted
// tile is a flat square with face and ground colours swapped. Font, pen, colours and clip are put
// back at the end, because callers go on drawing on the same CurrentDC.
void DrawTileDirect(int x, int y, const char16_t* text, int count, bool highlighted) {
    platform::Region* saved = nullptr;
    const bool clipped = y < 0;
    if (clipped) {
        SaveClip(saved);
        platform::IntersectClipRect(CurrentDC, {x, 0, x + CellSize, y + CellSize});
    }
    // Two characters, such as "Qu" or a two-digit round number, need the narrow font to fit one
    // cell.
    const bool narrow = count >= 2;
    platform::Font* font_before = platform::SelectFont(CurrentDC, narrow ? NarrowTileFont : TileFont);
    const int ascent = narrow ? NarrowTileFontAscent : TileFontAscent;
    const std::u16string_view shown(text, size_t(count));
    // Measured after the font is selected, as the width depends on it.
    const int width = platform::TextExtentFit(CurrentDC, shown, CellSize, nullptr).Width;
    platform::Pen* pen_before = platform::SelectPen(CurrentDC, GroundPen);

    const platform::Colour background = highlighted ? Colours.BoardGround : Colours.TileFace;
    const platform::Colour ink = highlighted ? Colours.TileFace : platform::ColourFromHex(0x000000);
    const platform::Rect inner{x + 3, y + 3, x + 22, y + 22};
    if (highlighted) {
        FillSolidRect({x, y, x + 25, y + 25}, Colours.BoardGround);
    } else {
        DrawOutline({x, y, x + 25, y + 25});
        FillSolidRect(inner, Colours.TileFace);
    }
    const platform::Colour background_before = platform::SetBackgroundColour(CurrentDC, background);
    const platform::Colour ink_before = platform::SetTextColour(CurrentDC, ink);
    // Centres the text: a width of 10 starts it at x + 8. The opaque flag also fills the inner
    // rectangle with the background colour, even when the text is empty.
    platform::DrawText(CurrentDC, x + (26 - width) / 2, y + (CellSize - ascent) / 2 - 2,
                       platform::TextClipped | platform::TextOpaque, &inner, shown);
    platform::SelectFont(CurrentDC, font_before);

    // Two-pixel bevel, light at the top and left, dark at the right and bottom. The inner lines
    // are shorter so that the corners meet on a slant.
    if (!highlighted) {
        platform::SelectPen(CurrentDC, HighlightPen);
        DrawLine(x + 1, y + 1, x + 23, y + 1);
        DrawLine(x + 1, y + 2, x + 22, y + 2);
        DrawLine(x + 1, y + 1, x + 1, y + 23);
        DrawLine(x + 2, y + 1, x + 2, y + 22);
        platform::SelectPen(CurrentDC, ShadowPen);
        DrawLine(x + 23, y + 1, x + 23, y + 22);
        DrawLine(x + 22, y + 2, x + 22, y + 22);
        DrawLine(x + 2, y + 23, x + 23, y + 23);
        DrawLine(x + 3, y + 22, x + 23, y + 22);
    }
    platform::SelectPen(CurrentDC, pen_before);
    platform::SetBackgroundColour(CurrentDC, background_before);
    platform::SetTextColour(CurrentDC, ink_before);
    if (clipped) RestoreClip(saved);
}

// Fills the space left at the foot of a raised column with the upper half of a blank tile. The
// whole tile is drawn, and the clip cuts it at the board's bottom line.
void DrawFootHalfCell(int column) {
    const int x = column * CellSize;
    const int top = ScreenLayout::BoardBottomLine - CellSize / 2;  // 180
    platform::Region* saved = nullptr;
    SaveClip(saved);
    platform::IntersectClipRect(CurrentDC, {x, top, x + CellSize, ScreenLayout::BoardBottomLine});
    DrawTileDirect(x, top, u"", 0, false);  // always direct: the cache has no half tiles
    RestoreClip(saved);
}
