// The one-line edit control: typed characters at a caret, backspace and
// delete, caret keys, a frame, and sideways scrolling that keeps the caret
// in view. The caret is drawn steadily (no blinking timer) while focused.
#include "platform/controls/control_edit.h"

#include <algorithm>

#include "platform/controls/control_internal.h"
#include "platform/controls/control_notices.h"
#include "platform/message/message.h"
#include "platform/window/window_activation.h"

namespace platform {

namespace {

// Edits one line held in the control's record: the text, a caret index from 0 to the text's
// length, and a scroll offset in pixels. Typed characters arrive as MsgChar, caret keys and Delete
// as MsgKeyDown; edits and caret moves end in Changed, which scrolls, repaints and reports new
// text to the dialog. Drawing, hit-testing and scrolling all measure text prefixes, so they must
// agree on TextInset and ScrollX.
constexpr int TextInset = 3;  // frame and margin on the left and right

int InnerWidth(const Window* window) {
    // A control 100 wide leaves 94; one narrower than its insets still gives 1, so the scrolling
    // sums keep a positive width.
    return std::max(1, window->Bounds.Right - window->Bounds.Left - 2 * TextInset);
}

// Scrolls so that the caret lies within the visible part of the text.
void KeepCaretInView(Window* window, ControlState& state) {
    const int caretX = MeasureText(std::u16string_view(state.Text).substr(0, state.Caret));
    const int inner = InnerWidth(window);
    // Without StyleHScroll the text stays at its start, wherever the caret goes.
    if ((state.Style & StyleHScroll) == 0) {
        state.ScrollX = 0;
        return;
    }
    // With inner 94, caretX 120 and ScrollX 0, the offset becomes 27 and the caret lands on 93,
    // the last visible pixel.
    if (caretX - state.ScrollX >= inner) state.ScrollX = caretX - inner + 1;
    // Going left scrolls a third of the width further, so text before the caret shows too: caretX
    // 50 with inner 94 gives 50 - 31 = 19.
    if (caretX < state.ScrollX) state.ScrollX = std::max(0, caretX - inner / 3);
}

// Callers update Text and Caret first. The command goes last, so a dialog that reads the control
// in its handler finds it complete.
void Changed(Window* window, ControlState& state, bool textChanged) {
    KeepCaretInView(window, state);
    InvalidateWindow(window);
    if (textChanged) SendCommandToDialog(window, EditTextChanged);
}

// The caret position nearest to pixel x of the client area.
size_t CaretAt(const ControlState& state, int x) {
    // Undoes the offset that painting applies, turning a client pixel into a text pixel.
    const int target = x - TextInset + state.ScrollX;
    size_t best = 0;
    for (size_t i = 1; i <= state.Text.size(); ++i) {
        const int left = MeasureText(std::u16string_view(state.Text).substr(0, i - 1));
        const int right = MeasureText(std::u16string_view(state.Text).substr(0, i));
        // A character's midpoint decides: for one spanning 10 to 16, target 12 puts the caret
        // before it and 13 after it. A tap left of the first midpoint keeps 0.
        if (target >= (left + right) / 2) best = i;
    }
    return best;
}

bool DialogWantsInputPanel(const Window* window) {
    const DialogState* dialog = DialogOf(DialogOfControl(window));
    return dialog && dialog->HasInputPref;
}

void TypeCharacter(Window* window, ControlState& state, char16_t c) {
    if (c == 8) {
        if (state.Caret == 0) return;
        // The caret steps back first, so the index names the character before it: "abc" with the
        // caret at 2 becomes "ac" with the caret at 1.
        state.Text.erase(--state.Caret, 1);
        Changed(window, state, true);
        return;
    }
    if (c == u'\r' || c == u'\n') {
        // Enter finishes the dialog as its Done button does.
        if (Window* dialog = DialogOfControl(window)) SendToWindow(dialog, MsgCommand, 1, 0);
        return;
    }
    // Remaining control characters never enter the text; Tab and Escape end here too.
    if (c < 0x20 || c == 0x7F) return;
    // With a limit of 5 the fifth character is taken and the sixth refused. Longer text set by the
    // program stays, but takes no typing until it is shortened.
    if (state.Limit != 0 && state.Text.size() >= state.Limit) return;
    state.Text.insert(state.Caret++, 1, c);
    Changed(window, state, true);
}

}  // namespace

bool SetEditLimit(Window* control, int units) {
    ControlState* state = ControlOf(control, ControlKind::Edit);
    // A negative limit is refused because the cast to size_t would make it enormous.
    if (!state || units < 0) return false;
    state->Limit = size_t(units);
    return true;
}

intptr_t EditProc(Window* window, uint32_t message, uintptr_t wparam, intptr_t lparam) {
    ControlState* state = ControlOf(window, ControlKind::Edit);
    if (!state) return ControlDefault(window, message, wparam, lparam);
    switch (message) {
    case MsgChar:
        TypeCharacter(window, *state, char16_t(wparam));
        return 0;
    case MsgKeyDown:
        switch (wparam) {
        case KeyArrowLeft:
            if (state->Caret > 0) --state->Caret;
            break;
        case KeyArrowRight:
            if (state->Caret < state->Text.size()) ++state->Caret;
            break;
        case KeyHome:
            state->Caret = 0;
            break;
        case KeyEnd:
            state->Caret = state->Text.size();
            break;
        case KeyDelete:
            // At the end of the text there is nothing to delete, and the dialog gets no command.
            if (state->Caret < state->Text.size()) {
                state->Text.erase(state->Caret, 1);
                Changed(window, *state, true);
            }
            // Returns instead of breaking, since the shared Changed call below is for caret moves
            // alone.
            return 0;
        case KeyBackspace:
        case KeyEnter:
            return 0;  // the characters they type do their work
        default:
            return ControlDefault(window, message, wparam, lparam);
        }
        Changed(window, *state, false);
        return 0;
    case MsgLButtonDown:
        FocusWindow(window);
        state->Caret = CaretAt(*state, PointX(lparam));
        Changed(window, *state, false);
        return 0;
    case MsgSetFocus:
    case MsgKillFocus:
        // Gaining focus asks for the input panel and losing it withdraws the request;
        // ControlDefault then repaints, which shows or removes the caret.
        if (DialogWantsInputPanel(window)) RequestInputPanel(message == MsgSetFocus);
        return ControlDefault(window, message, wparam, lparam);
    case MsgPaint:
        return PaintControl(window, [window, state](DrawContext* dc, const Rect& client) {
            FillBox(dc, client, SystemColourRole::Window);
            if (state->Style & StyleBorder) FrameBox(dc, client, SystemColourRole::WindowFrame);
            // Reaches one pixel past the text inset on each side but stays off the border: a 100
            // by 20 client gives {2, 1, 98, 19}.
            const Rect inner{client.Left + TextInset - 1, client.Top + 1, client.Right - TextInset + 1,
                             client.Bottom - 1};
            // Height comes from a fixed letter, so the caret keeps its size and place when the
            // text is empty.
            const Size extent = TextExtent(dc, u"X");
            const int y = client.Top + (client.Bottom - client.Top - extent.Height) / 2;
            const int x = client.Left + TextInset - state->ScrollX;
            SetTextColour(dc, SystemColour(SystemColourRole::WindowText));
            SetBackgroundMode(dc, BackgroundMode::Transparent);
            DrawText(dc, x, y, TextClipped, &inner, state->Text);
            if (FocusedWindow() == window) {
                const int caretX = x + MeasureText(std::u16string_view(state->Text).substr(0, state->Caret));
                // Cut to the inner box, so a caret scrolled or clipped out of view doesn't paint
                // over the frame.
                const Rect caret = IntersectRects({caretX, y, caretX + 1, y + extent.Height}, inner);
                FillBox(dc, caret, SystemColourRole::WindowText);
            }
        });
    default:
        return ControlDefault(window, message, wparam, lparam);
    }
}

}  // namespace platform
