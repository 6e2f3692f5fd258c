// The SDL backend on SDL's dummy video driver: the held clock, waking for a
// deadline or an event, one SDL event a wait, whole-factor presentation, and
// a second start waking the loop through the single-instance socket.
#include <gtest/gtest.h>

#include <SDL.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/system/clock.h"
#include "platform/sdl/audio_output.h"
#include "platform/sdl/desktop_backend.h"
#include "platform/sdl/screen_window.h"
#include "platform/sound/sound.h"
#include "platform/store/single_instance.h"
#include "platform/message/message.h"
#include "platform/message/timer.h"
#include "platform/window/window.h"

namespace {

class SdlBackend : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(platform::InstallDesktopBackend("Tessaloom test"));
    }
    void TearDown() override { platform::UninstallDesktopBackend(); }

    static platform::WaitResult Wait(uint32_t ms) {
        return platform::CurrentBackend().Wait(true, platform::TickCount() + ms);
    }
    static std::vector<platform::InputEvent> TakeAll() {
        std::vector<platform::InputEvent> events;
        platform::InputEvent event;
        while (platform::CurrentBackend().TakeInput(event)) events.push_back(event);
        return events;
    }
};

TEST_F(SdlBackend, ADeadlineIsReadAtItsOwnTickHoweverLateTheLoopComes) {
    uint32_t start = platform::TickCount();
    SDL_Delay(30);
    EXPECT_EQ(platform::TickCount(), start) << "the clock is held while the program works";
    uint32_t deadline = start + 10;  // already past
    EXPECT_EQ(platform::CurrentBackend().Wait(true, deadline), platform::WaitResult::Timeout);
    EXPECT_EQ(platform::TickCount(), deadline);
    EXPECT_EQ(Wait(40), platform::WaitResult::Timeout);
    EXPECT_EQ(platform::TickCount(), deadline + 40);
}

TEST_F(SdlBackend, AClickWakesTheWaitAsATapBeforeTheDeadline) {
    platform::sdl::Viewport view = platform::sdl::WindowViewport();
    SDL_Event click{};
    click.type = SDL_MOUSEBUTTONDOWN;
    click.button.button = SDL_BUTTON_LEFT;
    click.button.x = view.Left + view.Scale * 120;
    click.button.y = view.Top + view.Scale * 300 + view.Scale - 1;
    ASSERT_EQ(SDL_PushEvent(&click), 1);
    uint32_t start = platform::TickCount();
    ASSERT_EQ(Wait(5000), platform::WaitResult::Input);
    EXPECT_LT(platform::TickDifference(platform::TickCount(), start), 5000);
    std::vector<platform::InputEvent> events = TakeAll();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].Kind, platform::InputKind::StylusDown);
    EXPECT_EQ(events[0].X, 120);
    EXPECT_EQ(events[0].Y, 300);
    EXPECT_EQ(events[1].Kind, platform::InputKind::StylusUp);
}

// What the probe window was handed, in order: 'd' and 'u' for the stylus, 't'
// for its timer.
std::string probe_log;
constexpr uintptr_t ProbeTimer = 1, SafetyTimer = 2;

intptr_t ProbeProc(platform::Window* window, uint32_t message, uintptr_t wparam, intptr_t lparam) {
    switch (message) {
        case platform::MsgLButtonDown:
            // The first tap wants its timer at once, at the tick of the tap.
            if (probe_log.empty()) platform::SetWindowTimer(window, ProbeTimer, 0);
            probe_log += 'd';
            return 0;
        case platform::MsgLButtonUp: probe_log += 'u'; return 0;
        case platform::MsgTimer:
            platform::KillWindowTimer(window, wparam);
            probe_log += wparam == ProbeTimer ? 't' : '!';
            return 0;
        default: return platform::DefaultWindowProc(window, message, wparam, lparam);
    }
}

