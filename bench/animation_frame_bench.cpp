// One frame of the clearing animation as the game runs it: AnimationFrame
// counting down, removing tiles, drawing new ones from the bag, letting the
// columns fall and redrawing them, on an off-screen 240x320 screen, with and
// without the tile image cache; with the heap allocations the frames make.
#include <benchmark/benchmark.h>

#include <cstring>
#include <new>

#include "allocation_count.h"
#include "app/main_window_view.h"
#include "board/clear_animation.h"
#include "board/paint/board_paint.h"
#include "platform/draw/gfx.h"
#include "platform/system/random.h"
#include "rules/game_flow.h"
#include "state/record_storage.h"
#include "state/records.h"
#include "ui/colour_scheme.h"
#include "ui/current_dc.h"
#include "ui/game_fonts.h"
#include "ui/tile_cache.h"

namespace {

using namespace platform;

// What start-up sets up for drawing (the real view, fonts, scheme,
// optionally the tile cache) and a dealt round in play, drawn once; the screen is CurrentDC
// while the benchmark runs.
class OffScreenRound {
public:
    explicit OffScreenRound(bool cache) {
        InstallMainWindowView();
        screen_ = CreateColourBitmap(240, 320);
        dc_ = CreateContextOn(screen_, {0, 0}, {0, 0, 240, 320});
        CurrentDC = dc_;
        SetBackgroundMode(dc_, BackgroundMode::Opaque);
        SetRecordDefaults();
        SeedRand(1234);
        ready_ = CreateGameFonts();
        ApplyColourScheme();
        if (cache) CreateTileImageCache();
        ready_ = ready_ && dc_ != nullptr && (!cache || TileImageCacheExists());
        DealRound();
        Game.Phase = PhasePlaying;
        Game.Paused = 0;
        RepaintAll();
        std::memcpy(&dealt_, &Game, sizeof Game);
    }
    ~OffScreenRound() {
        ReleaseTileImageCache();
        ReleaseColourSchemeObjects();
        ReleaseGameFonts();
        CurrentDC = nullptr;
        ReleaseContext(dc_);
        ReleaseBitmap(screen_);
    }
    bool Ready() const { return ready_; }
    DrawContext* Context() const { return dc_; }

    // The dealt round again, and an accepted eight-letter word zigzagging
    // across eight columns turned into Clearing tiles (its first frame run).
    void ClearWord() {
        std::memcpy(&Game, &dealt_, sizeof Game);
        static const CellPos path[] = {{7, 0}, {6, 1}, {7, 2}, {6, 3}, {5, 4}, {6, 5}, {7, 6}, {6, 7}};
        for (int i = 0; i < 8; ++i) Game.SelectionPath[i] = path[i];
        Game.PathLength = 8;
        StartClearing();
    }

private:
    Bitmap* screen_ = nullptr;
    DrawContext* dc_ = nullptr;
    bool ready_ = false;
    GameState dealt_{};
};

// Each iteration is one frame; when the word has fallen into place (a
// dozen frames or so) an untimed restart clears it again.
void BM_ClearingAnimationFrame(benchmark::State& state) {
    OffScreenRound round(state.range(0) != 0);
    if (!round.Ready()) {
        state.SkipWithError("the fonts or the tile cache could not be made");
        return;
    }
    // A zero below means something only if the counter sees allocations.
    const uint64_t probe = AllocationCount();
    ::operator delete(::operator new(16));
    if (AllocationCount() == probe) {
        state.SkipWithError("the allocation counter is not in this program");
        return;
    }
    uint64_t allocations = 0;
    uint64_t words = 1;
    round.ClearWord();
    for (auto _ : state) {
        if (!Game.AnimationRunning) {
            state.PauseTiming();
            round.ClearWord();
            ++words;
            state.ResumeTiming();
        }
        const uint64_t before = AllocationCount();
        AnimationFrame();
        allocations += AllocationCount() - before;
        benchmark::DoNotOptimize(ReadPixel(round.Context(), 100, 100));
    }
    state.counters["allocations"] = static_cast<double>(allocations);
    state.counters["frames_per_word"] = static_cast<double>(state.iterations()) / static_cast<double>(words);
}
BENCHMARK(BM_ClearingAnimationFrame)->Arg(1)->Arg(0)->ArgName("cache");

}  // namespace
