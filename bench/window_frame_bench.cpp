// The window system's part of one 70 ms animation frame: the timer falls
// due, the tick is dispatched, its handler obtains and releases a window
// context, and the changed screen is composed and presented. It allocates
// nothing once running.
#include <benchmark/benchmark.h>

#include "allocation_count.h"
#include "platform/draw/gfx_draw.h"
#include "platform/system/clock.h"
#include "platform/message/message.h"
#include "platform/message/timer.h"
#include "platform/window/window.h"
#include "platform/window/window_paint.h"

namespace {

using namespace platform;

uint32_t frame_clock = 0;
uint32_t FrameClock() { return frame_clock; }

Brush* ground = nullptr;

intptr_t FrameProc(Window* window, uint32_t message, uintptr_t wparam, intptr_t lparam) {
    if (message != MsgTimer) return DefaultWindowProc(window, message, wparam, lparam);
    DrawContext* dc = GetWindowContext(window);
    FillRectangle(dc, {0, 0, 216, 24}, ground);
    ReleaseWindowContext(window, dc);
    return 0;
}

void BM_TimerFrameToScreen(benchmark::State& state) {
    SetTickSource(FrameClock);
    ResetWindowSystem();
    ground = CreateSolidBrush(0x4F616A);
    WindowSpec spec;
    spec.ClassName = "Frame";
    spec.Proc = FrameProc;
    spec.DefaultPlacement = true;
    spec.Visible = true;
    Window* main = CreateWindow(spec);
    SetWindowTimer(main, 100, 70);
    Message message;
    while (PeekNextMessage(message)) DispatchToWindow(message);  // the first paint
    PresentIfDirty();
    uint64_t before = AllocationCount();
    int64_t frames = 0;
    for (auto _ : state) {
        frame_clock += 70;
        while (PeekNextMessage(message)) DispatchToWindow(message);
        benchmark::DoNotOptimize(PresentIfDirty());
        ++frames;
    }
    state.counters["allocations"] = static_cast<double>(AllocationCount() - before);
    state.SetItemsProcessed(frames);
    ReleaseBrush(ground);
    ResetWindowSystem();
    SetTickSource(nullptr);
}
BENCHMARK(BM_TimerFrameToScreen);

}  // namespace