// Under load clicks pile up while the program is busy. The headless replay
// takes one recorded line a wait, after everything due: so must the desktop,
// or a tap piled up behind another overtakes the timer the first one set.
TEST_F(SdlBackend, WhatFallsDueAfterATapGoesBeforeTheTapsThatPiledUpBehindIt) {
    platform::ResetWindowSystem();
    ASSERT_TRUE(platform::RegisterWindowClass({"Probe", ProbeProc}));
    platform::WindowSpec spec;
    spec.ClassName = "Probe";
    spec.Bounds = {0, 0, 240, 320};
    spec.Visible = true;
    platform::Window* window = platform::CreateWindow(spec);
    ASSERT_NE(window, nullptr);
    platform::SetWindowTimer(window, SafetyTimer, 5000);  // ends the loop should a click go missing
    platform::sdl::Viewport view = platform::sdl::WindowViewport();
    for (int x : {40, 200}) {
        SDL_Event click{};
        click.type = SDL_MOUSEBUTTONDOWN;
        click.button.button = SDL_BUTTON_LEFT;
        click.button.x = view.Left + view.Scale * x;
        click.button.y = view.Top + view.Scale * 100;
        ASSERT_EQ(SDL_PushEvent(&click), 1);
    }
    probe_log.clear();
    platform::Message message;
    while (probe_log.size() < 5 && probe_log.find('!') == std::string::npos &&
           platform::GetNextMessage(message) == platform::GetResult::Message) {
        platform::DispatchToWindow(message);
    }
    EXPECT_EQ(probe_log, "dutdu");
    platform::ResetWindowSystem();
}

platform::DirtyRects Parts(std::initializer_list<platform::Rect> rects) {
    platform::DirtyRects parts;
    for (const platform::Rect& r : rects) parts.Add(r);
    return parts;
}

// The window's pixel at (x, y) as 0x00BBGGRR, read from its surface.
uint32_t WindowPixel(int x, int y) {
    SDL_Surface* surface = SDL_GetWindowSurface(platform::sdl::ScreenWindowHandle());
    EXPECT_NE(surface, nullptr);
    if (surface == nullptr) return 0;
    const auto* row = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch;
    uint32_t value = 0;
    std::memcpy(&value, row + x * surface->format->BytesPerPixel, surface->format->BytesPerPixel);
    Uint8 r, g, b;
    SDL_GetRGB(value, surface->format, &r, &g, &b);
    return static_cast<uint32_t>(r) | static_cast<uint32_t>(g) << 8 | static_cast<uint32_t>(b) << 16;
}

TEST_F(SdlBackend, TheScreenIsShownScaledByAWholeFactorWithCrispPixels) {
    std::vector<uint32_t> screen(240 * 320, 0x000000FFu);  // red, 0x00BBGGRR
    screen[0] = 0x00FF0000u;                                 // blue top-left pixel
    screen[1] = 0x0000FF00u;                                 // green next to it
    platform::PixelRows rows{screen.data(), 240, 320, 240};
    platform::DirtyRects whole;
    whole.Add(platform::Rect{0, 0, 240, 320});
    platform::CurrentBackend().Present(rows, whole);

    platform::sdl::Viewport view = platform::sdl::WindowViewport();
    ASSERT_GE(view.Scale, 2) << "the window opens at least twice the screen";
    int s = view.Scale;
    EXPECT_EQ(WindowPixel(view.Left, view.Top), 0x00FF0000u);
    EXPECT_EQ(WindowPixel(view.Left + s - 1, view.Top + s - 1), 0x00FF0000u);
    EXPECT_EQ(WindowPixel(view.Left + s, view.Top), 0x0000FF00u);
    EXPECT_EQ(WindowPixel(view.Left + 2 * s, view.Top), 0x000000FFu);
    EXPECT_EQ(WindowPixel(view.Left + 240 * s - 1, view.Top + 320 * s - 1), 0x000000FFu);
    if (view.Left > 0) {
        EXPECT_EQ(WindowPixel(view.Left - 1, view.Top), 0x00202020u) << "the bars";
    }
}

