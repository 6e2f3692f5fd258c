// Making, rendering and releasing the tile image cache.
#include "ui/tile_cache.h"

#include <cstdlib>
#include <cstring>

#include "platform/draw/gfx_draw.h"
#include "state/records.h"
#include "ui/colour_scheme.h"
#include "ui/current_dc.h"
#include "ui/primitives.h"
#include "ui/tile_glyphs.h"

TileImageCacheHandles TileImageCache;

namespace {

// Glyph strips: raised and selected, per scheme.
constexpr int LightRaisedStrip = 102;
constexpr int LightSelectedStrip = 103;
constexpr int DarkRaisedStrip = 104;
constexpr int DarkSelectedStrip = 105;

// Copies glyph i of the strip in `glyphs` into its cell of the band starting at `band`.
void CopyGlyph(platform::DrawContext* glyphs, int i, int band) {
    const int x0 = CellSize * i;
    platform::CopyBlock(TileImageCache.Context, x0 + GlyphCellOffset(i), band + 6, GlyphWidth(i),
                        GlyphStripHeight, glyphs, GlyphBounds[size_t(i)], 0);
}

// The bevel of a raised tile at x0; later lines overwrite earlier ones where they cross.
void DrawRaisedBevel(int x0) {
    platform::SelectPen(CurrentDC, HighlightPen);
    DrawLine(x0 + 1, 1, x0 + 23, 1);
    DrawLine(x0 + 1, 2, x0 + 22, 2);
    DrawLine(x0 + 1, 1, x0 + 1, 23);
    DrawLine(x0 + 2, 1, x0 + 2, 22);
    platform::SelectPen(CurrentDC, ShadowPen);
    DrawLine(x0 + 23, 1, x0 + 23, 22);
    DrawLine(x0 + 22, 2, x0 + 22, 22);
    DrawLine(x0 + 2, 23, x0 + 23, 23);
    DrawLine(x0 + 3, 22, x0 + 23, 22);
}

}  // namespace

bool TileImageCacheExists() { return TileImageCache.Context != nullptr; }

bool TileImageCacheSwitchedOff() {
    const char* setting = std::getenv("TESSALOOM_TILE_CACHE");
    return setting != nullptr && std::strcmp(setting, "off") == 0;
}

void CreateTileImageCache() {
    if (!TileImageCache.Context && TileImageCacheSwitchedOff()) return;
    if (!TileImageCache.Context) {
        TileImageCache.Context = platform::CreateCompatibleContext(nullptr);  // like the screen
        if (!TileImageCache.Context) return;
    }
    if (!TileImageCache.Bitmap) {
        // Every context here is of the screen's colour format, so the cache's
        // own context stands in for the main window's when choosing the format.
        TileImageCache.Bitmap =
            platform::CreateCompatibleBitmap(TileImageCache.Context, TileCacheWidth, TileCacheHeight);
        if (!TileImageCache.Bitmap) {
            platform::ReleaseContext(TileImageCache.Context);
            TileImageCache = {};
            return;
        }
    }
    platform::Bitmap* before = platform::SelectBitmap(TileImageCache.Context, TileImageCache.Bitmap);
    if (before != TileImageCache.Bitmap) TileImageCache.PreviousBitmap = before;  // a second call keeps the first
    RenderTileImages();
}

void RenderTileImages() {
    if (!TileImageCache.Context || !TileImageCache.Bitmap) return;
    platform::DrawContext* glyphs = platform::CreateCompatibleContext(TileImageCache.Context);
    const bool dark = Prefs.ColourScheme == 1;
    ScopedCurrentDC on_cache(TileImageCache.Context);

    FillSolidRect({0, 0, TileCacheWidth, TileCacheHeight}, Colours.BoardGround);

    platform::Bitmap* strip = platform::LoadBitmapResource(dark ? DarkRaisedStrip : LightRaisedStrip);
    platform::Bitmap* glyphs_before = glyphs && strip ? platform::SelectBitmap(glyphs, strip) : nullptr;
    platform::Pen* pen_before = platform::SelectPen(CurrentDC, HighlightPen);
    for (int i = 0; i <= BlankCacheColumn; ++i) {
        const int x0 = CellSize * i;
        FillSolidRect({x0 + 3, 3, x0 + CellSize, 22}, Colours.TileFace);
        DrawRaisedBevel(x0);
        if (i < BlankCacheColumn && glyphs_before) CopyGlyph(glyphs, i, RaisedBand);
    }
    if (glyphs_before) platform::SelectBitmap(glyphs, glyphs_before);
    platform::ReleaseBitmap(strip);

    strip = platform::LoadBitmapResource(dark ? DarkSelectedStrip : LightSelectedStrip);
    glyphs_before = glyphs && strip ? platform::SelectBitmap(glyphs, strip) : nullptr;
    if (glyphs_before) {
        for (int i = 0; i < BlankCacheColumn; ++i) CopyGlyph(glyphs, i, SelectedBand);
        platform::SelectBitmap(glyphs, glyphs_before);
    }
    platform::ReleaseBitmap(strip);
    platform::ReleaseContext(glyphs);
    platform::SelectPen(CurrentDC, pen_before);
}

void ReleaseTileImageCache() {
    if (TileImageCache.Context && TileImageCache.PreviousBitmap)
        platform::SelectBitmap(TileImageCache.Context, TileImageCache.PreviousBitmap);
    platform::ReleaseContext(TileImageCache.Context);
    platform::ReleaseBitmap(TileImageCache.Bitmap);
    TileImageCache = {};
}
