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
    bool AltAlone = false;      // Alt is down and nothing else was pressed since
    bool SwallowText = false;   // the text of a key pressed with Alt or Ctrl is still to come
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
// the coordinates of mouse events). A key pressed with Alt or Ctrl (not
// AltGr) comes as its key code with the modifier and types nothing (letters
// and digits too), and Alt pressed and released alone is KeyAlt, as desktop
// programs open their menus by it.
TranslatedInput TranslateSdlEvent(const SDL_Event& event, const Viewport& viewport, InputState& state);

// The window system's key code for an SDL key that is not text (editing and
// navigation keys, F10 and the Menu key), with the character it types; 0
// for keys that only type text (those come as text input) or mean nothing
// here.
uint32_t KeyCodeFor(SDL_Keycode key, char16_t& typed);

}  // namespace platform::sdl