TEST_F(SdlBackend, APresentDrawsOnlyItsChangedRectangles) {
    std::vector<uint32_t> screen(240 * 320, 0x000000FFu);
    platform::PixelRows rows{screen.data(), 240, 320, 240};
    platform::CurrentBackend().Present(rows, Parts({{0, 0, 240, 320}}));
    // Two pixels change; only one lies in the rectangle handed over.
    screen[100 * 240 + 50] = 0x00FF0000u;
    screen[200 * 240 + 60] = 0x00FF0000u;
    screen[301 * 240 + 1] = 0x00FF0000u;  // in a second part
    platform::CurrentBackend().Present(rows, Parts({{50, 100, 51, 101}, {0, 300, 2, 302}}));
    platform::sdl::Viewport view = platform::sdl::WindowViewport();
    int s = view.Scale;
    EXPECT_EQ(WindowPixel(view.Left + 50 * s, view.Top + 100 * s), 0x00FF0000u);
    EXPECT_EQ(WindowPixel(view.Left + 51 * s - 1, view.Top + 101 * s - 1), 0x00FF0000u);
    EXPECT_EQ(WindowPixel(view.Left + 51 * s, view.Top + 100 * s), 0x000000FFu);
    EXPECT_EQ(WindowPixel(view.Left + 60 * s, view.Top + 200 * s), 0x000000FFu) << "outside the rectangles";
    EXPECT_EQ(WindowPixel(view.Left + 1 * s, view.Top + 301 * s), 0x00FF0000u);
    // Shown again whole (a resize, an uncovered window): what was presented.
    platform::sdl::ShowLastFrame();
    EXPECT_EQ(WindowPixel(view.Left + 50 * s, view.Top + 100 * s), 0x00FF0000u);
    EXPECT_EQ(WindowPixel(view.Left + 60 * s, view.Top + 200 * s), 0x000000FFu);
}

TEST_F(SdlBackend, F11TogglesFullScreenAndIsNoInputForTheProgram) {
    SDL_Window* window = platform::sdl::ScreenWindowHandle();
    auto pressF11 = [] {
        SDL_Event key{};
        key.type = SDL_KEYDOWN;
        key.key.keysym.sym = SDLK_F11;
        key.key.keysym.scancode = SDL_SCANCODE_F11;
        SDL_PushEvent(&key);
    };
    ASSERT_EQ(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP, 0u);
    pressF11();
    Wait(50);
    EXPECT_TRUE(TakeAll().empty());
    EXPECT_EQ(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP,
              static_cast<Uint32>(SDL_WINDOW_FULLSCREEN_DESKTOP));
    pressF11();
    Wait(50);
    EXPECT_EQ(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP, 0u);
}

// A wait for input alone, as the loop makes when idle or paused, ended by a
// click pushed from an SDL timer after `ms`.
void RestFor(uint32_t ms) {
    SDL_TimerID timer = SDL_AddTimer(
        ms,
        [](Uint32, void*) -> Uint32 {
            platform::sdl::Viewport view = platform::sdl::WindowViewport();
            SDL_Event click{};
            click.type = SDL_MOUSEBUTTONDOWN;
            click.button.button = SDL_BUTTON_LEFT;
            click.button.x = view.Left + view.Scale * 120;
            click.button.y = view.Top + view.Scale * 300;
            SDL_PushEvent(&click);
            return 0;
        },
        nullptr);
    ASSERT_NE(timer, 0);
    EXPECT_EQ(platform::CurrentBackend().Wait(false, 0), platform::WaitResult::Input);
    platform::InputEvent event;
    while (platform::CurrentBackend().TakeInput(event)) {
    }
}

