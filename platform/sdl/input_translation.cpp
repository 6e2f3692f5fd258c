// From SDL events to input events.
//
// A click is a whole stylus tap: down and lift together, at the pixel under
// the pointer when the button went down. The game reacts to the press alone,
// and a tap recorded at one tick replays exactly as the headless driver's
// `press` line delivers it. Only a window that takes drags (the help viewer,
// which scrolls by them) gets a press as it happens: down, the moves while
// the button is held, the lift. Keys are pressed whole in the same way.
#include "platform/sdl/input_translation.h"

#include <algorithm>
#include <string_view>

#include "platform/message/message.h"
#include "platform/text/utf8.h"
#include "platform/window/window.h"

namespace platform::sdl {
namespace {

void Add(TranslatedInput& out, const InputEvent& event) {
    if (out.Count < MaxEventsPerSdlEvent) out.Events[out.Count++] = event;
}

// Minimising is a plain deactivation: the game treats both alike, and a
// recorded `deactivate` then replays exactly.
void AddActivation(TranslatedInput& out, InputState& state, bool active) {
    if (state.ProgramActive == active) return;
    state.ProgramActive = active;
    InputEvent event;
    event.Kind = active ? InputKind::ProgramActivate : InputKind::ProgramDeactivate;
    Add(out, event);
}

// UTF-8 from SDL's text input to UTF-16 code units; a malformed byte
// becomes U+FFFD and the rest of the text still counts.
void AddText(TranslatedInput& out, std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        char32_t code = 0;
        if (!DecodeUtf8(text, i, code)) {
            code = 0xFFFD;
            ++i;
        }
        InputEvent event;
        event.Kind = InputKind::TextChar;
        if (code >= 0x10000) {
            event.Char = static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10));
            Add(out, event);
            event.Char = static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
        } else {
            event.Char = static_cast<char16_t>(code);
        }
        Add(out, event);
    }
}

}  // namespace

uint32_t KeyCodeFor(SDL_Keycode key, char16_t& typed) {
    typed = 0;
    switch (key) {
        case SDLK_BACKSPACE: typed = 8; return KeyBackspace;
        case SDLK_TAB: typed = 9; return KeyTab;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: typed = 13; return KeyEnter;
        case SDLK_ESCAPE: typed = 27; return KeyEscape;
        case SDLK_LEFT: return KeyArrowLeft;
        case SDLK_RIGHT: return KeyArrowRight;
        case SDLK_UP: return KeyArrowUp;
        case SDLK_DOWN: return KeyArrowDown;
        case SDLK_DELETE: return KeyDelete;
        case SDLK_HOME: return KeyHome;
        case SDLK_END: return KeyEnd;
        case SDLK_PAGEUP: return KeyPageUp;
        case SDLK_PAGEDOWN: return KeyPageDown;
        default: return 0;
    }
}

TranslatedInput TranslateSdlEvent(const SDL_Event& event, const Viewport& viewport, InputState& state) {
    TranslatedInput out;
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN: {
            if (event.button.button != SDL_BUTTON_LEFT) break;
            int x = 0, y = 0;
            if (!WindowToDevice(viewport, event.button.x, event.button.y, x, y)) break;
            InputEvent tap;
            tap.Kind = InputKind::StylusDown;
            tap.X = x;
            tap.Y = y;
            Add(out, tap);
            if (state.TakesDragAt != nullptr && state.TakesDragAt(x, y)) {
                state.Dragging = true;
                state.LastX = x;
                state.LastY = y;
                break;
            }
            tap.Kind = InputKind::StylusUp;
            Add(out, tap);
            break;
        }
        case SDL_MOUSEMOTION:
        case SDL_MOUSEBUTTONUP: {
            if (!state.Dragging) break;
            if (event.type == SDL_MOUSEBUTTONUP && event.button.button != SDL_BUTTON_LEFT) break;
            const int wx = event.type == SDL_MOUSEMOTION ? event.motion.x : event.button.x;
            const int wy = event.type == SDL_MOUSEMOTION ? event.motion.y : event.button.y;
            // Off the picture the drag goes on along its edge, as a thumb
            // dragged past the end of its bar does.
            const int scale = viewport.Scale > 0 ? viewport.Scale : 1;
            const int x = std::clamp((wx - viewport.Left) / scale, 0, DeviceScreenWidth - 1);
            const int y = std::clamp((wy - viewport.Top) / scale, 0, DeviceScreenHeight - 1);
            InputEvent drag;
            drag.Kind = event.type == SDL_MOUSEMOTION ? InputKind::StylusMove : InputKind::StylusUp;
            drag.X = state.LastX = x;
            drag.Y = state.LastY = y;
            Add(out, drag);
            if (event.type == SDL_MOUSEBUTTONUP) state.Dragging = false;
            break;
        }
        case SDL_MOUSEWHEEL: {
            // Positive away from the user, as the window system counts it.
            const int notches = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
            if (notches == 0) break;
            InputEvent wheel;
            wheel.Kind = InputKind::Wheel;
            wheel.Notches = notches;
            Add(out, wheel);
            break;
        }
        case SDL_TEXTINPUT:
            AddText(out, event.text.text);
            break;
        case SDL_KEYDOWN: {
            // A key press is down and up at once, as a tap is; holding a key
            // repeats presses. Its SDL release is left alone.
            InputEvent key;
            if (event.key.keysym.sym == SDLK_F1) {
                key.Kind = InputKind::Help;  // the help key asks the active window for help
                Add(out, key);
                break;
            }
            key.Key = KeyCodeFor(event.key.keysym.sym, key.Char);
            if (key.Key == 0) break;
            key.Kind = InputKind::KeyDown;
            key.Shift = (event.key.keysym.mod & KMOD_SHIFT) != 0;
            Add(out, key);
            key.Kind = InputKind::KeyUp;
            key.Char = 0;
            Add(out, key);
            break;
        }
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_FOCUS_GAINED: AddActivation(out, state, true); break;
                case SDL_WINDOWEVENT_FOCUS_LOST: AddActivation(out, state, false); break;
                case SDL_WINDOWEVENT_MINIMIZED: AddActivation(out, state, false); break;
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESTORED:
                    out.Redraw = true;
                    break;
                default: break;
            }
            break;
        case SDL_QUIT: {
            // The close button of the one window comes as SDL_QUIT (after a
            // window close event, which is left alone so the request comes
            // once), and so does a signal (Ctrl-C, the session ending): both
            // close the program the normal way, which saves its records.
            InputEvent close;
            close.Kind = InputKind::CloseRequest;
            Add(out, close);
            break;
        }
        default: break;
    }
    return out;
}

}  // namespace platform::sdl
