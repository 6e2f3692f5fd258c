// SDL events become the backend contract's input events: the mouse button
// as the stylus (a whole tap, or down, moves and lift where drags are taken),
// the wheel, keyboard text and editing keys to the focused control,
// focus and minimising as the program's activation, the close button.
// Pure translation: no window, no clock; the backend loop stamps the time.
#pragma once

#include <SDL.h>

#include "platform/backend.h"
#include "platform/sdl/viewport.h"

namespace platform::sdl {

// What the translation remembers between events.
struct InputState {
    bool ProgramActive = true;  // the last activation handed over
    // Whether a press at a device pixel lands where drags are taken
    // (platform::WindowTakesDragsAt); null: every click is a whole tap.
    bool (*TakesDragAt)(int x, int y) = nullptr;
    bool Dragging = false;  // a press handed over as it happens is held
    int LastX = 0, LastY = 0;  // its last device pixel
};

// At most a few input events come of one SDL event (a text of several
// characters is split: one event per UTF-16 code unit).
constexpr int MaxEventsPerSdlEvent = 32;

struct TranslatedInput {
    InputEvent Events[MaxEventsPerSdlEvent];
    int Count = 0;
    bool Redraw = false;  // the window needs the last frame shown again
};

// Translates one SDL event. `viewport` places the screen in the window (in
// the coordinates of mouse events).
TranslatedInput TranslateSdlEvent(const SDL_Event& event, const Viewport& viewport, InputState& state);

// The window system's key code for an SDL key that is not text (editing and
// navigation keys), with the character it types; 0 for keys that only type
// text (those come as text input) or mean nothing here.
uint32_t KeyCodeFor(SDL_Keycode key, char16_t& typed);

}  // namespace platform::sdl
