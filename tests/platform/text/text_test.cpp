// Text from the baked fonts: font matching, metrics, extents and fitting,
// opaque cells, transparent text, clipping, the box for uncovered code
// units, and a sample sheet of every font written to build/screens/fonts.png.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/gfx_fixture.h"
#include "platform/image/png.h"
#include "platform/text/text.h"
#include "platform/text/text_draw.h"
#include "ui/game_fonts.h"

using namespace platform;

namespace {

// Selects baked fonts into a drawing context, measures or draws short strings, and reads the
// pixels back to compare them with the measurements. The base fixture supplies the context and the
// screen, so it is set up before the game fonts are created and torn down after they are released.
// Most drawing tests take a pixel still equal to Paper as untouched, which is how they find the
// exact edges of what a call painted.
struct TextTest : ScreenFixture {
    void SetUp() override {
        ScreenFixture::SetUp();
        ASSERT_TRUE(CreateGameFonts());
    }
    void TearDown() override {
        ReleaseGameFonts();
        ScreenFixture::TearDown();
    }
};

TEST_F(TextTest, EveryRoleGetsABakedFontWithItsHeightWidthAndSmoothing) {
    struct Want { FontRole role; Font* const* font; int height, width, weight; };
    const Want wants[] = {
        {FontRole::Tile, &TileFont, 22, 9, 700},   {FontRole::NarrowTile, &NarrowTileFont, 22, 7, 700},
        {FontRole::Panel, &PanelFont, 16, 6, 400}, {FontRole::Status, &StatusFont, 17, 7, 700},
        {FontRole::Title, &TitleFont, 16, 6, 700},
    };
    for (const Want& w : wants) {
        ASSERT_NE(*w.font, nullptr);
        TextMetrics m = FontMetrics(*w.font);
        EXPECT_EQ(m.Height, w.height);
        EXPECT_EQ(m.Ascent + m.Descent, m.Height);
        EXPECT_EQ(m.AverageWidth, w.width);
        EXPECT_EQ(m.Weight, w.weight);
        // Asking again with the role's own spec must return the very same pointer. The tests below
        // rely on this when they compare fonts by address.
        EXPECT_EQ(CreateFont(FontSpecOf(w.role)), *w.font);
    }
    EXPECT_NE(TileFont, NarrowTileFont);
    EXPECT_NE(PanelFont, TitleFont);  // same size, other weight
    EXPECT_NE(StockFont(StockFontKind::Ui), StockFont(StockFontKind::UiBold));
    // The narrow font really is narrower.
    SelectFont(dc, TileFont);
    int wide = TextExtent(dc, u"Qu").Width;
    SelectFont(dc, NarrowTileFont);
    EXPECT_LT(TextExtent(dc, u"Qu").Width, wide);
}

TEST_F(TextTest, NearestFontWinsForSizesThatWereNotBaked) {
    FontSpec spec;
    // No role has height 21: the heights are 16, 17 and 22, so 22 is nearest. Two bold fonts have
    // that height, and the width of 9 picks TileFont over the narrow one, whose average width is
    // 7.
    spec.Height = 21;
    spec.Weight = 700;
    spec.Width = 9;
    spec.Quality = FontQuality::ClearType;
    EXPECT_EQ(CreateFont(spec), TileFont);
    spec.Face = "TAHOMA";
    EXPECT_EQ(CreateFont(spec), TileFont);
    spec.Face = "No Such Face";  // falls back to the baked face
    EXPECT_NE(CreateFont(spec), nullptr);
}

TEST_F(TextTest, ExtentsAddUpAndFittingCountsWholeLeadingCharacters) {
    SelectFont(dc, PanelFont);
    TextMetrics m;
    ASSERT_TRUE(GetTextMetrics(dc, &m));
    Size a = TextExtent(dc, u"Score:");
    Size b = TextExtent(dc, u" 1234");
    Size ab = TextExtent(dc, u"Score: 1234");
    // Widths add up exactly, so nothing is kerned or rounded where the two strings join. The
    // fitting checks below need this, as they use the width of the first part as the limit for the
    // whole.
    EXPECT_EQ(ab.Width, a.Width + b.Width);
    EXPECT_EQ(ab.Height, m.Height);
    EXPECT_GT(TextExtent(dc, u"W").Width, TextExtent(dc, u"i").Width);
    EXPECT_EQ(TextExtent(dc, u"").Width, 0);
    // Starts at a value no count can have, so a call that leaves it unwritten fails the check.
    int fit = -1;
    // The limit is exactly the width of the six characters of "Score:", so a character that ends
    // right on the limit still counts. One pixel less, in the next call, drops the colon and
    // leaves five.
    TextExtentFit(dc, u"Score: 1234", a.Width, &fit);
    EXPECT_EQ(fit, 6);
    TextExtentFit(dc, u"Score: 1234", a.Width - 1, &fit);
    EXPECT_EQ(fit, 5);
    TextExtentFit(dc, u"Score: 1234", 0, &fit);
    EXPECT_EQ(fit, 0);
    Size full = TextExtentFit(dc, u"Score: 1234", 100000, &fit);
    EXPECT_EQ(fit, 11);
    EXPECT_EQ(full.Width, ab.Width);
}

TEST_F(TextTest, OpaqueTextFillsItsCellsAndTouchesNothingElse) {
    SelectFont(dc, StatusFont);
    SetTextColour(dc, 0x000000);
    SetBackgroundColour(dc, 0xCCCCFF);
    std::u16string text = u"Tap a letter";
    Size s = TextExtent(dc, text);
    DrawText(dc, 10, 20, TextOpaque, nullptr, text);
    int ink = 0;
    for (int y = 0; y < 60; ++y) {
        for (int x = 0; x < 240; ++x) {
            // The cell is half-open and starts at the drawing origin, with the measured extent as
            // its size. Drawing must therefore cover exactly what TextExtent reported: a pixel
            // more fails the first assertion below, a pixel less the second.
            bool cell = x >= 10 && x < 10 + s.Width && y >= 20 && y < 20 + s.Height;
            Colour c = At(x, y);
            if (!cell) ASSERT_EQ(c, Paper) << x << "," << y;
            else ASSERT_TRUE(c == 0xCCCCFFu || c == 0x000000u) << x << "," << y;  // crisp: no blends
            ink += c == 0x000000u;
        }
    }
    // An empty coloured box would pass every check in the loop, so some black text pixels are
    // required as well.
    EXPECT_GT(ink, 20);
}

TEST_F(TextTest, TransparentTextLeavesTheBackgroundAndSmoothFontsBlend) {
    SelectFont(dc, TileFont);
    SetBackgroundMode(dc, BackgroundMode::Transparent);
    SetTextColour(dc, 0xFFFFFF);
    DrawText(dc, 0, 0, 0, nullptr, u"W");
    int full = 0, partial = 0;
    for (int y = 0; y < 22; ++y)
        for (int x = 0; x < 24; ++x) {
            Colour c = At(x, y);
            // White pixels are fully covered by the glyph. Pixels that are neither white nor Paper
            // are blends of the two, which only a smooth font produces.
            full += c == 0xFFFFFFu;
            partial += c != 0xFFFFFFu && c != Paper;
        }
    EXPECT_GT(full, 10);
    EXPECT_GT(partial, 0);  // anti-aliased edges
    // Row 21 is the last of the 22-pixel cell. Opaque mode would have filled this corner, so Paper
    // here shows that the cell was left alone.
    EXPECT_EQ(At(0, 21), Paper);
}

TEST_F(TextTest, ClippedTextStaysInItsBoxWhichOpaqueFills) {
    SelectFont(dc, TileFont);
    SetBackgroundColour(dc, 0x00FF00);
    const Rect box{3, 3, 22, 22};
    // The text starts left of the box and above it. Its 22-pixel cell spans rows -4 to 17, so rows
    // 18 to 21 of the box lie below the text and get their colour only because opaque drawing
    // fills the whole box.
    DrawText(dc, 0, -4, TextClipped | TextOpaque, &box, u"MW");
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 60; ++x) {
            bool in = x >= 3 && x < 22 && y >= 3 && y < 22;
            if (!in) ASSERT_EQ(At(x, y), Paper) << x << "," << y;
            else ASSERT_NE(At(x, y), Paper) << x << "," << y;
        }
}

