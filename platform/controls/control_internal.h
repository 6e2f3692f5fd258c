// The per-window records of dialogs and controls, shared by the files that
// implement controls and dialogs; it brings in the files' hooks for each
// other, each declared in the header of the file that implements it. Nothing outside platform/controls/ and
// platform/dialog/ includes this.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/controls/control_button.h"
#include "platform/controls/control_drawing.h"
#include "platform/lists/control_dropdown.h"
#include "platform/controls/control_edit.h"
#include "platform/dialog/dialog_keys.h"
#include "platform/lists/control_listview.h"
#include "platform/controls/control_ops.h"
#include "platform/controls/control_static.h"
#include "platform/lists/control_tab.h"
#include "platform/dialog/dialog_template.h"
#include "platform/dialog/dialog_template_window.h"
#include "platform/geometry/geometry.h"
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

// Layout shared by drawing and hit-testing (control_tab.h and
// control_listview.h have the rectangles).
constexpr int DropDownClosedHeight = 19;  // a 13-pixel line with a frame and margins
constexpr int ListRowHeight = 15;


}  // namespace platform
