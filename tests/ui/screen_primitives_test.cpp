// The screen's primitives on CurrentDC: DrawLine end pixels in every
// direction, DrawFramedBox and DrawOutline coverage, the colour schemes,
// saved clips, opaque text and the dialog title band.
#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "tests/support/gfx_fixture.h"
#include "platform/text/text.h"
#include "state/records.h"
#include "ui/colour_scheme.h"
#include "ui/current_dc.h"
#include "ui/dialog_title.h"
#include "ui/game_fonts.h"
#include "ui/primitives.h"
#include "ui/tile_cache.h"

using namespace platform;

namespace {

// Tests of drawing calls that take no context argument but work on the global CurrentDC. The
// fixture points CurrentDC at its own dc with a pen of Ink selected; a test then draws and reads
// the screen back pixel by pixel, where Paper marks what was left alone. Scheme, fonts, clip and
// tile cache are globals too, so a test that changes them puts them back or releases them before
// it ends. The last test uses no fixture and relies on CurrentDC being null when it starts, as
// TearDown leaves it.
constexpr Colour Ink = 0x00FF00;

struct PrimitivesTest : ScreenFixture {
    Pen* pen = nullptr;
    // The base SetUp runs first because dc comes from it; TearDown undoes the steps in the
    // opposite order.
    void SetUp() override {
        ScreenFixture::SetUp();
        CurrentDC = dc;
        pen = CreateSolidPen(Ink);
        SelectPen(dc, pen);
    }
    void TearDown() override {
        // The stock pen takes the place of ours before the release, so dc is not left holding a
        // released pen.
        SelectPen(dc, StockPen(StockPenKind::Black));
        ReleasePen(pen);
        CurrentDC = nullptr;
        ScreenFixture::TearDown();
    }
    // Scans the 240 by 320 screen for exact matches with Ink. A set lets a test ask for one pixel,
    // count them, or compare the whole shape at once.
    std::set<std::pair<int, int>> Inked() const {
        std::set<std::pair<int, int>> s;
        for (int y = 0; y < 320; ++y)
            for (int x = 0; x < 240; ++x)
                if (At(x, y) == Ink) s.insert({x, y});
        return s;
    }
};

TEST_F(PrimitivesTest, DrawLineSetsBothEndsInEveryDirection) {
    struct Case { int x1, y1, x2, y2; size_t pixels; };  // 0: a slanted line, count not fixed
    // A straight line has one pixel more than the distance between its ends: y 5 to y 1 is 5
    // pixels, x 1 to x 9 is 9. Lines longer than one pixel come in both directions, because a
    // routine that leaves out its last pixel would miss a different end each way.
    const Case cases[] = {
        {5, 5, 5, 5, 1},     {5, 5, 5, 1, 5},     {5, 1, 5, 5, 5},     {1, 5, 9, 5, 9},  {9, 5, 1, 5, 9},
        {0, 0, 3, 3, 0},     {3, 3, 0, 0, 0},     {10, 0, 0, 10, 0},   {0, 10, 10, 0, 0},
        {20, 30, 60, 41, 0}, {60, 41, 20, 30, 0}, {20, 30, 27, 80, 0}, {27, 80, 20, 30, 0},
    };
    for (const Case& c : cases) {
        // Without this, ink from the case before would be counted in this one.
        Clear(Paper);
        DrawLine(c.x1, c.y1, c.x2, c.y2);
        auto inked = Inked();
        EXPECT_TRUE(inked.count({c.x1, c.y1})) << c.x1 << "," << c.y1 << "-" << c.x2 << "," << c.y2;
        EXPECT_TRUE(inked.count({c.x2, c.y2})) << c.x1 << "," << c.y1 << "-" << c.x2 << "," << c.y2;
        if (c.pixels) {
            EXPECT_EQ(inked.size(), c.pixels) << c.x1 << "," << c.y1 << "-" << c.x2 << "," << c.y2;
        }
        for (auto [x, y] : inked) {  // nothing outside the line's box
            EXPECT_TRUE(x >= std::min(c.x1, c.x2) && x <= std::max(c.x1, c.x2) && y >= std::min(c.y1, c.y2) &&
                        y <= std::max(c.y1, c.y2));
        }
    }
    Clear(Paper);
    // Drawn upwards, from y 5 to y 1; rows 1 to 5 must have no gap.
    DrawLine(5, 5, 5, 1);
    auto down = Inked();
    for (int y = 1; y <= 5; ++y) EXPECT_TRUE(down.count({5, y})) << y;
    Clear(Paper);
    DrawLine(0, 0, 3, 3);
    // At 45 degrees the path is fixed, one pixel a step, so the whole set can be compared and not
    // just the ends.
    EXPECT_EQ(Inked(), (std::set<std::pair<int, int>>{{0, 0}, {1, 1}, {2, 2}, {3, 3}}));
}

TEST_F(PrimitivesTest, FramedBoxHasTwoPixelFrameAroundTheFace) {
    DrawFramedBox({0, 0, 10, 10}, 0x0000FF, 0xFF0000);
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 12; ++x) {
            bool in = x < 10 && y < 10;
            // Right and bottom are exclusive, so the box covers 0 to 9: the frame is columns and
            // rows 0, 1, 8 and 9, the face 2 to 7. The loops run on to 11 to catch a frame drawn
            // outside the box.
            bool frame = in && (x <= 1 || x >= 8 || y <= 1 || y >= 8);
            ASSERT_EQ(At(x, y), !in ? Paper : frame ? 0xFF0000u : 0x0000FFu) << x << "," << y;
        }
    }
    EXPECT_EQ(CurrentPen(dc), pen);  // previous pen and brush are back
    EXPECT_EQ(CurrentBrush(dc), StockBrush(StockBrushKind::White));
}