TEST_F(TextTest, UncoveredCodeUnitsDrawTheBox) {
    SelectFont(dc, PanelFont);
    auto draw = [&](char16_t c, int x) {
        char16_t s[1] = {c};
        // The array has no terminating zero, so the view must carry the length itself.
        DrawText(dc, x, 0, 0, nullptr, std::u16string_view(s, 1));
    };
    draw(u'\u4E00', 0);
    draw(u'\u0100', 40);
    draw(u'\u00E9', 80);
    int boxInk = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 20; ++x) {
            // Both code units lack a glyph, so the areas 40 pixels apart must match pixel for
            // pixel.
            ASSERT_EQ(At(x, y), At(40 + x, y)) << x << "," << y;
            boxInk += At(x, y) == 0x000000u;
        }
    // Two blank areas would match too, so the box must also have left some black pixels.
    EXPECT_GT(boxInk, 8);
    bool differs = false;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 20; ++x) differs |= At(x, y) != At(80 + x, y);
    EXPECT_TRUE(differs);  // Latin-1 has its own glyph
}

TEST_F(TextTest, SingleLineInBoxIsVerticallyCentredAndLeftAligned) {
    SelectFont(dc, PanelFont);
    SetBackgroundColour(dc, 0xFF0000);
    DrawTextInBox(dc, u"Hello", {8, 0, 240, 24});
    Size s = TextExtent(dc, u"Hello");
    // With the panel font's height of 16 this gives (24 - 16) / 2 = 4, so the text fills rows 4 to
    // 19. The checks below probe two opposite corners of that cell, then the pixels just above,
    // below and left of it.
    int top = (24 - s.Height) / 2;
    EXPECT_EQ(At(8, top), 0xFF0000u);
    EXPECT_EQ(At(8 + s.Width - 1, top + s.Height - 1), 0xFF0000u);
    EXPECT_EQ(At(8, top - 1), Paper);
    EXPECT_EQ(At(8, top + s.Height), Paper);
    EXPECT_EQ(At(7, top), Paper);
}

