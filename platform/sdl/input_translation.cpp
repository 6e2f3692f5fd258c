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

// AltGr types characters (@ on many layouts); it is neither Alt nor Ctrl.
bool AltGraph(uint16_t mod) {
    return (mod & KMOD_MODE) != 0 || ((mod & KMOD_RALT) != 0 && (mod & KMOD_LCTRL) != 0);
}

// Letters and digits pressed with Alt or Ctrl: their key codes.
uint32_t CommandKeyCode(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z) return uint32_t('A' + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9) return uint32_t('0' + (key - SDLK_0));
    return 0;
}

void AddKeyPress(TranslatedInput& out, InputEvent key) {
    key.Kind = InputKind::KeyDown;
    Add(out, key);
    key.Kind = InputKind::KeyUp;
    key.Char = 0;
    Add(out, key);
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
        case SDLK_F10:
        case SDLK_APPLICATION:  // the Menu key: this program has only the bar's menus
            return KeyF10;
        default: return 0;
    }
}

TranslatedInput TranslateSdlEvent(const SDL_Event& event, const Viewport& viewport, InputState& state) {
    TranslatedInput out;
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN: {
            state.AltAlone = false;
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
            // SDL types Alt+O as "o" after its key: the key came as a command.
            if (state.SwallowText) {
                state.SwallowText = false;
                break;
            }
            AddText(out, event.text.text);
            break;
        case SDL_KEYDOWN: {
            // A key press is down and up at once, as a tap is; holding a key
            // repeats presses. Its SDL release is left alone.
            const SDL_Keycode sym = event.key.keysym.sym;
            const uint16_t mod = event.key.keysym.mod;
            state.SwallowText = false;
            if (sym == SDLK_LALT || sym == SDLK_RALT) {
                if (!event.key.repeat) state.AltAlone = !AltGraph(mod);
                break;
            }
            state.AltAlone = false;
            InputEvent key;
            if (sym == SDLK_F1) {
                key.Kind = InputKind::Help;  // the help key asks the active window for help
                Add(out, key);
                break;
            }
            key.Alt = (mod & KMOD_ALT) != 0 && !AltGraph(mod);
            key.Ctrl = (mod & KMOD_CTRL) != 0 && !AltGraph(mod);
            key.Shift = (mod & KMOD_SHIFT) != 0;
            key.Key = KeyCodeFor(sym, key.Char);
            if (key.Alt || key.Ctrl) {
                if (key.Key == 0) key.Key = CommandKeyCode(sym);
                key.Char = 0;
                state.SwallowText = true;
            }
            if (key.Key == 0) break;
            AddKeyPress(out, key);
            break;
        }
        case SDL_KEYUP:
            if ((event.key.keysym.sym == SDLK_LALT || event.key.keysym.sym == SDLK_RALT) && state.AltAlone) {
                state.AltAlone = false;
                InputEvent alt;
                alt.Key = KeyAlt;
                AddKeyPress(out, alt);
            }
            break;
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
