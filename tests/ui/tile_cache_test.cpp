// The tile image cache: its bands and bevels, where each glyph lands, a
// re-render on a scheme change, a cache that cannot be made, and one
// switched off from the environment.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <vector>

#include "board/paint/board_paint.h"
#include "state/records.h"
#include "tests/support/client_screen.h"
#include "ui/colour_scheme.h"
#include "ui/tile_cache.h"
#include "ui/tile_glyphs.h"

namespace {

using platform::Colour;

Colour CacheAt(int x, int y) { return platform::BitmapPixel(TileImageCache.Bitmap, x, y); }

class TileCacheTest : public ClientScreenTest {};

TEST_F(TileCacheTest, GroundBandBlankTileAndSelectedBlankAreGroundAndFace) {
    EXPECT_EQ(platform::BitmapWidth(TileImageCache.Bitmap), 648);
    EXPECT_EQ(platform::BitmapHeight(TileImageCache.Bitmap), 72);
    EXPECT_EQ(CacheAt(0, 0), Colours.BoardGround);
    for (int y = GroundBand; y < GroundBand + 24; ++y)
        for (int x = 0; x < TileCacheWidth; ++x) ASSERT_EQ(CacheAt(x, y), Colours.BoardGround) << x << "," << y;
    EXPECT_EQ(CacheAt(24 * 26 + 12, 12), Colours.TileFace);
    EXPECT_EQ(CacheAt(24 * 26 + 12, SelectedBand + 12), Colours.BoardGround);
}

// The raised cell, column by column and row by row, as the bevel lines leave it.
Colour ExpectedRaised(int cx, int cy) {
    const Colour g = Colours.BoardGround, h = Colours.TileHighlight, s = Colours.TileShadow, f = Colours.TileFace;
    if (cy == 0 || cx == 0) return g;
    if (cy == 1) return cx == 23 ? s : h;
    if (cy == 2) return cx >= 22 ? s : h;
    if (cy <= 21) return cx <= 2 ? h : cx >= 22 ? s : f;
    if (cy == 22) return cx <= 2 ? h : s;
    return cx == 1 ? h : s;  // row 23
}

TEST_F(TileCacheTest, EveryRaisedCellHasItsBevel) {
    for (int i = 0; i <= BlankCacheColumn; ++i) {
        const int x0 = 24 * i;
        EXPECT_EQ(CacheAt(x0 + 23, 1), Colours.TileShadow) << "column " << i;
        EXPECT_EQ(CacheAt(x0 + 1, 23), Colours.TileHighlight) << "column " << i;
    }
    // The blank cell has no glyph: the whole table holds there.
    for (int cy = 0; cy < 24; ++cy)
        for (int cx = 0; cx < 24; ++cx)
            ASSERT_EQ(CacheAt(24 * 26 + cx, cy), ExpectedRaised(cx, cy)) << cx << "," << cy;
}

// Glyph k of the strip sits at its cell offset, row 6 of the band, pixel for pixel.
void ExpectGlyphAt(int strip_id, int band, int k, int first_column) {
    platform::Bitmap* strip = platform::LoadBitmapResource(strip_id);
    ASSERT_NE(strip, nullptr);
    const int x0 = 24 * k;
    for (int y = 0; y < GlyphStripHeight; ++y)
        for (int x = 0; x < GlyphWidth(k); ++x)
            ASSERT_EQ(CacheAt(x0 + first_column + x, band + 6 + y), platform::BitmapPixel(strip, GlyphBounds[size_t(k)] + x, y))
                << char('A' + k) << " at " << x << "," << y;
    platform::ReleaseBitmap(strip);
}

TEST_F(TileCacheTest, GlyphsStartAtTheirCellColumns) {
    ExpectGlyphAt(102, RaisedBand, 'I' - 'A', 9);
    ExpectGlyphAt(102, RaisedBand, 'A' - 'A', 7);  // width 12, nudged
    ExpectGlyphAt(102, RaisedBand, 'Q' - 'A', 3);  // "Qu", width 19
    ExpectGlyphAt(103, SelectedBand, 'I' - 'A', 9);
    ExpectGlyphAt(103, SelectedBand, 'Q' - 'A', 3);
    // Left of a glyph the face (raised) or the ground (selected) is untouched.
    EXPECT_EQ(CacheAt(24 * 8 + 8, 12), Colours.TileFace);
    EXPECT_EQ(CacheAt(24 * 8 + 8, SelectedBand + 12), Colours.BoardGround);
}

TEST_F(TileCacheTest, SchemeChangeRendersTheDarkColoursIntoTheSameCache) {
    const TileImageCacheHandles before = TileImageCache;
    Prefs.ColourScheme = 1;
    ApplyColourScheme();
    EXPECT_EQ(TileImageCache.Context, before.Context);
    EXPECT_EQ(TileImageCache.Bitmap, before.Bitmap);
    EXPECT_EQ(platform::BitmapWidth(TileImageCache.Bitmap), 648);
    EXPECT_EQ(CacheAt(24 * 26 + 12, 12), platform::ColourFromHex(0xEECC77));
    EXPECT_EQ(CacheAt(24 * 26 + 12, SelectedBand + 12), platform::ColourFromHex(0x666633));
    EXPECT_EQ(CacheAt(0, GroundBand), platform::ColourFromHex(0x666633));
    ExpectGlyphAt(105, SelectedBand, 'W' - 'A', 3);
}

TEST_F(TileCacheTest, WithoutABitmapNoHandleRemainsAndTilesAreDrawnDirectly) {
    ReleaseTileImageCache();
    // Use up the bitmap handles so the cache's bitmap cannot be made.
    std::vector<platform::Bitmap*> hogs;
    while (platform::Bitmap* b = platform::CreateColourBitmap(1, 1)) {
        hogs.push_back(b);
        ASSERT_LT(hogs.size(), 100000u);
    }
    CreateTileImageCache();
    EXPECT_FALSE(TileImageCacheExists());
    EXPECT_EQ(TileImageCache.Context, nullptr);
    EXPECT_EQ(TileImageCache.Bitmap, nullptr);
    for (platform::Bitmap* b : hogs) platform::ReleaseBitmap(b);

    DealTestBoard("ABCDEFGHI" "JKLMNOPQR" "STUVWXYZA" "ABCDEFGHI" "JKLMNOPQR" "STUVWXYZA" "ABCDEFGHI" "JKLMNOPQR");
    DrawBoard();
    // Every tile shows ink (its letter) inside its face.
    for (int row = 0; row < 8; ++row)
        for (int column = 0; column < 9; ++column) {
            int ink = 0;
            for (int y = 3; y < 22; ++y)
                for (int x = 3; x < 22; ++x) ink += At(column * 24 + x, row * 24 + y) != Colours.TileFace;
            EXPECT_GT(ink, 10) << "cell " << row << "," << column;
        }
}

TEST_F(TileCacheTest, TheEnvironmentSettingOffLeavesTheCacheUnmade) {
    struct Case {
        const char* Setting;  // null: unset
        bool Made;
    };
    for (const Case& c : {Case{"off", false}, Case{"on", true}, Case{"OFF", true}, Case{nullptr, true}}) {
        ReleaseTileImageCache();
        if (c.Setting) setenv("TESSALOOM_TILE_CACHE", c.Setting, 1);
        else unsetenv("TESSALOOM_TILE_CACHE");
        CreateTileImageCache();
        EXPECT_EQ(TileImageCacheExists(), c.Made) << (c.Setting ? c.Setting : "unset");
        EXPECT_EQ(TileImageCache.Bitmap != nullptr, c.Made);
    }
    unsetenv("TESSALOOM_TILE_CACHE");
}

}  // namespace
