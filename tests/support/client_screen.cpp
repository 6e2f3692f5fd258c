// The off-screen client area of the presentation tests.
#include "tests/support/client_screen.h"

#include <filesystem>
#include <system_error>

#include "platform/image/png.h"
#include "platform/text/text.h"
#include "state/records.h"
#include "state/run_constants.h"
#include "state/run_state.h"
#include "ui/colour_scheme.h"
#include "ui/game_fonts.h"
#include "ui/panels.h"
#include "ui/tile_cache.h"

namespace {

// The metrics start-up measures once the window exists.
void MeasureTestFonts(platform::DrawContext* dc) {
    // SelectFont returns the font it replaces, which is put back after measuring, so the context
    // leaves here with the font it came with.
    auto measure = [dc](platform::Font* font) {
        platform::TextMetrics metrics{};
        platform::Font* before = platform::SelectFont(dc, font);
        platform::GetTextMetrics(dc, &metrics);
        platform::SelectFont(dc, before);
        return metrics;
    };
    TileFontAscent = measure(TileFont).Ascent;
    NarrowTileFontAscent = measure(NarrowTileFont).Ascent;
    PanelFontHeight = measure(PanelFont).Height;
    StatusFontHeight = measure(StatusFont).Height;
}

}  // namespace

void ClientScreenTest::SetUp() { Open({}); }

void ClientScreenTest::TearDown() { Close(); }

// SetUp has already opened a default screen, so a test that calls this again gets a fresh one:
// Close releases the first. The order matters: fonts exist before they are measured, and the
// context they are measured on exists before that too.
void ClientScreenTest::Open(ScreenOptions options) {
    Close();
    Game = GameState{};
    ResetRunState();
    // Set before ApplyColourScheme, which takes no argument, so that the requested scheme is in
    // place when it runs.
    Prefs.ColourScheme = options.Scheme;
    ASSERT_TRUE(CreateGameFonts());
    ApplyColourScheme();
    // Both bitmaps have the same size, so one pair of coordinates means the same pixel on the
    // screen and on the reference.
    screen_ = platform::CreateColourBitmap(ClientWidth, ClientHeight);
    reference_ = platform::CreateColourBitmap(ClientWidth, ClientHeight);
    ASSERT_TRUE(screen_ && reference_);
    dc_ = platform::CreateContextOn(screen_, {0, 0}, {0, 0, ClientWidth, ClientHeight});
    reference_dc_ = platform::CreateContextOn(reference_, {0, 0}, {0, 0, ClientWidth, ClientHeight});
    ASSERT_TRUE(dc_ && reference_dc_);
    MeasureTestFonts(dc_);
    if (options.Cache) {
        CreateTileImageCache();
        ASSERT_TRUE(TileImageCacheExists());
    }
    CurrentDC = dc_;
    open_ = true;
}

void ClientScreenTest::Close() {
    // Makes Close harmless when nothing is open, as in the first Open of a test.
    if (!open_) return;
    // Cleared first, so that CurrentDC does not point at a released context. The contexts then go
    // before the bitmaps they draw on.
    CurrentDC = nullptr;
    ReleaseTileImageCache();
    platform::ReleaseContext(dc_);
    platform::ReleaseContext(reference_dc_);
    platform::ReleaseBitmap(screen_);
    platform::ReleaseBitmap(reference_);
    ReleaseColourSchemeObjects();
    ReleaseGameFonts();
    dc_ = reference_dc_ = nullptr;
    screen_ = reference_ = nullptr;
    open_ = false;
}

void ClientScreenTest::Fill(platform::Colour colour) {
    // Both screens get the colour, so a later difference between them comes from drawing alone.
    for (platform::Bitmap* b : {screen_, reference_}) {
        platform::PixelRows rows = platform::ColourPixels(b);
        // Rows are Stride pixels apart, which need not equal Width, so the index uses Stride.
        for (int y = 0; y < rows.Height; ++y)
            for (int x = 0; x < rows.Width; ++x) rows.Pixels[y * rows.Stride + x] = colour;
    }
}

bool ClientScreenTest::SameAsReference(int x, int y, int w, int h) const {
    // Stops at the first pixel that differs; a block with no width or height counts as the same.
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i)
            if (At(i, j) != ReferenceAt(i, j)) return false;
    return true;
}

bool ClientScreenTest::SavePng(const std::string& name) const {
    const std::string folder = std::string(TESSALOOM_BINARY_DIR) + "/screens";
    std::error_code error;
    // The error_code form does not throw for a file system error, and the code is not looked at:
    // the answer is what WritePng returns.
    std::filesystem::create_directories(folder, error);
    return platform::WritePng(folder + "/" + name + ".png", screen_);
}

// Reads BoardRows * BoardColumns characters with no length check, so the string must hold at least
// that many.
void DealTestBoard(const char* letters72) {
    Game = GameState{};
    for (int row = 0; row < BoardRows; ++row)
        for (int column = 0; column < BoardColumns; ++column) {
            Tile& tile = Game.Board[row][column];
            tile = Tile{};
            tile.Letter = char16_t(letters72[row * BoardColumns + column]);
            // Rows are 24 pixels apart, so a tile in row 3 rests at 72.
            tile.Top = row * 24;
        }
    Game.Phase = PhasePlaying;
    Game.Round = 1;
    Game.Level = LevelEasy;
    Game.TimeRemaining = RoundTime;
}
