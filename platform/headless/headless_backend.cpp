// The headless backend: virtual clock, input queue and source, framebuffer,
// and the logs of sounds and started programs.
#include "platform/headless/headless_backend.h"

#include "platform/headless/help_viewer_log.h"

#include <cstddef>
#include <deque>

#include "platform/system/clock.h"
#include "platform/help/help_viewer.h"
#include "platform/message/message.h"
#include "platform/sound/sound.h"
#include "platform/window/window.h"
#include "platform/window/window_paint.h"

namespace platform::headless {
namespace {

struct HeadlessState {
    uint32_t Clock = 0;
    bool Advancing = false;  // the clock is on its way to Target
    uint32_t Target = 0;
    bool Pumping = false;    // AdvanceClock runs the loop
    int InSource = 0;
    std::deque<InputEvent> Input;
    InputSource Source;
    int Presents = 0;
    DirtyRects LastPresented;
    std::vector<SoundRecord> Sounds;
};

HeadlessState& State() {
    static HeadlessState state;
    return state;
}

uint32_t VirtualTicks() { return State().Clock; }

WaitResult Wait(bool hasDeadline, uint32_t deadline) {
    HeadlessState& s = State();
    for (;;) {
        if (!s.Input.empty()) return WaitResult::Input;
        if (hasDeadline && TickDifference(deadline, s.Clock) <= 0) return WaitResult::Timeout;
        if (s.Advancing) {
            // Step to the next due moment on the way, or to the target.
            if (hasDeadline && TickDifference(deadline, s.Target) <= 0) {
                s.Clock = deadline;
                if (deadline == s.Target) s.Advancing = false;
                return WaitResult::Timeout;
            }
            s.Clock = s.Target;
            s.Advancing = false;
            continue;
        }
        if (!s.Source) return WaitResult::NoMoreInput;
        ++s.InSource;
        InputSource source = s.Source;  // the source may replace itself
        bool more = source();
        --s.InSource;
        // Whatever the source did (input, an invalidation, a clock step),
        // the loop looks again before the source is asked for more.
        return more ? WaitResult::Input : WaitResult::NoMoreInput;
    }
}

bool TakeInput(InputEvent& out) {
    HeadlessState& s = State();
    if (s.Input.empty()) return false;
    out = s.Input.front();
    s.Input.pop_front();
    return true;
}

// The framebuffer is the window system's screen bitmap itself, composed
// just before each present: presenting notes what changed and copies nothing.
void Present(const PixelRows&, const DirtyRects& dirty) {
    HeadlessState& s = State();
    s.LastPresented = dirty;
    ++s.Presents;
}

PixelRows Shown() { return ColourPixels(ScreenBitmap()); }

void LogSound(int resourceId, std::span<const uint8_t>, bool wait) {
    State().Sounds.push_back(SoundRecord{resourceId, State().Clock, wait});
}

}  // namespace

void InstallHeadless(uint32_t startTick) {
    ResetWindowSystem();
    State() = HeadlessState{};
    State().Clock = startTick;
    Backend backend;
    backend.Ticks = VirtualTicks;
    backend.Wait = Wait;
    backend.TakeInput = TakeInput;
    backend.Present = Present;
    InstallBackend(&backend);
    SetSoundSink(LogSound);
    InstallHelpViewerLog();
    ClearHelpViewerStarts();
}

void UninstallHeadless() {
    ResetWindowSystem();
    SetSoundSink(nullptr);
    SetHelpViewerListener(nullptr);
    InstallBackend(nullptr);
    State() = HeadlessState{};
}

uint32_t Now() { return State().Clock; }

void AdvanceClock(uint32_t ms) {
    HeadlessState& s = State();
    s.Target = (s.Advancing ? s.Target : s.Clock) + ms;
    s.Advancing = true;
    if (s.InSource > 0 || s.Pumping) return;  // the waiting loop steps towards it
    s.Pumping = true;
    Message message;
    for (;;) {
        GetResult got = GetNextMessage(message);
        if (got == GetResult::Quit) {
            PostQuit(static_cast<int>(message.WParam));  // for the program's own loop
            break;
        }
        if (got == GetResult::NoMoreInput) break;
        TranslateKeys(message);
        DispatchToWindow(message);
    }
    s.Pumping = false;
    if (s.Advancing) {  // a quit cut the steps short; time passes all the same
        s.Clock = s.Target;
        s.Advancing = false;
    }
}

void PushInput(const InputEvent& event) { State().Input.push_back(event); }

void PushTap(int x, int y) {
    InputEvent down;
    down.Kind = InputKind::StylusDown;
    down.X = x;
    down.Y = y;
    InputEvent up = down;
    up.Kind = InputKind::StylusUp;
    PushInput(down);
    PushInput(up);
}

size_t PendingInput() { return State().Input.size(); }

void SetInputSource(InputSource source) { State().Source = std::move(source); }

PixelRows Framebuffer() { return Shown(); }
int FramebufferWidth() { return Shown().Width; }
int FramebufferHeight() { return Shown().Height; }

Colour FramebufferPixel(int x, int y) {
    PixelRows shown = Shown();
    if (!shown.Pixels || x < 0 || y < 0 || x >= shown.Width || y >= shown.Height) return InvalidColour;
    return shown.Pixels[static_cast<ptrdiff_t>(y) * shown.Stride + x];
}

int PresentCount() { return State().Presents; }

const DirtyRects& LastPresentedArea() { return State().LastPresented; }

const std::vector<SoundRecord>& SoundLog() { return State().Sounds; }

}  // namespace platform::headless