TEST_F(PrimitivesTest, OutlineTouchesOnlyTheEdgeColumnsAndRows) {
    DrawOutline({0, 0, 25, 25});
    for (int y = 0; y < 27; ++y)
        for (int x = 0; x < 27; ++x) {
            // The edge at 25 is exclusive, so the last column and row are 24. The inside must
            // still be Paper: an outline does not fill.
            bool edge = x < 25 && y < 25 && (x == 0 || x == 24 || y == 0 || y == 24);
            ASSERT_EQ(At(x, y), edge ? Ink : Paper) << x << "," << y;
        }
}

TEST_F(PrimitivesTest, FillSolidRectAndMakeRect) {
    Rect r;
    // The last two arguments are a width and a height: 3 + 5 gives right 8, 4 + 6 gives bottom 10.
    // The result is returned and also stored in r, which the next call fills.
    EXPECT_TRUE(RectsEqual(MakeRect(r, 3, 4, 5, 6), {3, 4, 8, 10}));
    FillSolidRect(r, 0x445566);
    EXPECT_EQ(Touched(), 30);
    EXPECT_EQ(At(3, 4), 0x445566u);
    // The last pixel inside, since 8 and 10 are exclusive; 5 by 6 makes the 30 touched above.
    EXPECT_EQ(At(7, 9), 0x445566u);
}

TEST_F(PrimitivesTest, SaveClipWithoutClippingRestoresNoClipping) {
    // Starts as a non-null value, so the null check below proves that SaveClip wrote to it.
    Region* saved = reinterpret_cast<Region*>(1);
    SaveClip(saved);
    EXPECT_EQ(saved, nullptr);
    ClipToRect({10, 10, 20, 20});
    FillSolidRect({0, 0, 240, 320}, 0x111111);
    // The fill asks for the whole screen, but just the 10 by 10 clip lets it through.
    EXPECT_EQ(Touched(), 100);
    RestoreClip(saved);
    EXPECT_EQ(saved, nullptr);
    Region* probe = CreateRectRegion({0, 0, 1, 1});
    // CopyClipRegion answers 0 when there is no clip and 1 when there is one, as the check further
    // down shows.
    EXPECT_EQ(CopyClipRegion(dc, probe), 0);
    FillSolidRect({0, 0, 240, 320}, 0x111111);
    EXPECT_EQ(Touched(), 240 * 320);
    // With a clip in place, the saved copy brings that clip back.
    ClipToRect({0, 0, 50, 50});
    SaveClip(saved);
    ASSERT_NE(saved, nullptr);
    ClipToRect({40, 40, 100, 100});
    RestoreClip(saved);
    EXPECT_EQ(CopyClipRegion(dc, probe), 1);
    // The box is the first clip again, with no trace of the one set from (40, 40) to (100, 100).
    EXPECT_TRUE(RectsEqual(RegionBox(probe), {0, 0, 50, 50}));
    ReleaseRegion(probe);
    SelectClipRegion(dc, nullptr);
}

