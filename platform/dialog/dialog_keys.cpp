// Keys in dialogs: what a dialog does with the keys its controls leave
// alone, the focus moving from control to control, and the focus frame.
#include "platform/dialog/dialog_keys.h"

#include "platform/controls/control_internal.h"
#include "platform/lists/control_tab.h"
#include "platform/draw/gfx_draw.h"
#include "platform/shell/shell.h"
#include "platform/message/message.h"
#include "platform/window/window_activation.h"

namespace platform {

namespace {

// The controls keys can reach: every kind the user works, in template order.
bool TakesFocus(const Window* child) {
    const ControlState* state = ControlOf(child);
    if (!state || !child->Visible || !child->Enabled) return false;
    switch (state->Kind) {
    case ControlKind::Edit:
    case ControlKind::Button:
    case ControlKind::DropDown:
    case ControlKind::Tab:
    case ControlKind::ListView:
        return true;
    default:
        return false;
    }
}

// Takes the first match in child order, so in a dialog with several lists or tab controls the keys
// work only the first usable one.
Window* FirstOfKind(Window* dialog, ControlKind kind) {
    for (Window* child : dialog->Children) {
        if (ControlOf(child, kind) && child->Visible && child->Enabled) return child;
    }
    return nullptr;
}

// The stops are gathered anew on each call, so controls hidden or disabled since the last key are
// skipped.
void MoveFocus(Window* dialog, bool backward) {
    std::vector<Window*> stops;
    for (Window* child : dialog->Children) {
        if (TakesFocus(child)) stops.push_back(child);
    }
    if (stops.empty()) return;
    Window* focus = FocusedWindow();
    // Stays -1 when the focus is on none of the stops; moving forward then starts at the first
    // stop and backward at the last.
    int at = -1;
    for (int i = 0; i < int(stops.size()); ++i) {
        if (stops[size_t(i)] == focus) at = i;
    }
    const int count = int(stops.size());
    // Going back adds count - 1 rather than subtracting 1, so the remainder is never negative:
    // with 4 stops, back from 0 gives (0 + 3) % 4 = 3.
    const int next = at < 0 ? (backward ? count - 1 : 0) : (at + (backward ? count - 1 : 1)) % count;
    if (focus && ControlOf(focus, ControlKind::DropDown)) CloseDropDownList(focus);
    // The frame is drawn only on the focused control, so the one losing the focus must repaint to
    // drop it and the one gaining it must repaint to show it.
    if (focus && focus->Parent == dialog) InvalidateWindow(focus);
    FocusWindow(stops[size_t(next)]);
    InvalidateWindow(stops[size_t(next)]);
}

}  // namespace

void ShowFocusCues(Window* dialog) {
    DialogState* state = DialogOf(dialog);
    // The flag is only ever turned on here, so later keys return early and cause no extra repaint.
    if (!state || state->ShowFocus) return;
    state->ShowFocus = true;
    Window* focus = FocusedWindow();
    if (focus && focus->Parent == dialog) InvalidateWindow(focus);
}

bool FocusFrameShown(const Window* control) {
    const DialogState* state = DialogOf(DialogOfControl(control));
    return state && state->ShowFocus && FocusedWindow() == control;
}

void DrawFocusFrame(DrawContext* dc, const Rect& box) {
    if (RectIsEmpty(box)) return;
    const Brush* ink = SystemColourBrush(SystemColourRole::WindowText);
    auto dot = [&](int x, int y) {
        // Testing x + y lets the dots run on around the corners: a box from (0, 0) to (5, 3) gets
        // dots at x = 0, 2 and 4 in its top and bottom rows, and none in the row between.
        if (((x + y) & 1) == 0) FillRectangle(dc, {x, y, x + 1, y + 1}, ink);
    };
    for (int x = box.Left; x < box.Right; ++x) {
        dot(x, box.Top);
        dot(x, box.Bottom - 1);
    }
    // The corner pixels belong to the horizontal runs, so the sides start one row lower and end
    // one row higher.
    for (int y = box.Top + 1; y < box.Bottom - 1; ++y) {
        dot(box.Left, y);
        dot(box.Right - 1, y);
    }
}

bool DialogKey(Window* dialog, uintptr_t key, intptr_t lparam) {
    if (!DialogOf(dialog)) return false;
    if ((lparam & (KeyWithAlt | KeyWithCtrl)) != 0) return false;  // commands, not the dialog's keys
    switch (key) {
    case KeyEnter:
    case KeyEscape:
        // The dialogs have no cancel path: both keys are the Done button.
        PostToWindow(dialog, MsgCommand, DoneCommand, 0);
        return true;
    case KeyTab:
        ShowFocusCues(dialog);
        MoveFocus(dialog, (lparam & KeyWithShift) != 0);
        return true;
    case KeyArrowLeft:
    case KeyArrowRight:
        if (Window* tabs = FirstOfKind(dialog, ControlKind::Tab)) {
            ShowFocusCues(dialog);
            // The index is not clamped here: Left on tab 0 passes -1 and leaves the range to
            // ChooseTab. The key counts as used whatever the outcome.
            ChooseTab(tabs, TabSelection(tabs) + (key == KeyArrowLeft ? -1 : 1));
            return true;
        }
        return false;
    case KeyArrowUp:
    case KeyArrowDown:
    case KeyHome:
    case KeyEnd:
        if (Window* list = FirstOfKind(dialog, ControlKind::ListView)) {
            ShowFocusCues(dialog);
            // The focus stays where it is, so these keys can move the list's row while another
            // control, such as a button, has the focus.
            MoveListRow(list, key);
            return true;
        }
        return false;
    default:
        return false;
    }
}

}  // namespace platform
