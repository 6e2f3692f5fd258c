// The per-window records of dialogs and controls, shared by the files that
// implement them; nothing outside platform/dialog_template_* and
// platform/control_* includes this.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/controls/control_listview.h"
#include "platform/controls/control_ops.h"
#include "platform/dialog/dialog_template.h"
#include "platform/dialog/dialog_template_window.h"
#include "platform/draw/geometry.h"
#include "platform/draw/gfx_context.h"
#include "platform/draw/gfx_objects.h"
#include "platform/text/text.h"
#include "platform/text/text_draw.h"
#include "platform/window/window.h"
#include "platform/window/window_paint.h"

namespace platform {

// Class names of the windows made here.
inline constexpr std::string_view DialogClassName = "TessaloomDialog";
inline constexpr std::string_view DropDownListClassName = "TessaloomDropDownList";

struct DialogState {
    int TemplateId = 0;
    DialogProc Proc = nullptr;
    intptr_t Param = 0;
    bool Ended = false;
    intptr_t Result = 0;
    Window* SavedFocus = nullptr;  // the control to focus again on activation
    bool HasInputPref = false;
    // Set once a key moved around the dialog: the focused control shows a
    // focus frame from then on (a dialog worked with the stylus shows none).
    bool ShowFocus = false;
    // Set while RunModalDialog waits on Ended: the state then outlives the
    // window (an owner closed meanwhile destroys it) and the runner frees it.
    bool HeldByModalRun = false;
};

struct ListColumn {
    int Width = 0;
    ColumnAlign Align = ColumnAlign::Left;
};

struct ListRow {
    std::vector<std::u16string> Texts;  // one per column at most
    uint32_t State = 0;
};

struct ControlState {
    ControlKind Kind = ControlKind::Static;
    uint32_t Style = 0;
    int Version = 0;
    std::u16string Text;  // statics, edits, buttons; icons: the resource id
    // Edit.
    size_t Caret = 0;
    size_t Limit = 0;  // most code units typing may reach; 0: none
    int ScrollX = 0;  // pixels of text scrolled out on the left
    // Button.
    bool Pressed = false;
    // Drop-down and tab items; the selected one (-1: none).
    std::vector<std::u16string> Items;
    int Selection = -1;
    int ListHeight = 0;      // drop-down: the height its list may take
    Window* Popup = nullptr; // drop-down: the open list
    int Hot = -1;            // drop-down: the item the open list lights (keys move it)
    // List view.
    std::vector<ListColumn> Columns;
    std::vector<ListRow> Rows;
    bool FullRowSelect = false;
    int FocusRow = -1;  // the row keys move from (the last tapped or moved to)
};

// The record of a control, or null for another window (of another kind
// than `kind` when one is given).
ControlState* ControlOf(const Window* window);
ControlState* ControlOf(const Window* window, ControlKind kind);
DialogState* DialogOf(const Window* window);

// Layout shared by drawing and hit-testing.
constexpr int DropDownClosedHeight = 19;  // a 13-pixel line with a frame and margins
constexpr int ListRowHeight = 15;
int TabWidth(const ControlState& control);
Rect TabRect(const ControlState& control, int index);
Rect ListRowRect(const Window* window, const ControlState& control, int item);

// Copies at most capacity - 1 code units of `text` and a terminating zero
// into `buffer` (nothing when capacity is 0); answers how many it copied.
int CopyText(std::u16string_view text, char16_t* buffer, int capacity);

// The control's dialog (its parent), or null.
Window* DialogOfControl(const Window* control);
// Sends MsgCommand with the control's id and `code` to its dialog.
void SendCommandToDialog(Window* control, unsigned code);

// Per-kind window procedures, and the dialog's own.
intptr_t DialogWindowProc(Window* window, uint32_t message, uintptr_t wparam, intptr_t lparam);
intptr_t StaticProc(Window* window, uint32_t message, uintptr_t wparam, intptr_t lparam);
intptr_t EditProc(Window* window, uint32_t message, uintptr_t wparam, intptr_t lparam);
intptr_t ButtonProc(Window* window, uint32_t message, uintptr_t wparam, intptr_t lparam);
intptr_t DropDownProc(Window* window, uint32_t message, uintptr_t wparam, intptr_t lparam);
intptr_t DropDownListProc(Window* window, uint32_t message, uintptr_t wparam, intptr_t lparam);
intptr_t TabProc(Window* window, uint32_t message, uintptr_t wparam, intptr_t lparam);
intptr_t ListViewProc(Window* window, uint32_t message, uintptr_t wparam, intptr_t lparam);
intptr_t IconProc(Window* window, uint32_t message, uintptr_t wparam, intptr_t lparam);

// Choosing as the user does (taps and the driver share these).
bool ChooseDropDownItem(Window* control, int index);
bool ChooseTab(Window* control, int index);
bool ChooseListRow(Window* control, int index);  // -1: deselect every row

// Closes a drop-down's open list, choosing nothing.
void CloseDropDownList(Window* control);
// Moves a list view's selection a row up or down, to its first or last row
// (KeyArrowUp, KeyArrowDown, KeyHome, KeyEnd), as the user's choice; a row
// the dialog will not keep selected is passed over.
void MoveListRow(Window* control, uintptr_t key);

// Keys in dialogs (control_keys.cpp). What a dialog does with a key its
// focused control leaves alone: Enter and Escape the Done button's command,
// Tab and Shift+Tab the focus, Left and Right its tabs, Up, Down, Home and
// End its list. Answers whether the key was used.
bool DialogKey(Window* dialog, uintptr_t key, intptr_t lparam);
// The focus frame: shown once keys moved around the control's dialog.
void ShowFocusCues(Window* dialog);
bool FocusFrameShown(const Window* control);
// A dotted 1-pixel frame just inside `box`.
void DrawFocusFrame(DrawContext* dc, const Rect& box);

// The input-panel hook (control_ops.cpp).
void RequestInputPanel(bool raise);

// Dialog font and colours the controls draw with.
Font* DialogFont();

// Shared by every control procedure: frees the record on MsgDestroy, and
// leaves everything else to the window system's default processing.
intptr_t ControlDefault(Window* window, uint32_t message, uintptr_t wparam, intptr_t lparam);

// Drawing helpers (control_drawing.cpp), on a paint context of the control.
// Width of `text` in the dialog font.
int MeasureText(std::u16string_view text);
void FillBox(DrawContext* dc, const Rect& box, SystemColourRole role);
// A 1-pixel frame just inside `box`.
void FrameBox(DrawContext* dc, const Rect& box, SystemColourRole role);
// One line of text in the dialog font, aligned within `box` horizontally,
// at its top vertically (centred when `centreVertically`), clipped to it,
// drawn transparent over what is there.
void DrawLabel(DrawContext* dc, std::u16string_view text, const Rect& box, ColumnAlign align, Colour colour,
               bool centreVertically = false);
// Paints the control through `paint`, between BeginPaint and EndPaint.
template <typename Painter>
intptr_t PaintControl(Window* window, Painter paint);

template <typename Painter>
intptr_t PaintControl(Window* window, Painter paint) {
    PaintSession session = BeginPaint(window);
    if (session.Context) {
        SelectFont(session.Context, DialogFont());
        paint(session.Context, ClientRect(window));
    }
    EndPaint(window, session);
    return 0;
}

}  // namespace platform