TEST_F(PrimitivesTest, SchemeByteSelectsDarkOnlyForOne) {
    const uint8_t saved = Prefs.ColourScheme;
    struct Case { uint8_t value; const ColourScheme* want; };
    // 2 and 255 stand for stored bytes that name no scheme; they must give the light one.
    for (Case c : {Case{0, &SchemeLight}, Case{1, &SchemeDark}, Case{2, &SchemeLight}, Case{255, &SchemeLight}}) {
        Prefs.ColourScheme = c.value;
        ApplyColourScheme();
        EXPECT_EQ(Colours.BoardGround, c.want->BoardGround) << int(c.value);
        EXPECT_EQ(Colours.StatusPanelFrame, c.want->StatusPanelFrame) << int(c.value);
        ASSERT_NE(GroundBrush, nullptr);
        ASSERT_NE(GroundPen, nullptr);
        Clear(Paper);
        // The brush and the three pens each mark one pixel of row 0, at x 0 to 3, so a mix-up
        // between them shows. A line with equal ends is a single pixel.
        FillRectangle(dc, {0, 0, 1, 1}, GroundBrush);
        SelectPen(dc, HighlightPen);
        DrawLine(1, 0, 1, 0);
        SelectPen(dc, ShadowPen);
        DrawLine(2, 0, 2, 0);
        SelectPen(dc, GroundPen);
        DrawLine(3, 0, 3, 0);
        EXPECT_EQ(At(0, 0), c.want->BoardGround);
        EXPECT_EQ(At(1, 0), c.want->TileHighlight);
        EXPECT_EQ(At(2, 0), c.want->TileShadow);
        EXPECT_EQ(At(3, 0), c.want->BoardGround);
        // GroundPen must not stay selected, since the next ApplyColourScheme releases it.
        SelectPen(dc, pen);
    }
    EXPECT_EQ(SchemeLight.BoardGround, ColourFromHex(0x6A614F));
    EXPECT_EQ(SchemeDark.TileFace, ColourFromHex(0xEECC77));
    EXPECT_EQ(SchemeDark.GoalPanelFace, ColourFromHex(0xFFFF99));
    // Re-applying releases the old objects: the pools never run dry.
    for (int i = 0; i < 500; ++i) ApplyColourScheme();
    // Creating one more pen shows that the 500 rounds left room in the pool.
    Pen* spare = CreateSolidPen(0);
    EXPECT_NE(spare, nullptr);
    ReleasePen(spare);
    ReleaseColourSchemeObjects();
    EXPECT_EQ(GroundBrush, nullptr);
    Prefs.ColourScheme = saved;
}

TEST_F(PrimitivesTest, ApplyingASchemeReRendersAnExistingTileCache) {
    const uint8_t saved = Prefs.ColourScheme;
    Prefs.ColourScheme = 0;
    ApplyColourScheme();
    ASSERT_FALSE(TileImageCacheExists());  // nothing to render before the cache
    CreateTileImageCache();
    ASSERT_TRUE(TileImageCacheExists());
    // Cells are 24 pixels wide, so this is the x of the centre of the blank tile's column.
    const int blankMiddle = 24 * BlankCacheColumn + 12;
    EXPECT_EQ(BitmapPixel(TileImageCache.Bitmap, 0, 0), SchemeLight.BoardGround);
    EXPECT_EQ(BitmapPixel(TileImageCache.Bitmap, blankMiddle, 12), SchemeLight.TileFace);
    Prefs.ColourScheme = 1;
    ApplyColourScheme();
    EXPECT_EQ(BitmapPixel(TileImageCache.Bitmap, 0, 0), SchemeDark.BoardGround);
    EXPECT_EQ(BitmapPixel(TileImageCache.Bitmap, blankMiddle, 12), SchemeDark.TileFace);
    // Two 24-pixel rows further down in the blank column, the cell's centre is board ground and
    // not tile face.
    EXPECT_EQ(BitmapPixel(TileImageCache.Bitmap, blankMiddle, 48 + 12), SchemeDark.BoardGround);
    EXPECT_EQ(CurrentDC, dc);  // rendering put the drawing context back
    // The cache goes before the scheme is applied again, so nothing is rendered just to be thrown
    // away. Applying the saved byte brings Colours back in step with Prefs before the pens and
    // brushes are released.
    ReleaseTileImageCache();
    Prefs.ColourScheme = saved;
    ApplyColourScheme();
    ReleaseColourSchemeObjects();
}

