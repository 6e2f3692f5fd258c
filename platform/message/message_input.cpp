// Input events of the backend turned into messages for the right window:
// hit-testing, activation on a press, stylus capture, keys to the focus.
#include <algorithm>

#include "platform/message/message.h"
#include "platform/window/window_activation.h"
#include "platform/window/window_internal.h"

namespace platform {

namespace {
MenuKeyFilter menu_key_filter = nullptr;
}  // namespace

void SetMenuKeyFilter(MenuKeyFilter filter) { menu_key_filter = filter; }

}  // namespace platform

namespace platform::window_detail {
namespace {

// Turns one backend event into posted messages, or into a change of activation or screen size made
// at once. Stylus events go to the window holding the capture, else to the one under the point;
// keys go to the focused window, else to the active one. An event that finds no target is dropped.
// Stylus points are converted to the target's client coordinates and packed as signed 16-bit
// values, so a captured drag left of or above the window arrives as negative numbers.
void PostStylus(Window* target, uint32_t message, Point screen) {
    Point client = ScreenToClient(target, screen);
    PostToWindow(target, message, 0, PackPoint(client.X, client.Y));
}

void StylusDown(Point screen) {
    WindowSystem& sys = System();
    Window* target = sys.Capture;
    if (!IsWindow(target)) target = WindowAtScreenPoint(screen);
    if (!target || !IsEffectivelyEnabled(target)) return;  // a disabled window gets no input
    Window* top = TopLevelOf(target);
    if (sys.Active != top) {
        ActivateWindow(top, ActivateByStylus);
        // Activation may have opened, closed or disabled something.
        if (!IsWindow(target) || !IsEffectivelyEnabled(target)) return;
    }
    // A press captures the stylus unless a capture is already set. CaptureByPress marks it as the
    // press's own, so the lift ends this capture and leaves one set elsewhere alone.
    if (!sys.Capture) {
        sys.Capture = target;
        sys.CaptureByPress = true;
    }
    PostStylus(target, MsgLButtonDown, screen);
}

void StylusMoveOrUp(Point screen, bool up) {
    WindowSystem& sys = System();
    Window* target = sys.Capture;
    // A window holding the capture isn't tested for being enabled, so one disabled in mid-press
    // still gets its lift.
    if (!IsWindow(target)) {
        target = WindowAtScreenPoint(screen);
        if (!target || !IsEffectivelyEnabled(target)) target = nullptr;
    }
    // `target` was read before this, so the lift still reaches the window that was pressed.
    if (up && sys.CaptureByPress) {
        sys.Capture = nullptr;
        sys.CaptureByPress = false;
    }
    if (target) PostStylus(target, up ? MsgLButtonUp : MsgMouseMove, screen);
}

Window* KeyTarget() {
    WindowSystem& sys = System();
    if (IsWindow(sys.Focus)) return sys.Focus;
    return IsWindow(sys.Active) ? sys.Active : nullptr;
}

// The program's own window: the owner at the root of the active window, or
// the lowest top-level window that nobody owns.
Window* ProgramWindow() {
    WindowSystem& sys = System();
    Window* window = sys.Active ? sys.Active : sys.ActiveWhenBack;
    if (IsWindow(window)) {
        while (IsWindow(window->Owner)) window = window->Owner;
        return window;
    }
    for (Window* top : sys.TopLevels)
        if (!top->Owner) return top;
    return nullptr;
}

void Resize(int width, int height) {
    if (width <= 0 || height <= 0) return;
    ResizeScreen(Size{width, height});
    // Collected first, so that a change to TopLevels while windows are being moved can't upset the
    // walk.
    std::vector<Window*> placed;
    for (Window* top : System().TopLevels)
        if (top->DefaultPlaced) placed.push_back(top);
    for (Window* top : placed) MoveWindow(top, DefaultWindowRect());
}

}  // namespace

void HandleInputEvent(const InputEvent& event) {
    Point screen{event.X, event.Y};
    switch (event.Kind) {
    case InputKind::StylusDown:
        StylusDown(screen);
        break;
    case InputKind::StylusMove:
        StylusMoveOrUp(screen, false);
        break;
    case InputKind::StylusUp:
        StylusMoveOrUp(screen, true);
        break;
    case InputKind::KeyDown: {
        if (menu_key_filter != nullptr && menu_key_filter(event)) break;
        // A key with Alt or Ctrl held is a command, never the character it
        // would type: no control takes Alt+O for an O.
        const bool modified = event.Alt || event.Ctrl;
        const intptr_t flags = (event.Shift ? KeyWithShift : 0) | (event.Alt ? KeyWithAlt : 0) |
                               (event.Ctrl ? KeyWithCtrl : 0);
        if (Window* target = KeyTarget()) {
            PostToWindow(target, MsgKeyDown, event.Key, (modified ? 0 : event.Char) | flags);
        }
        break;
    }
    case InputKind::KeyUp:
        if (Window* target = KeyTarget()) PostToWindow(target, MsgKeyUp, event.Key, 0);
        break;
    case InputKind::TextChar:
        if (menu_key_filter != nullptr && menu_key_filter(event)) break;
        if (event.Alt || event.Ctrl) break;  // a backend's modified character types nothing
        if (Window* target = KeyTarget()) PostToWindow(target, MsgChar, event.Char, 0);
        break;
    case InputKind::ProgramActivate:
        SetProgramActive(true);
        break;
    case InputKind::ProgramDeactivate:
        SetProgramActive(false, event.Minimised);
        break;
    case InputKind::CloseRequest:
        if (Window* window = ProgramWindow()) PostToWindow(window, MsgClose);
        break;
    case InputKind::Resize:
        Resize(event.Width, event.Height);
        break;
    case InputKind::Help:
        if (IsWindow(System().Active)) PostToWindow(System().Active, MsgHelp);
        break;
    case InputKind::Wheel:
        // As keys do: the wheel scrolls what has the focus.
        if (Window* target = KeyTarget(); target != nullptr && event.Notches != 0)
            PostToWindow(target, MsgMouseWheel, PackWheel(std::clamp(event.Notches, -32768, 32767)), 0);
        break;
    }
}

}  // namespace platform::window_detail
