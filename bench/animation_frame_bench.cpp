// One frame of the clearing animation as the game runs it: the real program
// on the headless backend, the timer falling due, its tick (AnimationFrame
// counting down, removing tiles, drawing new ones from the bag, letting the
// columns fall and redrawing them; the time bar), the window context given
// back, and the changed rectangles composed and presented. With the tile
// image cache and without it (as TESSALOOM_TILE_CACHE=off runs the program),
// and with the heap allocations the frames make. Also a full repaint of the
// main window as a paint message runs it (erase, RepaintAll, present).
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <new>

#include "allocation_count.h"
#include "bench/support/game_session.h"

namespace {

// The cache setting for the span of one benchmark.
class CacheSetting {
public:
    explicit CacheSetting(bool cache) {
        if (cache) unsetenv("TESSALOOM_TILE_CACHE");
        else setenv("TESSALOOM_TILE_CACHE", "off", 1);
    }
    ~CacheSetting() { unsetenv("TESSALOOM_TILE_CACHE"); }
};

bool CounterWorks(benchmark::State& state) {
    // A zero below means something only if the counter sees allocations.
    const uint64_t probe = AllocationCount();
    ::operator delete(::operator new(16));
    if (AllocationCount() != probe) return true;
    state.SkipWithError("the allocation counter is not in this program");
    return false;
}

// The session started into a round and the allocation counter works;
// otherwise the benchmark is skipped with the reason.
bool CanMeasure(benchmark::State& state, const GameSession& session) {
    if (!session.Ready()) {
        state.SkipWithError("the program did not start into a round");
        return false;
    }
    return CounterWorks(state);
}

// Each iteration is one frame; when the word has fallen into place (a
// dozen frames or so) an untimed restart clears another.
void BM_ClearingAnimationFrame(benchmark::State& state) {
    CacheSetting setting(state.range(0) != 0);
    GameSession session;
    if (!CanMeasure(state, session)) return;
    uint64_t allocations = 0;
    uint64_t words = 1;
    session.ClearWord();
    for (auto _ : state) {
        if (!session.Animating()) {
            state.PauseTiming();
            session.ClearWord();
            ++words;
            state.ResumeTiming();
        }
        const uint64_t before = AllocationCount();
        session.RunFrame();
        allocations += AllocationCount() - before;
    }
    state.counters["allocations"] = static_cast<double>(allocations);
    state.counters["frames_per_word"] = static_cast<double>(state.iterations()) / static_cast<double>(words);
}
BENCHMARK(BM_ClearingAnimationFrame)->Arg(1)->Arg(0)->ArgName("cache");

void BM_MainWindowRepaint(benchmark::State& state) {
    CacheSetting setting(state.range(0) != 0);
    GameSession session;
    if (!CanMeasure(state, session)) return;
    const uint64_t before = AllocationCount();
    for (auto _ : state) session.Repaint();
    state.counters["allocations"] = static_cast<double>(AllocationCount() - before);
}
BENCHMARK(BM_MainWindowRepaint)->Arg(1)->Arg(0)->ArgName("cache");

}  // namespace