TEST_F(TextTest, SampleSheetOfEveryFont) {
    Clear(0xFFFFFF);
    SetBackgroundMode(dc, BackgroundMode::Transparent);
    struct Line { const char* name; Font* font; const char16_t* text; };
    const Line lines[] = {
        {"TileFont", TileFont, u"A B Q W M 7"},
        {"NarrowTileFont", NarrowTileFont, u"Qu 42 Qu"},
        {"PanelFont", PanelFont, u"Score: 12345  Words: 3"},
        {"StatusFont", StatusFont, u"Tap a letter  (42)"},
        {"TitleFont", TitleFont, u"High Scores"},
        {"Ui", StockFont(StockFontKind::Ui), u"Do you want to reset? \u00C9t\u00E9 \u00FC\u00DF"},
        {"UiBold", StockFont(StockFontKind::UiBold), u"Game Settings  Easy Medium Hard"},
        {"Box", PanelFont, u"box: \u4E00\u20AC"},
    };
    int y = 2;
    for (const Line& l : lines) {
        ASSERT_NE(l.font, nullptr) << l.name;
        SelectFont(dc, l.font);
        DrawText(dc, 2, y, 0, nullptr, l.text);
        // Each line moves down by its own font's height plus a gap of 4, so fonts of different
        // sizes do not overlap.
        y += FontMetrics(l.font).Height + 4;
    }
    // Tiles as the board shows them: black on the tile face.
    SelectFont(dc, TileFont);
    SetBackgroundMode(dc, BackgroundMode::Opaque);
    SetBackgroundColour(dc, 0xA9D1E5);
    for (int i = 0; i < 9; ++i) {
        // Every third letter, from A to Y for the nine tiles.
        char16_t c[1] = {char16_t(u'A' + i * 3)};
        // Tiles are 24 pixels wide and 26 apart. The last one starts at 2 + 8 * 26 = 210 and ends
        // at 234, inside the 240 pixels that are saved.
        const Rect cell{2 + i * 26, y, 2 + i * 26 + 24, y + 24};
        DrawText(dc, cell.Left + 6, y + 1, TextOpaque | TextClipped, &cell, std::u16string_view(c, 1));
    }
    // Past the 24-pixel tiles and a margin of 4, y is the height of the finished sheet and serves
    // as the bottom of the saved area.
    y += 28;
    const std::string folder = std::string(TESSALOOM_BINARY_DIR) + "/screens";
    // Succeeds without change if the folder is already there, so repeated runs work.
    std::filesystem::create_directories(folder);
    const std::string path = folder + "/fonts.png";
    const Rect area{0, 0, 240, y};
    ASSERT_TRUE(WritePng(path, screen, &area));
}

}  // namespace
