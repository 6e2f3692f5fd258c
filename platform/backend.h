// The backend contract: what a backend (the SDL2 desktop, the headless
// driver) gives the window system, and the input events it hands over.
//
// A backend fills a Backend table and installs it once before the program
// creates its first window. The window system calls it only from the
// user-interface thread, inside the message loop.
#pragma once

#include <cstdint>

#include "platform/draw/bitmap.h"
#include "platform/geometry/geometry.h"
#include "platform/system/clock.h"

namespace platform {

enum class InputKind : uint8_t {
    StylusDown,  // X, Y: device-screen pixel
    StylusUp,
    StylusMove,
    KeyDown,     // Key: key code (platform/message.h); Char: what it types, or 0; Shift
    KeyUp,       // Key
    TextChar,    // Char: a character typed without a key (input panel, composed text)
    ProgramActivate,    // the program came to the front
    ProgramDeactivate,  // the program left the front; Minimised when it is hidden
    CloseRequest,       // the user closed the program's window
    Resize,      // Width, Height: the new screen size
    Help,        // the user asked for help
    Wheel,       // Notches: the wheel turned, positive away from the user (scrolls up)
};

struct InputEvent {
    InputKind Kind = InputKind::StylusDown;
    int X = 0;
    int Y = 0;
    uint32_t Key = 0;
    char16_t Char = 0;
    int Width = 0;
    int Height = 0;
    bool Minimised = false;
    bool Shift = false;  // a key pressed with Shift held
    int Notches = 0;     // Wheel
    // A key pressed with Alt or Ctrl held: a KeyDown only (letters and digits
    // by their key codes), never a character, so no modified key types text.
    bool Alt = false;
    bool Ctrl = false;
};

enum class WaitResult {
    Input,        // input may be there: the loop looks again
    Timeout,      // the deadline came
    NoMoreInput,  // nothing will ever come: the loop ends
};

struct Backend {
    // The tick counter the program runs on; null keeps the monotonic clock.
    TickSource Ticks = nullptr;
    // Blocks until an input event can be taken or, when hasDeadline, the
    // tick `deadline` has come (at once when it has already).
    WaitResult (*Wait)(bool hasDeadline, uint32_t deadline) = nullptr;
    // Takes the next input event without waiting; false when none is there.
    bool (*TakeInput)(InputEvent& out) = nullptr;
    // The screen changed within the rectangles of `dirty` (screen
    // coordinates) and nowhere else: show it. Once per composed frame.
    void (*Present)(const PixelRows& screen, const DirtyRects& dirty) = nullptr;
};

// Installs the table (copied) and its tick source; null puts back the null
// backend, which has no input and presents nothing. Sound and the help
// viewer have their own slots (platform/sound.h, platform/help_viewer.h).
void InstallBackend(const Backend* backend);
const Backend& CurrentBackend();

}  // namespace platform
