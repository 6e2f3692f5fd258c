// The drop-down list: a box showing the chosen item; a tap opens the list
// of items below it, a tap on an item chooses it and a tap anywhere else
// in the dialog closes the list unchanged.
//
// The open list is a child of the dialog covering the whole dialog, so the
// tap that closes it reaches it wherever it lands; it paints only the list.
#include "platform/lists/control_dropdown.h"

#include <algorithm>

#include "platform/controls/control_internal.h"
#include "platform/controls/control_notices.h"
#include "platform/message/message.h"
#include "platform/window/window_activation.h"

namespace platform {

namespace {

// The list's rectangle in the dialog's coordinates: below the box, as tall
// as its items, no taller than the template allows, inside the dialog.
Rect ListBox(const Window* dropDown, const ControlState& state) {
    const Rect box = dropDown->Bounds;
    // The 2 is the frame, one pixel above the rows and one below.
    const int wanted = int(state.Items.size()) * ListRowHeight + 2;
    // ListHeight counts the box as well as the list, so the box's height comes off, but room for
    // one row is kept. With rows 16 high, a box 20 high and ListHeight 100, five items want 82 and
    // 80 is allowed, so the list is 80 high.
    const int allowed = std::max(ListRowHeight + 2, state.ListHeight - (box.Bottom - box.Top));
    return {box.Left, box.Bottom, box.Right, box.Bottom + std::min(wanted, allowed)};
}

// Popup is cleared before the window is destroyed, so the list's own procedure no longer takes
// itself for the open list and passes messages that arrive during destruction to the default
// handling. With no list open this does nothing.
void CloseList(ControlState& state) {
    Window* popup = state.Popup;
    state.Popup = nullptr;
    if (popup && IsWindow(popup)) {
        // The parent is read while the popup still exists; afterwards the dialog is repainted
        // where the list had covered it.
        Window* dialog = popup->Parent;
        DestroyWindow(popup);
        if (dialog) InvalidateWindow(dialog);
    }
}

// Does nothing for an empty list. It does not look for a list that is already open: callers test
// DropDownIsOpen first, or a second popup would replace the first in Popup.
void OpenList(Window* dropDown, ControlState& state) {
    Window* dialog = DialogOfControl(dropDown);
    if (!dialog || state.Items.empty()) return;
    // The light starts on the chosen item. With nothing chosen it is -1, and Enter then closes the
    // list without choosing.
    state.Hot = state.Selection;
    WindowSpec spec;
    spec.ClassName = DropDownListClassName;
    spec.Bounds = ClientRect(dialog);
    spec.Parent = dialog;
    spec.Visible = true;
    // The way back from the popup to its box: DropDownListProc finds the items and the state
    // through it.
    spec.UserData = dropDown;
    state.Popup = CreateWindow(spec);
    InvalidateWindow(dropDown);
}

}  // namespace

// Adding leaves the selection alone, so a new list shows an empty box until something is selected.
int DropDownAddItem(Window* control, std::u16string_view text) {
    ControlState* state = ControlOf(control, ControlKind::DropDown);
    if (!state) return -1;
    state->Items.emplace_back(text);
    return int(state->Items.size()) - 1;
}

bool DropDownSelect(Window* control, int index) {
    ControlState* state = ControlOf(control, ControlKind::DropDown);
    // -1 is let through here to clear the selection, while ChooseDropDownItem refuses it.
    if (!state || index < -1 || index >= int(state->Items.size())) return false;
    state->Selection = index;
    InvalidateWindow(control);
    return true;
}

int DropDownSelection(const Window* control) {
    const ControlState* state = ControlOf(control, ControlKind::DropDown);
    return state ? state->Selection : -1;
}

int DropDownItemCount(const Window* control) {
    const ControlState* state = ControlOf(control, ControlKind::DropDown);
    return state ? int(state->Items.size()) : 0;
}

// The view refers to the stored text, so use or copy it before the items change.
std::u16string_view DropDownItemText(const Window* control, int index) {
    const ControlState* state = ControlOf(control, ControlKind::DropDown);
    if (!state || index < 0 || index >= int(state->Items.size())) return {};
    return state->Items[size_t(index)];
}

bool DropDownIsOpen(const Window* control) {
    const ControlState* state = ControlOf(control, ControlKind::DropDown);
    // A remembered popup counts as open only while its window still exists.
    return state && state->Popup && IsWindow(state->Popup);
}

void CloseDropDownList(Window* control) {
    ControlState* state = ControlOf(control, ControlKind::DropDown);
    if (!state || !state->Popup) return;
    CloseList(*state);
    InvalidateWindow(control);
}

namespace {

// Up, Down, Home and End: within the open list they move its light; on
// the closed box they choose, as a tap in the list would.
void MoveChoice(Window* window, ControlState& state, uintptr_t key) {
    // -1 for an empty list, which leaves nothing to move to.
    const int last = int(state.Items.size()) - 1;
    if (last < 0) return;
    const bool open = state.Popup && IsWindow(state.Popup);
    // The open list moves its light and leaves Selection as it was, so Escape has nothing to
    // restore.
    const int from = open ? state.Hot : state.Selection;
    int to = from;
    // From -1 both arrows land on row 0: Up by this special case, Down because -1 + 1 is 0. With
    // three items, Down on row 2 gives min(2, 3) = 2 and stays.
    if (key == KeyArrowUp) to = from < 0 ? 0 : std::max(0, from - 1);
    if (key == KeyArrowDown) to = std::min(last, from + 1);
    if (key == KeyHome) to = 0;
    if (key == KeyEnd) to = last;
    // A key pressed at the end of the list stops here, so the dialog gets no notice for a choice
    // that did not move.
    if (to == from) return;
    if (open) {
        state.Hot = to;
        InvalidateWindow(state.Popup);
    } else {
        ChooseDropDownItem(window, to);
    }
}

}  // namespace

// The one path for a user's choice. The list is closed and the selection stored before the dialog
// is told, so its handler already reads the new item; the state is not touched after that call.
// Choosing the item that was already selected notifies too.
bool ChooseDropDownItem(Window* control, int index) {
    ControlState* state = ControlOf(control, ControlKind::DropDown);
    if (!state || index < 0 || index >= int(state->Items.size())) return false;
    CloseList(*state);
    state->Selection = index;
    InvalidateWindow(control);
    SendCommandToDialog(control, DropDownSelectionChanged);
    return true;
}

intptr_t DropDownProc(Window* window, uint32_t message, uintptr_t wparam, intptr_t lparam) {
    ControlState* state = ControlOf(window, ControlKind::DropDown);
    if (!state) return ControlDefault(window, message, wparam, lparam);
    switch (message) {
    case MsgLButtonDown:
        FocusWindow(window);
        if (DropDownIsOpen(window)) CloseList(*state);
        else OpenList(window, *state);
        return 0;
    case MsgKeyDown:
        // Any key pressed on the box, even one it does not handle, turns the focus cues on.
        ShowFocusCues(DialogOfControl(window));
        if (wparam == KeyArrowUp || wparam == KeyArrowDown || wparam == KeyHome || wparam == KeyEnd) {
            MoveChoice(window, *state, wparam);
            return 0;
        }
        // Enter and Escape belong to the list only while it is open; on a closed box they go on to
        // the default handling.
        if (DropDownIsOpen(window) && wparam == KeyEnter) {
            if (state->Hot >= 0) ChooseDropDownItem(window, state->Hot);
            else CloseDropDownList(window);
            return 0;
        }
        if (DropDownIsOpen(window) && wparam == KeyEscape) {
            CloseDropDownList(window);
            return 0;
        }
        return ControlDefault(window, message, wparam, lparam);
    case MsgChar:
        // Space opens and closes the list, as a tap on the box does.
        if (wparam == u' ') {
            if (DropDownIsOpen(window)) CloseDropDownList(window);
            else OpenList(window, *state);
        }
        // Other characters are swallowed here as well, not passed on.
        return 0;
    case MsgDestroy:
        state->Popup = nullptr;  // the dialog destroys its children itself
        return ControlDefault(window, message, wparam, lparam);
    case MsgPaint:
        return PaintControl(window, [window, state](DrawContext* dc, const Rect& client) {
            FillBox(dc, client, SystemColourRole::Window);
            FrameBox(dc, client, SystemColourRole::WindowFrame);
            // The arrow part is a square as wide as the box is high: in a box 100 by 20 it starts
            // at x 80.
            const int arrowWidth = client.Bottom - client.Top;
            const Rect arrow{client.Right - arrowWidth, client.Top, client.Right, client.Bottom};
            FillBox(dc, {arrow.Left + 1, arrow.Top + 1, arrow.Right - 1, arrow.Bottom - 1},
                    SystemColourRole::ButtonFace);
            FrameBox(dc, arrow, SystemColourRole::WindowFrame);
            // A small downward triangle, rows narrowing by two pixels.
            const int cx = (arrow.Left + arrow.Right) / 2, top = (arrow.Top + arrow.Bottom) / 2 - 2;
            for (int row = 0; row < 4; ++row) {
                // The right edge is exclusive, so the four rows are 7, 5, 3 and 1 pixels wide, all
                // centred on cx.
                FillBox(dc, {cx - 3 + row, top + row, cx + 4 - row, top + row + 1}, SystemColourRole::ButtonText);
            }
            const bool focused = FocusedWindow() == window;
            const Rect text{client.Left + 2, client.Top + 2, arrow.Left, client.Bottom - 2};
            if (focused) FillBox(dc, text, SystemColourRole::Highlight);
            // With nothing selected the text part stays blank, though it is still highlighted when
            // focused.
            if (state->Selection >= 0) {
                DrawLabel(dc, state->Items[size_t(state->Selection)], {text.Left + 2, text.Top, text.Right, text.Bottom},
                          ColumnAlign::Left,
                          SystemColour(focused ? SystemColourRole::HighlightText : SystemColourRole::WindowText), true);
            }
        });
    default:
        return ControlDefault(window, message, wparam, lparam);
    }
}

// The open list. Its UserData is the drop-down it belongs to.
intptr_t DropDownListProc(Window* window, uint32_t message, uintptr_t wparam, intptr_t lparam) {
    auto* dropDown = static_cast<Window*>(window->UserData);
    ControlState* state = ControlOf(dropDown, ControlKind::DropDown);
    // Popup is assigned only after CreateWindow returns and cleared before the window is
    // destroyed, so messages sent during either get the default handling.
    if (!state || state->Popup != window) return DefaultWindowProc(window, message, wparam, lparam);
    // Worked out anew for each message, so tapping and painting use the same rectangle. It is in
    // dialog coordinates, which also serve here because the popup covers the dialog's client area
    // from its origin.
    const Rect list = ListBox(dropDown, *state);
    switch (message) {
    case MsgLButtonDown: {
        const int x = PointX(lparam), y = PointY(lparam);
        // The 1 skips the top frame line. With rows 16 high and the list's top at 40, y 57 gives
        // 16 / 16, row 1. Division rounds toward zero, so y 30 would give row 0 too; the test of y
        // against list.Top below rules that out.
        const int row = (y - list.Top - 1) / ListRowHeight;
        if (x >= list.Left && x < list.Right && y > list.Top && y < list.Bottom - 1 && row < int(state->Items.size())) {
            ChooseDropDownItem(dropDown, row);
        } else {
            CloseList(*state);
            InvalidateWindow(dropDown);
        }
        return 0;
    }
    case MsgPaint: {
        PaintSession session = BeginPaint(window);
        if (session.Context) {
            DrawContext* dc = session.Context;
            SelectFont(dc, DialogFont());
            FillBox(dc, list, SystemColourRole::Window);
            FrameBox(dc, list, SystemColourRole::WindowFrame);
            for (int i = 0; i < int(state->Items.size()); ++i) {
                const Rect row{list.Left + 1, list.Top + 1 + i * ListRowHeight, list.Right - 1,
                               list.Top + 1 + (i + 1) * ListRowHeight};
                // Rows run downward, so the first one starting at or below the bottom frame line
                // ends the drawing.
                if (row.Top >= list.Bottom - 1) break;
                // Hot is the row the keys have reached; while it is -1 the selected item is lit
                // instead.
                const bool chosen = i == (state->Hot >= 0 ? state->Hot : state->Selection);
                if (chosen) FillBox(dc, IntersectRects(row, list), SystemColourRole::Highlight);
                // The label's bottom is held above the frame line, since the last row may be cut
                // when ListHeight limits the list.
                DrawLabel(dc, state->Items[size_t(i)], {row.Left + 3, row.Top, row.Right, std::min(row.Bottom, list.Bottom - 1)},
                          ColumnAlign::Left,
                          SystemColour(chosen ? SystemColourRole::HighlightText : SystemColourRole::WindowText), true);
            }
        }
        // Ends the paint session even when it gave no context to draw in.
        EndPaint(window, session);
        return 0;
    }
    default:
        return DefaultWindowProc(window, message, wparam, lparam);
    }
}

}  // namespace platform
