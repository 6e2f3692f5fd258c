// Dialog templates: the layout of a dialog and its controls, read from the
// program's "DIALOG" resources (a small text format of ours), and the
// conversion of dialog units to screen pixels.
//
// Called when a dialog is made (platform/dialog_template_window.h) and by
// tests. Records are fixed-size; a damaged template is refused, never read
// past.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "platform/geometry/geometry.h"

namespace platform {

constexpr int MaxDialogControls = 16;
constexpr int DialogTextCapacity = 48;  // code units, terminator included

enum class ControlKind : uint8_t {
    Static,    // text, left- or right-aligned
    Edit,      // one line of editable text
    Button,    // push button: a command on release
    DropDown,  // a drop-down list of items
    Tab,       // a row of tabs
    ListView,  // rows of columns (report view)
    Icon,      // an "ICON" resource, its id in the control's text as a number
    InputPref, // hidden marker: raise the input panel while an edit has focus
};

// Style flags of controls and dialogs; each kind reads those it knows.
enum TemplateStyle : uint32_t {
    StyleRight = 1u << 0,          // static: right-aligned text
    StyleBorder = 1u << 1,         // edit, list view: 1-pixel frame
    StyleHScroll = 1u << 2,        // edit: scrolls sideways as text grows
    StyleVScroll = 1u << 3,        // drop-down: scroll bar in the open list
    StyleTabStop = 1u << 4,        // may get the focus first
    StyleHidden = 1u << 5,         // not shown
    StyleTabsBottom = 1u << 6,     // tab: tabs hang from the top edge
    StyleOwnerDrawFixed = 1u << 7, // tab: the owner paints each tab, all one width
    StyleReport = 1u << 8,         // list view: rows and columns
    StyleNoHeader = 1u << 9,       // list view: no column headings
    StyleNoScroll = 1u << 10,      // list view: never scrolls
    StyleNoLabelWrap = 1u << 11,   // list view: one line per row
    StyleCentre = 1u << 12,        // static: centred text
    // Dialog styles.
    StylePopup = 1u << 16,
    StyleCaption = 1u << 17,
    StyleModalFrame = 1u << 18,
    StyleCentred = 1u << 19,       // dialog: centred on the program area
};

struct ControlTemplate {
    ControlKind Kind;
    int Id;       // -1: no identifier (static texts that never change)
    int X, Y, Width, Height;  // dialog units
    uint32_t Style;
    char16_t Text[DialogTextCapacity];
};

struct DialogTemplate {
    int X, Y, Width, Height;  // dialog units
    uint32_t Style;
    int FontSize;
    char16_t FontFace[DialogTextCapacity];
    char16_t Caption[DialogTextCapacity];
    ControlTemplate Controls[MaxDialogControls];
    int ControlCount;
};

// The text format, one statement a line, '#' comments:
//   dialog X Y WIDTH HEIGHT [FLAG...]
//   caption "TEXT"
//   font SIZE "FACE"
//   KIND ID X Y WIDTH HEIGHT [FLAG...] ["TEXT"]
// KIND: static edit button dropdown tab listview icon inputpref. FLAG: right
// centre border hscroll vscroll tabstop hidden tabsbottom ownerdrawfixed
// report noheader noscroll nolabelwrap; for the dialog popup caption
// modalframe centred. Texts are UTF-8 in double quotes (\" and \\ escape).
// False on anything else, with `*errorLine` (when given) the 1-based line
// at fault; the dialog line must come first, controls after it.
bool ParseDialogTemplate(std::span<const uint8_t> bytes, DialogTemplate& out, int* errorLine = nullptr);

// The template of "DIALOG" resource `id`; false when missing or damaged.
bool LoadDialogTemplate(int id, DialogTemplate& out);

// Dialog units to pixels. The handheld's 8-point system font makes a
// 135-unit dialog span the 240-pixel screen, so one horizontal unit is 16/9
// pixel; eight vertical units hold one 13-pixel text line with a pixel to
// spare, so one vertical unit is 7/4 pixel. Both round to the nearest pixel,
// halves away from zero, edges converted one by one so neighbours abut.
int DialogUnitsToPixelsX(int units);
int DialogUnitsToPixelsY(int units);
// (x, y, width, height) in dialog units to a rectangle in pixels.
Rect DialogUnitsToRect(int x, int y, int width, int height);

}  // namespace platform