TEST_F(SdlBackend, TheAudioDeviceIsOpenWhilePlayGoesOnAndClosedWhenTheLoopRests) {
    using platform::sdl::AudioDeviceOpen;
    platform::sdl::SetRestBeforeClosingAudio(std::chrono::milliseconds(200));
    // No sound yet: the loop's deadlines open nothing, so a game with sound
    // off never holds a device.
    for (int i = 0; i < 10; ++i) Wait(20);
    EXPECT_FALSE(AudioDeviceOpen());
    ASSERT_TRUE(platform::PlaySoundResource(190, false));
    // The sound thread opens the device; the loop goes on meanwhile.
    for (int i = 0; i < 100 && !AudioDeviceOpen(); ++i) Wait(20);
    ASSERT_TRUE(AudioDeviceOpen()) << "the first sound opens the device";
    // Long after the sound (0.5 s) it stays open while the loop waits for
    // deadlines: play goes on.
    for (int i = 0; i < 40; ++i) Wait(25);
    EXPECT_TRUE(AudioDeviceOpen());
    // The loop rests: the device closes.
    RestFor(700);
    EXPECT_FALSE(AudioDeviceOpen());
    // Play goes on again: the device opens ahead of the next sound.
    for (int i = 0; i < 100 && !AudioDeviceOpen(); ++i) Wait(20);
    EXPECT_TRUE(AudioDeviceOpen());
    // A waiting sound returns once it has played: sound 191 lasts 2208
    // samples at 11025 a second.
    const uint64_t before = SDL_GetTicks64();
    ASSERT_TRUE(platform::PlaySoundResource(191, true));
    EXPECT_GE(SDL_GetTicks64() - before, 2208u * 1000 / 11025);
    platform::sdl::SetRestBeforeClosingAudio(std::chrono::seconds(5));
}

TEST_F(SdlBackend, ASecondStartWakesTheLoopAndBringsTheProgramBack) {
    char runtime[] = "/tmp/tessaloom-rt-XXXXXX";
    ASSERT_NE(mkdtemp(runtime), nullptr);
    setenv("XDG_RUNTIME_DIR", runtime, 1);
    std::string store = std::string(runtime) + "/store";
    // The second start is forked before this process claims the store, so
    // it inherits no claim of ours.
    int go[2];
    ASSERT_EQ(pipe(go), 0);
    pid_t second = fork();
    if (second == 0) {
        close(go[1]);
        char byte = 0;
        if (read(go[0], &byte, 1) != 1) _exit(2);
        SDL_Delay(50);  // let the first sleep in its wait
        _exit(platform::SignalRunningInstance(store) ? 0 : 1);
    }
    close(go[0]);
    ASSERT_FALSE(platform::SignalRunningInstance(store));
    ASSERT_TRUE(platform::ListenAsInstance(store));

    SDL_Event lost{};
    lost.type = SDL_WINDOWEVENT;
    lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&lost);
    ASSERT_EQ(Wait(5000), platform::WaitResult::Input);
    std::vector<platform::InputEvent> events = TakeAll();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].Kind, platform::InputKind::ProgramDeactivate);

    ASSERT_EQ(write(go[1], "g", 1), 1);
    close(go[1]);
    uint32_t start = platform::TickCount();
    ASSERT_EQ(platform::CurrentBackend().Wait(false, 0), platform::WaitResult::Input)
        << "a wait without a deadline must wake for the knock";
    EXPECT_LT(platform::TickDifference(platform::TickCount(), start), 5000);
    events = TakeAll();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].Kind, platform::InputKind::ProgramActivate);
    int status = 0;
    ASSERT_EQ(waitpid(second, &status, 0), second);
    EXPECT_EQ(WEXITSTATUS(status), 0);

    platform::StopInstance();
    unsetenv("XDG_RUNTIME_DIR");
    EXPECT_EQ(std::system((std::string("rm -rf ") + runtime).c_str()), 0);
}

}  // namespace
