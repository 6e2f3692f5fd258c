// The headless backend: a framebuffer instead of a screen, a virtual clock
// that moves only when told, a log of the sounds played (and, through
// platform/headless/help_viewer_log.h, of the help pages "opened"), and an
// input source hook in place of a user.
//
// Tests and the headless driver install it, then run the real program on it.
// Everything runs on one thread.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/backend.h"
#include "platform/draw/bitmap.h"
#include "platform/geometry/geometry.h"

namespace platform::headless {

// Installs the backend with the virtual clock reading `startTick`: resets the
// window system, the logs and the pending input, and installs the sound sink
// and the help viewer log.
void InstallHeadless(uint32_t startTick = 0);
// Puts back the null backend and the monotonic clock.
void UninstallHeadless();

// The virtual clock.
uint32_t Now();
// Moves the clock `ms` forward, stepping it to each moment a timer falls
// due so every timer and message is handled in order with the tick counter
// reading that moment. Called from outside a loop (a test), it runs the
// program's messages until idle and returns with the clock at the target.
// Called from the input source (inside a wait), it only sets the target;
// the waiting loop then steps towards it before it asks for input again.
void AdvanceClock(uint32_t ms);

// Queues an input event; the loop takes it the next time it looks.
void PushInput(const InputEvent& event);
// Convenience: a press and lift at one device-screen point.
void PushTap(int x, int y);
size_t PendingInput();

// Called whenever the program waits with no input queued (also inside
// modal loops): it may push input or advance the clock, and answers false
// when it has no more input. Without a source, a wait with nothing due
// answers "no more input", so tests can run the loop until idle.
using InputSource = std::function<bool()>;
void SetInputSource(InputSource source);

// The framebuffer as last presented (device-screen size unless resized),
// black until the first present: the window system's screen bitmap, which
// it composes only to present it, so presenting copies nothing.
PixelRows Framebuffer();
int FramebufferWidth();
int FramebufferHeight();
Colour FramebufferPixel(int x, int y);  // InvalidColour outside
int PresentCount();
// The rectangles the last present copied in (screen coordinates).
const DirtyRects& LastPresentedArea();

struct SoundRecord {
    int ResourceId;
    uint32_t Tick;
    bool Wait;
};
const std::vector<SoundRecord>& SoundLog();

}  // namespace platform::headless
