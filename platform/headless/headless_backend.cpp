// The headless backend: virtual clock, input queue and source, framebuffer,
// and the logs of sounds and started programs.
#include "platform/headless/headless_backend.h"

#include "platform/headless/help_viewer_log.h"

#include <cstring>
#include <deque>

#include "platform/system/clock.h"
#include "platform/help/help_viewer.h"
#include "platform/window/message.h"
#include "platform/sound/sound.h"
#include "platform/window/window.h"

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
    std::vector<Colour> Frame;
    int Width = DeviceScreenWidth;
    int Height = DeviceScreenHeight;
    int Presents = 0;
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

void Present(const PixelRows& screen, const Rect& dirty) {
    HeadlessState& s = State();
    if (screen.Width != s.Width || screen.Height != s.Height || s.Frame.empty()) {
        s.Width = screen.Width;
        s.Height = screen.Height;
        s.Frame.assign(static_cast<size_t>(s.Width) * s.Height, Colour{0});
        for (int y = 0; y < s.Height; ++y)
            std::memcpy(&s.Frame[static_cast<size_t>(y) * s.Width], screen.Pixels + y * screen.Stride,
                        sizeof(Colour) * s.Width);
    } else {
        Rect r = IntersectRects(dirty, Rect{0, 0, s.Width, s.Height});
        for (int y = r.Top; y < r.Bottom; ++y)
            std::memcpy(&s.Frame[static_cast<size_t>(y) * s.Width + r.Left],
                        screen.Pixels + y * screen.Stride + r.Left, sizeof(Colour) * (r.Right - r.Left));
    }
    ++s.Presents;
}

void LogSound(int resourceId, std::span<const uint8_t>, bool wait) {
    State().Sounds.push_back(SoundRecord{resourceId, State().Clock, wait});
}

}  // namespace

void InstallHeadless(uint32_t startTick) {
    ResetWindowSystem();
    State() = HeadlessState{};
    State().Clock = startTick;
    State().Frame.assign(static_cast<size_t>(DeviceScreenWidth) * DeviceScreenHeight, Colour{0});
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
    SetHelpViewerStarter(nullptr);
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

const std::vector<Colour>& Framebuffer() { return State().Frame; }
int FramebufferWidth() { return State().Width; }
int FramebufferHeight() { return State().Height; }

Colour FramebufferPixel(int x, int y) {
    HeadlessState& s = State();
    if (x < 0 || y < 0 || x >= s.Width || y >= s.Height) return InvalidColour;
    return s.Frame[static_cast<size_t>(y) * s.Width + x];
}

int PresentCount() { return State().Presents; }

const std::vector<SoundRecord>& SoundLog() { return State().Sounds; }

}  // namespace platform::headless
