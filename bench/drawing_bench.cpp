// Drawing speed: the work of one 70 ms animation frame at platform level
// (nine falling columns copied within the screen, their gaps filled, a tile
// letter and a panel line of text), and the allocations it makes (none).
#include <benchmark/benchmark.h>

#include "allocation_count.h"
#include "platform/draw/bitmap.h"
#include "platform/geometry/geometry.h"
#include "platform/draw/gfx_context.h"
#include "platform/draw/gfx_draw.h"
#include "platform/draw/gfx_objects.h"
#include "platform/text/text.h"
#include "platform/text/text_draw.h"

namespace {

using namespace platform;

void BM_AnimationFrame(benchmark::State& state) {
    Bitmap* screen = CreateColourBitmap(240, 320);
    DrawContext* dc = CreateContextOn(screen, {0, 0}, {0, 0, 240, 320});
    FontSpec tileSpec;
    tileSpec.Height = 22;
    tileSpec.Width = 9;
    tileSpec.Weight = 700;
    tileSpec.Quality = FontQuality::ClearType;
    Font* tile = CreateFont(tileSpec);
    FontSpec panelSpec;
    panelSpec.Height = 16;
    panelSpec.Width = 6;
    Font* panel = CreateFont(panelSpec);
    uint64_t before = AllocationCount();
    for (auto _ : state) {
        Brush* ground = CreateSolidBrush(0x4F616A);
        for (int column = 0; column < 9; ++column) {
            int x = column * 24 + 1;
            CopyBlock(dc, x, 24, 23, 168, dc, x, 18);
            FillRectangle(dc, {x, 0, x + 23, 24}, ground);
        }
        SelectFont(dc, tile);
        const Rect inner{3, 3, 22, 22};
        DrawText(dc, 8, 1, TextClipped | TextOpaque, &inner, u"W");
        SelectFont(dc, panel);
        Pen* frame = CreateSolidPen(0x9999FF);
        Pen* oldPen = SelectPen(dc, frame);
        DrawRectangle(dc, {0, 193, 149, 219});
        SelectPen(dc, oldPen);
        ReleasePen(frame);
        DrawText(dc, 5, 197, TextOpaque, nullptr, u"TRAPEZE (96)");
        ReleaseBrush(ground);
        benchmark::DoNotOptimize(ReadPixel(dc, 218, 2));
    }
    state.counters["allocations"] = static_cast<double>(AllocationCount() - before);
    ReleaseContext(dc);
    ReleaseBitmap(screen);
}
BENCHMARK(BM_AnimationFrame);

}  // namespace
