// The push button: pressed while the stylus is down on it, a command to its
// dialog when the stylus is lifted over it.
#include "platform/controls/control_button.h"

#include "platform/controls/control_internal.h"
#include "platform/controls/control_notices.h"
#include "platform/message/message.h"
#include "platform/window/window_activation.h"

namespace platform {

namespace {

// Turns stylus messages into a pressed flag and at most one command to the dialog per press. A
// touch captures the stylus, moves change the flag only while that capture lasts, and lifting
// reads the flag, clears it, releases the stylus and then sends the command. Painting reads the
// same flag, so a change of it invalidates the window.
bool Inside(const Window* window, intptr_t lparam) {
    const Rect client = ClientRect(window);
    const int x = PointX(lparam), y = PointY(lparam);
    // Right and Bottom lie outside: in a client 40 wide, x 39 is inside and 40 is not.
    return x >= client.Left && x < client.Right && y >= client.Top && y < client.Bottom;
}

void SetPressed(Window* window, ControlState& state, bool pressed) {
    if (state.Pressed == pressed) return;
    state.Pressed = pressed;
    InvalidateWindow(window);
}

}  // namespace

intptr_t ButtonProc(Window* window, uint32_t message, uintptr_t wparam, intptr_t lparam) {
    ControlState* state = ControlOf(window, ControlKind::Button);
    if (!state) return ControlDefault(window, message, wparam, lparam);
    switch (message) {
    case MsgLButtonDown:
        CaptureStylus(window);
        SetPressed(window, *state, true);
        return 0;
    case MsgMouseMove:
        // Sliding off the button lifts it and sliding back presses it again; without the capture a
        // move never presses it.
        if (StylusCapture() == window) SetPressed(window, *state, Inside(window, lparam));
        return 0;
    case MsgLButtonUp: {
        // Read before SetPressed clears it, as the command below depends on it.
        const bool wasPressed = state->Pressed;
        SetPressed(window, *state, false);
        if (StylusCapture() == window) ReleaseStylus();
        // Sent last: the dialog's handler may close the window, and neither it nor the state is
        // used afterwards.
        if (wasPressed && Inside(window, lparam)) SendCommandToDialog(window, ButtonClicked);
        return 0;
    }
    case MsgChar:
        // Space presses the focused button.
        if (wparam == u' ') {
            ShowFocusCues(DialogOfControl(window));
            SendCommandToDialog(window, ButtonClicked);
        }
        return 0;
    case MsgPaint:
        return PaintControl(window, [window, state](DrawContext* dc, const Rect& client) {
            const bool pressed = state->Pressed;
            FillBox(dc, client, pressed ? SystemColourRole::Highlight : SystemColourRole::ButtonFace);
            FrameBox(dc, client, SystemColourRole::WindowFrame);
            DrawLabel(dc, state->Text, client, ColumnAlign::Centre,
                      SystemColour(pressed ? SystemColourRole::HighlightText : SystemColourRole::ButtonText), true);
            if (FocusFrameShown(window)) {
                // Two pixels in, which leaves one pixel of the face between the window frame and
                // the focus frame.
                DrawFocusFrame(dc, {client.Left + 2, client.Top + 2, client.Right - 2, client.Bottom - 2});
            }
        });
    default:
        return ControlDefault(window, message, wparam, lparam);
    }
}

}  // namespace platform
