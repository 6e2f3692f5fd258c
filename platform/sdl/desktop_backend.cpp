// The SDL backend's loop side: the clock, waiting for input or a deadline,
// handing over input events, presenting, and answering a second start.
//
// The clock is the monotonic clock, read when the loop wakes and held while
// the program handles what woke it. A wake for a deadline sets it to the
// deadline itself, so a timer message reads the tick it fell due at, however
// late the loop came to it; an input event reads the moment it was taken.
// Events are taken one SDL event a wait, so whatever falls due between two
// of them (a timer, a paint) is handled between them, however many piled up
// while the program was busy. That is the headless backend's timing (one
// script line a wait), which makes a recorded session replay there exactly.
#include "platform/sdl/desktop_backend.h"

#include <SDL.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <deque>
#include <thread>

#include "platform/backend.h"
#include "platform/sdl/audio_output.h"
#include "platform/sdl/input_translation.h"
#include "platform/sdl/screen_window.h"
#include "platform/store/single_instance.h"
#include "platform/window/window.h"

namespace platform::sdl {
namespace {

uint32_t held_tick = 0;
InputState input_state;
std::deque<InputEvent> pending;
bool installed = false;

// A thread that sleeps on the single-instance socket and wakes the loop
// with an SDL event when a second start knocks; SDL cannot wait on a file
// descriptor itself.
uint32_t knock_event = 0;
std::thread watcher;
int watcher_stop[2] = {-1, -1};
SDL_sem* knock_taken = nullptr;

uint32_t MonotonicTicks() {
    using namespace std::chrono;
    return static_cast<uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

uint32_t HeldTicks() { return held_tick; }

void AdvanceTo(uint32_t tick) {
    if (TickDifference(tick, held_tick) > 0) held_tick = tick;
}

void WatchInstanceSocket(int socket) {
    for (;;) {
        pollfd watched[2] = {{socket, POLLIN, 0}, {watcher_stop[0], POLLIN, 0}};
        if (poll(watched, 2, -1) < 0) {
            if (errno == EINTR) continue;
            return;
        }
        // Told to stop, or the socket closed under us (the program stopped
        // being the instance): nothing more to watch.
        if (watched[1].revents != 0 || (watched[0].revents & (POLLNVAL | POLLERR | POLLHUP)) != 0) return;
        SDL_Event knock{};
        knock.type = knock_event;
        SDL_PushEvent(&knock);
        SDL_SemWait(knock_taken);  // until the loop has accepted what is pending
    }
}

void StartWatcherOnce() {
    if (watcher.joinable() || InstanceSocket() < 0 || knock_event == 0) return;
    if (pipe(watcher_stop) != 0) return;
    watcher = std::thread(WatchInstanceSocket, InstanceSocket());
}

void StopWatcher() {
    if (watcher.joinable()) {
        (void)!write(watcher_stop[1], "x", 1);
        SDL_SemPost(knock_taken);
        watcher.join();
    }
    for (int& fd : watcher_stop) {
        if (fd >= 0) close(fd);
        fd = -1;
    }
}

void Queue(const InputEvent& event) { pending.push_back(event); }

void TakeSdlEvent(const SDL_Event& event) {
    if (knock_event != 0 && event.type == knock_event) {
        if (PollInstanceRequests()) {
            RaiseScreenWindow();
            // The window system brings the program to the front now, in
            // its own loop; the focus event that follows the raise is then
            // no change.
            if (!input_state.ProgramActive) {
                input_state.ProgramActive = true;
                InputEvent activate;
                activate.Kind = InputKind::ProgramActivate;
                Queue(activate);
            }
        }
        SDL_SemPost(knock_taken);
        return;
    }
    // F11 is the window's own business: full screen on and off.
    if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F11) {
        if (event.key.repeat == 0) ToggleFullScreen();
        return;
    }
    TranslatedInput input = TranslateSdlEvent(event, WindowViewport(), input_state);
    if (input.Redraw) ShowLastFrame();
    for (int i = 0; i < input.Count; ++i) Queue(input.Events[i]);
}

WaitResult Wait(bool hasDeadline, uint32_t deadline) {
    StartWatcherOnce();
    for (;;) {
        if (!pending.empty()) return WaitResult::Input;
        // One reading of the clock decides both: a timer due by now goes
        // first, and an event is taken at this very tick only when none is.
        // Read twice, a deadline passing between the readings would let an
        // event overtake the timer, which the headless loop never does.
        const uint32_t now = MonotonicTicks();
        if (hasDeadline && TickDifference(deadline, now) <= 0) {
            AdvanceTo(deadline);
            return WaitResult::Timeout;
        }
        SDL_Event event;
        if (SDL_PollEvent(&event)) {
            AdvanceTo(now);
            TakeSdlEvent(event);  // what it hands over waits for the program
            continue;
        }
        // The sleep only: what it decides, the next reading decides. Never
        // negative, which SDL would take for no timeout at all.
        const int timeout = hasDeadline ? std::max(TickDifference(deadline, MonotonicTicks()), 0) : -1;
        NoteLoopWaiting(hasDeadline);  // the sound device stays open while play goes on
        if (SDL_WaitEventTimeout(nullptr, timeout) == 0 && !hasDeadline) {
            return WaitResult::NoMoreInput;  // the display is gone
        }
    }
}

// Hands over the events of the one SDL event the last wait took. It never
// looks at SDL itself: only a wait takes new events, after it has let every
// timer due before them go first; a click taken here at the held tick could
// overtake a timer that fell due at that very tick, which the headless
// replay would not do.
bool TakeInput(InputEvent& out) {
    if (pending.empty()) return false;
    out = pending.front();
    pending.pop_front();
    return true;
}

void Present(const PixelRows& screen, const DirtyRects& dirty) {
    if (!screen.Pixels || screen.Width != DeviceWidth || screen.Height != DeviceHeight) return;
    PresentScreen(screen.Pixels, screen.Stride, dirty);
}

}  // namespace
}  // namespace platform::sdl

namespace platform {

bool InstallDesktopBackend(const char* title) {
    using namespace platform::sdl;
    if (installed) return true;
    if (!OpenScreenWindow(title)) return false;
    knock_event = SDL_RegisterEvents(1);
    if (knock_event == static_cast<uint32_t>(-1)) knock_event = 0;
    knock_taken = SDL_CreateSemaphore(0);
    SDL_StartTextInput();
    held_tick = MonotonicTicks();
    input_state = InputState{};
    input_state.TakesDragAt = [](int x, int y) { return platform::WindowTakesDragsAt({x, y}); };
    pending.clear();
    Backend table;
    table.Ticks = HeldTicks;
    table.Wait = Wait;
    table.TakeInput = TakeInput;
    table.Present = Present;
    InstallBackend(&table);
    OpenAudioOutput();  // the device opens at the first sound; without one the game runs silent
    installed = true;
    return true;
}

void UninstallDesktopBackend() {
    using namespace platform::sdl;
    if (!installed) return;
    InstallBackend(nullptr);
    CloseAudioOutput();
    StopWatcher();
    if (knock_taken) SDL_DestroySemaphore(knock_taken);
    knock_taken = nullptr;
    knock_event = 0;
    pending.clear();
    CloseScreenWindow();
    installed = false;
}

}  // namespace platform
