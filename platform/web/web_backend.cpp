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
// deadline itself; page events are taken one a wait, so what falls due
// between two of them is handled between them: the desktop's timing, so the
// headless program replays it.
#include "platform/web/web_backend.h"

#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

#include <algorithm>
#include <deque>
#include <vector>

#include "platform/backend.h"
#include "platform/web/web_sound.h"
#include "platform/message/message.h"
#include "platform/window/window.h"

namespace platform::web {
namespace {

uint32_t start_tick = 0;
double start_time = 0;
uint32_t held_tick = 0;
std::deque<InputEvent> pending;  // the inputs of the page event the last wait took
std::vector<uint32_t> present_rows;  // the dirty rectangle with opaque alpha
void (*idle_work)() = nullptr;       // RunWhenFirstIdle's, until it has run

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
    {"Home", KeyHome, 0},           {"End", KeyEnd, 0},             {"F10", KeyF10, 0},
    {"PageUp", KeyPageUp, 0},       {"PageDown", KeyPageDown, 0},
    {"ContextMenu", KeyF10, 0},  // the Menu key, as on the desktop
    {"Alt", KeyAlt, 0},          // pressed and released alone
};

// Resolves at the page's next event (1) or after `ms` milliseconds (0);
// never while `ms` is negative and no event comes.
EM_ASYNC_JS(int, WaitForPage, (int ms), { return await TessaloomPage.waitForEvent(ms); });

// The inputs of the first queued page event, six numbers each (kind, x, y,
// key code, character, modifiers: 1 Shift, 2 Alt, 4 Ctrl), at most `room` of them; answers their count,
// 0 when no event is queued.
EM_JS(int, TakePageEvent, (int32_t* out, int room), {
    const inputs = TessaloomPage.events.shift();
    if (!inputs) return 0;
    const count = Math.min(inputs.length, room);
    for (let i = 0; i < count; ++i) HEAP32.set(inputs[i], (out >> 2) + 6 * i);
    return count;
});

EM_JS(void, StartPageWheel, (int wheel), { TessaloomPage.startWheel(wheel); });
EM_JS(void, StartPageDrags, (int move, int up), { TessaloomPage.startDrags(move, up); });

EM_JS(void, PutOnCanvas, (const uint32_t* rgba, int x, int y, int width, int height),
      { TessaloomPage.present(rgba, x, y, width, height); });

EM_JS(void, EndPage, (), { TessaloomPage.ended(); });

EM_JS(double, PageClockParameter, (), {
    const value = new URLSearchParams(location.search).get("clock");
    return value !== null && /^[0-9]+$/.test(value) ? Number(value) : -1;
});

uint32_t MonotonicTicks() { return start_tick + static_cast<uint32_t>(emscripten_get_now() - start_time); }

uint32_t HeldTicks() { return held_tick; }

void AdvanceTo(uint32_t tick) {
    if (TickDifference(tick, held_tick) > 0) held_tick = tick;
}

bool dragging = false;  // a press on a window that takes drags is held

// A press comes as a whole tap (down and lift at once, as on the desktop),
// and the moves and lift of the held button come after it on their own.
// On a window that takes drags the tap's lift is dropped and the held
// button's kept; elsewhere those are dropped. False: the event is dropped.
bool KeepPress(const int32_t* fields, int count) {
    const auto kind = [&](int i) { return static_cast<InputKind>(fields[6 * i]); };
    if (count == 2 && kind(0) == InputKind::StylusDown && kind(1) == InputKind::StylusUp) {
        dragging = WindowTakesDragsAt({fields[1], fields[2]});
        return true;
    }
    if (count == 1 && (kind(0) == InputKind::StylusMove || kind(0) == InputKind::StylusUp)) {
        if (!dragging) return false;
        if (kind(0) == InputKind::StylusUp) dragging = false;
    }
    return true;
}

// Takes the inputs of one page event into `pending`; false when none is queued.
bool TakeOnePageEvent() {
    constexpr int Room = 32;  // a typed text is the longest: one input a code unit
    int32_t fields[6 * Room];
    const int count = TakePageEvent(fields, Room);
    if (count > 0 && !KeepPress(fields, count)) return true;
    const int kept = dragging && count == 2 && static_cast<InputKind>(fields[0]) == InputKind::StylusDown ? 1 : count;
    for (int i = 0; i < kept; ++i) {
        const int32_t* f = fields + 6 * i;
        InputEvent event;
        event.Kind = static_cast<InputKind>(f[0]);
        event.X = f[1];
        event.Y = f[2];
        event.Key = static_cast<uint32_t>(f[3]);
        event.Char = static_cast<char16_t>(f[4]);
        if (event.Kind == InputKind::Wheel) event.Notches = f[2];
        event.Shift = (f[5] & 1) != 0;
        event.Alt = (f[5] & 2) != 0;
        event.Ctrl = (f[5] & 4) != 0;
        pending.push_back(event);
    }
    return count > 0;
}

WaitResult Wait(bool hasDeadline, uint32_t deadline) {
    for (;;) {
        if (!pending.empty()) return WaitResult::Input;
        // One reading of the clock decides both: a timer due by now goes
        // first, and a page event is taken at this very tick only when none
        // is, one page event a wait, as the headless loop takes one script
        // line.
        const uint32_t now = MonotonicTicks();
        if (hasDeadline && TickDifference(deadline, now) <= 0) {
            AdvanceTo(deadline);
            return WaitResult::Timeout;
        }
        if (TakeOnePageEvent()) {
            AdvanceTo(now);
            continue;
        }
        if (idle_work != nullptr) {
            void (*work)() = idle_work;
            idle_work = nullptr;
            work();
            continue;  // the work took time: a deadline may have come
        }
        WaitForPage(hasDeadline ? std::max(TickDifference(deadline, MonotonicTicks()), 0) : -1);
    }
}

// Hands over the inputs of the one page event the last wait took.
bool TakeInput(InputEvent& out) {
    if (pending.empty()) return false;
    out = pending.front();
    pending.pop_front();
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

double PageClockStart() { return web::start_time; }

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
    pending.clear();
    StartPage(int(InputKind::StylusDown), int(InputKind::StylusUp), int(InputKind::KeyDown), int(InputKind::KeyUp),
              int(InputKind::TextChar), int(InputKind::ProgramActivate), int(InputKind::ProgramDeactivate),
              int(InputKind::Help));
    for (const PageKey& key : PageKeys) AddPageKey(key.Name, static_cast<int>(key.Code), key.Typed);
    StartPageWheel(int(InputKind::Wheel));
    StartPageDrags(int(InputKind::StylusMove), int(InputKind::StylusUp));
    Backend table;
    table.Ticks = HeldTicks;
    table.Wait = Wait;
    table.TakeInput = TakeInput;
    table.Present = Present;
    InstallBackend(&table);
    InstallWebSound();
}

void RunWhenFirstIdle(void (*work)()) { web::idle_work = work; }

void ShowProgramEnded() { web::EndPage(); }

}  // namespace platform
