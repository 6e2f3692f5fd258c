// Board painting speed: one 70 ms animation frame at game level (nine
// falling columns redrawn by DrawFallingColumn) with the tile image cache and
// without it, and a full repaint; with the allocations they make (none).
#include <benchmark/benchmark.h>

#include "allocation_count.h"
#include "board/paint/board_fall_paint.h"
#include "board/paint/board_paint.h"
#include "platform/draw/bitmap.h"
#include "platform/draw/gfx_context.h"
#include "platform/draw/gfx_draw.h"
#include "platform/text/text.h"
#include "state/records.h"
#include "state/run_constants.h"
#include "ui/colour_scheme.h"
#include "ui/current_dc.h"
#include "ui/game_fonts.h"
#include "ui/tile_cache.h"

namespace {

// A client area drawn on as start-up would set it up, with or without the cache.
struct PaintSetup {
    platform::Bitmap* Screen = nullptr;
    platform::DrawContext* Dc = nullptr;

    explicit PaintSetup(bool cache) {
        Game = GameState{};
        CreateGameFonts();
        ApplyColourScheme();
        Screen = platform::CreateColourBitmap(240, 268);
        Dc = platform::CreateContextOn(Screen, {0, 0}, {0, 0, 240, 268});
        platform::TextMetrics m{};
        platform::SelectFont(Dc, TileFont);
        platform::GetTextMetrics(Dc, &m);
        TileFontAscent = m.Ascent;
        NarrowTileFontAscent = m.Ascent;
        if (cache) CreateTileImageCache();
        CurrentDC = Dc;
        Game.Phase = PhasePlaying;
        Game.Level = LevelEasy;
        Game.TimeRemaining = RoundTime;
        for (int row = 0; row < BoardRows; ++row)
            for (int column = 0; column < BoardColumns; ++column) {
                Game.Board[row][column].Letter = char16_t(u'A' + (row * 9 + column) % 26);
                Game.Board[row][column].Top = row * 24;
            }
    }
    ~PaintSetup() {
        CurrentDC = nullptr;
        ReleaseTileImageCache();
        platform::ReleaseContext(Dc);
        platform::ReleaseBitmap(Screen);
        ReleaseColourSchemeObjects();
        ReleaseGameFonts();
    }
};

// Rows 0..6 of every column fall 6 pixels a frame over a gap above row 7.
void BM_FallingFrame(benchmark::State& state) {
    PaintSetup setup(state.range(0) != 0);
    int32_t old_tops[BoardColumns][8] = {};
    int32_t shift = 0;
    const uint64_t before = AllocationCount();
    for (auto _ : state) {
        shift = (shift + 6) % 24;
        for (int column = 0; column < BoardColumns; ++column)
            for (int r = 0; r <= 6; ++r) {
                Tile& t = Game.Board[r][column];
                old_tops[column][r] = t.Top;
                t.Top = r * 24 - 24 + shift;
            }
        for (int column = 0; column < BoardColumns; ++column) DrawFallingColumn(column, 7, old_tops[column]);
        benchmark::DoNotOptimize(platform::ReadPixel(setup.Dc, 100, 100));
    }
    state.counters["allocations"] = static_cast<double>(AllocationCount() - before);
}
BENCHMARK(BM_FallingFrame)->Arg(1)->Arg(0)->ArgName("cache");

void BM_RepaintAll(benchmark::State& state) {
    PaintSetup setup(state.range(0) != 0);
    const uint64_t before = AllocationCount();
    for (auto _ : state) {
        RepaintAll();
        benchmark::DoNotOptimize(platform::ReadPixel(setup.Dc, 100, 100));
    }
    state.counters["allocations"] = static_cast<double>(AllocationCount() - before);
}
BENCHMARK(BM_RepaintAll)->Arg(1)->Arg(0)->ArgName("cache");

}  // namespace
