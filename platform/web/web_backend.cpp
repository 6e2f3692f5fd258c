// The web backend's loop side: the clock, waiting for the page's events or a
// deadline, handing over input events and presenting.
//
// The program's loop blocks in Wait, which a page cannot do: the wait is an
// asynchronous call (emscripten's Asyncify), so the program yields to the
// browser and goes on where it stopped when an event or the deadline comes.
// Modal dialogs and message boxes wait the same way inside their nested loops.
// An event ends the wait at once; with no deadline nothing is scheduled.
//
// The clock is the page's monotonic clock, read when the loop wakes and held
// while the program handles what woke it, and a wake for a deadline reads the
// deadline itself: the desktop's timing, so the headless program replays it.
#include "platform/web/web_backend.h"

#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

#include <vector>

#include "platform/backend.h"
#include "platform/web/web_help.h"
#include "platform/web/web_sound.h"
#include "platform/message/message.h"

namespace platform::web {
namespace {

uint32_t start_tick = 0;
double start_time = 0;
uint32_t held_tick = 0;
std::vector<uint32_t> present_rows;  // the dirty rectangle with opaque alpha

// Everything below talks to TessaloomPage (web_page.js, put before the
// program's own script).
EM_JS(void, StartPage, (int stylusDown, int stylusUp, int keyDown, int keyUp, int textChar, int activate,
                        int deactivate, int help),
      {
          TessaloomPage.start({
              stylusDown : stylusDown,
              stylusUp : stylusUp,
              keyDown : keyDown,
              keyUp : keyUp,
              textChar : textChar,
              activate : activate,
              deactivate : deactivate,
              help : help
          });
      });

// The editing keys are pressed whole, as on the desktop; other keys type
// their text, and F1 asks for help.
EM_JS(void, AddPageKey, (const char* name, int code, int typed),
      { TessaloomPage.keys[UTF8ToString(name)] = [ code, typed ]; });

struct PageKey {
    const char* Name;  // KeyboardEvent.key
    uintptr_t Code;
    char16_t Typed;
};
constexpr PageKey PageKeys[] = {
    {"Backspace", KeyBackspace, 8}, {"Tab", KeyTab, 9},           {"Enter", KeyEnter, 13},
    {"Escape", KeyEscape, 27},      {"ArrowLeft", KeyArrowLeft, 0}, {"ArrowRight", KeyArrowRight, 0},
    {"ArrowUp", KeyArrowUp, 0},     {"ArrowDown", KeyArrowDown, 0}, {"Delete", KeyDelete, 0},
    {"Home", KeyHome, 0},           {"End", KeyEnd, 0},
};

EM_JS(int, PageHasEvents, (), { return TessaloomPage.events.length > 0 ? 1 : 0; });

// Resolves at the page's next event (1) or after `ms` milliseconds (0);
// never while `ms` is negative and no event comes.
EM_ASYNC_JS(int, WaitForPage, (int ms), { return await TessaloomPage.waitForEvent(ms); });

// One queued event as six numbers: kind, x, y, key code, character, Shift.
EM_JS(int, TakePageEvent, (int32_t* out), {
    const event = TessaloomPage.events.shift();
    if (!event) return 0;
    HEAP32.set(event, out >> 2);
    return 1;
});

EM_JS(void, PutOnCanvas, (const uint32_t* rgba, int x, int y, int width, int height),
      { TessaloomPage.present(rgba, x, y, width, height); });

EM_JS(double, PageClockParameter, (), {
    const value = new URLSearchParams(location.search).get("clock");
    return value !== null && /^[0-9]+$/.test(value) ? Number(value) : -1;
});

uint32_t MonotonicTicks() { return start_tick + static_cast<uint32_t>(emscripten_get_now() - start_time); }

uint32_t HeldTicks() { return held_tick; }

void AdvanceTo(uint32_t tick) {
    if (TickDifference(tick, held_tick) > 0) held_tick = tick;
}

bool DeadlineCame(bool hasDeadline, uint32_t deadline) {
    if (!hasDeadline || TickDifference(deadline, MonotonicTicks()) > 0) return false;
    AdvanceTo(deadline);
    return true;
}

WaitResult Wait(bool hasDeadline, uint32_t deadline) {
    for (;;) {
        if (PageHasEvents()) {
            AdvanceTo(MonotonicTicks());
            return WaitResult::Input;
        }
        if (DeadlineCame(hasDeadline, deadline)) return WaitResult::Timeout;
        WaitForPage(hasDeadline ? TickDifference(deadline, MonotonicTicks()) : -1);
        // A timer that fell due while the event came goes first, as it would
        // in the headless loop.
        if (DeadlineCame(hasDeadline, deadline)) return WaitResult::Timeout;
    }
}

bool TakeInput(InputEvent& out) {
    int32_t fields[6];
    if (!TakePageEvent(fields)) return false;
    out = InputEvent{};
    out.Kind = static_cast<InputKind>(fields[0]);
    out.X = fields[1];
    out.Y = fields[2];
    out.Key = static_cast<uint32_t>(fields[3]);
    out.Char = static_cast<char16_t>(fields[4]);
    out.Shift = fields[5] != 0;
    return true;
}

// The canvas takes red, green, blue, alpha bytes: a Colour word's bytes are
// red, green, blue and a zero, which becomes opaque. Each changed rectangle
// is put on its own; the buffer is sized once for the whole screen.
void PutRectangle(const PixelRows& screen, const Rect& part) {
    const int left = part.Left < 0 ? 0 : part.Left;
    const int top = part.Top < 0 ? 0 : part.Top;
    const int right = part.Right > screen.Width ? screen.Width : part.Right;
    const int bottom = part.Bottom > screen.Height ? screen.Height : part.Bottom;
    if (right <= left || bottom <= top) return;
    present_rows.resize(static_cast<size_t>(screen.Width) * static_cast<size_t>(screen.Height));
    uint32_t* out = present_rows.data();
    for (int y = top; y < bottom; ++y) {
        const Colour* row = screen.Pixels + static_cast<ptrdiff_t>(y) * screen.Stride;
        for (int x = left; x < right; ++x) *out++ = row[x] | 0xFF000000u;
    }
    PutOnCanvas(present_rows.data(), left, top, right - left, bottom - top);
}

void Present(const PixelRows& screen, const DirtyRects& dirty) {
    if (!screen.Pixels) return;
    for (int i = 0; i < dirty.Count; ++i) PutRectangle(screen, dirty.Parts[i]);
}

}  // namespace
}  // namespace platform::web

namespace platform {

uint32_t PageStartClock() {
    const double asked = web::PageClockParameter();
    if (asked >= 0) return static_cast<uint32_t>(static_cast<uint64_t>(asked));
    return static_cast<uint32_t>(static_cast<uint64_t>(emscripten_get_now() + EM_ASM_DOUBLE({ return performance.timeOrigin; })));
}

void InstallWebBackend(uint32_t startTick) {
    using namespace platform::web;
    start_tick = startTick;
    start_time = emscripten_get_now();
    held_tick = startTick;
    StartPage(int(InputKind::StylusDown), int(InputKind::StylusUp), int(InputKind::KeyDown), int(InputKind::KeyUp),
              int(InputKind::TextChar), int(InputKind::ProgramActivate), int(InputKind::ProgramDeactivate),
              int(InputKind::Help));
    for (const PageKey& key : PageKeys) AddPageKey(key.Name, static_cast<int>(key.Code), key.Typed);
    Backend table;
    table.Ticks = HeldTicks;
    table.Wait = Wait;
    table.TakeInput = TakeInput;
    table.Present = Present;
    InstallBackend(&table);
    InstallWebSound();
    InstallWebHelpViewer();
}

}  // namespace platform