TEST_F(PrimitivesTest, DrawTextAtFillsItsCellsWithTheBackgroundColour) {
    ASSERT_TRUE(CreateGameFonts());
    SelectFont(dc, PanelFont);
    SetBackgroundColour(dc, 0xCC99FF);
    DrawTextAt(u"Score:", 152, 198);
    int w = TextWidth(u"Score:");
    EXPECT_EQ(w, TextExtent(dc, u"Score:").Width);
    EXPECT_EQ(At(152, 198), 0xCC99FFu);
    // The last column of the text's cells is 152 + w - 1; the next one, like x 151 on the left,
    // must be untouched.
    EXPECT_EQ(At(152 + w - 1, 198 + 15), 0xCC99FFu);
    EXPECT_EQ(At(152 + w, 198), Paper);
    EXPECT_EQ(At(151, 198), Paper);
    EXPECT_EQ(TextWidth(u"", 0), 0);
    ReleaseGameFonts();
}

TEST_F(PrimitivesTest, DialogTitleOnA240PixelScreen) {
    ASSERT_TRUE(CreateGameFonts());
    Font* before = CurrentFont(dc);
    // An unusual text colour, so the check at the end can tell that the title put it back.
    SetTextColour(dc, 0x0000FF);
    PaintDialogTitle(dc, u"High Scores");
    Colour highlight = SystemColour(SystemColourRole::Highlight);
    int text = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 240; ++x) {
            Colour c = At(x, y);
            // The rule under the title runs across the full width at y 24, from x 0, while the
            // text starts no further left than x 8.
            if (y == 24) {
                ASSERT_EQ(c, 0x000000u) << x;
            } else if (y > 24 || x < 8) {
                ASSERT_EQ(c, Paper) << x << "," << y;
            } else {
                ASSERT_TRUE(c == Paper || c == highlight) << x << "," << y;  // transparent, crisp
                text += c == highlight;
            }
        }
    // The loop would also accept a title with no ink at all; this count rules that out.
    EXPECT_GT(text, 30);
    EXPECT_EQ(CurrentFont(dc), before);
    EXPECT_EQ(TextColour(dc), 0x0000FFu);
    EXPECT_EQ(CurrentBackgroundMode(dc), BackgroundMode::Opaque);
    EXPECT_EQ(CurrentPen(dc), pen);
    ReleaseGameFonts();
}

TEST(CurrentDCSlot, NestedOccasionsPutThePreviousContextBack) {
    DrawContext* outer = CreateCompatibleContext(nullptr);
    DrawContext* inner = CreateCompatibleContext(nullptr);
    // A context left behind by an earlier test would fail here, before the nesting is tried.
    ASSERT_EQ(CurrentDC, nullptr);
    {
        ScopedCurrentDC a(outer);
        EXPECT_EQ(CurrentDC, outer);
        {
            ScopedCurrentDC b(inner);
            EXPECT_EQ(CurrentDC, inner);
        }
        EXPECT_EQ(CurrentDC, outer);
    }
    EXPECT_EQ(CurrentDC, nullptr);
    // Both scopes have ended, so CurrentDC no longer points at either context when they are
    // released.
    ReleaseContext(inner);
    ReleaseContext(outer);
}

}  // namespace
