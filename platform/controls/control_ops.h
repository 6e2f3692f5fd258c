// The controls of dialogs as child windows, and what a dialog procedure
// asks of them: texts, drop-down items, tabs, list-view columns and rows.
//
// Controls are made by the dialog from its template; dialog procedures and
// tests call these on the user-interface thread. Each call checks that the
// window is a control of the right kind and answers false, -1 or an empty
// value otherwise. Changes repaint the control when the loop is idle.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/dialog/dialog_template.h"
#include "platform/window/window.h"

namespace platform {

// Registers the controls' and the dialogs' window classes; registering
// again is harmless. The dialogs call it before they make a window; the
// shell may call it at start-up.
bool RegisterControlClasses();

// Makes the control of `control` as a child of `dialog` (units converted to
// pixels). Null when the window cannot be made.
Window* CreateControl(Window* dialog, const ControlTemplate& control);

// Whether the window is a control, and of which kind.
bool ControlKindOf(const Window* window, ControlKind& kind);

// Texts of statics, edits and buttons. ControlText copies at most
// capacity - 1 code units and a terminating zero into `buffer` (nothing when
// capacity is 0) and answers how many it copied; -1 for another window.
bool SetControlText(Window* control, std::u16string_view text);
int ControlText(const Window* control, char16_t* buffer, int capacity);
// The whole text, valid until the control changes; empty for other windows.
std::u16string_view ControlTextView(const Window* control);
// The most code units an edit takes from typing (0: no limit). A character
// beyond it is refused, so what the dialog reads is what was shown. Text set
// by the program is not cut.
bool SetEditLimit(Window* control, int units);

// The common-controls version a dialog asks its tab and list controls to
// follow. Recorded only: our controls behave the same in every version.
bool SetCommonControlsVersion(Window* control, int version);
int CommonControlsVersion(const Window* control);

// Drop-down lists. Selection -1: none. Programmatic selection sends nothing;
// only the user's choice notifies (DropDownSelectionChanged).
int DropDownAddItem(Window* control, std::u16string_view text);  // its index, or -1
bool DropDownSelect(Window* control, int index);                  // -1 clears
int DropDownSelection(const Window* control);
int DropDownItemCount(const Window* control);
std::u16string_view DropDownItemText(const Window* control, int index);
// Whether its list is open (a tap on the control opens it).
bool DropDownIsOpen(const Window* control);

// Tab controls: tabs of one fixed width in a row. Programmatic selection
// sends nothing; the user's choice notifies TabSelectionChanged.
int TabInsertItem(Window* control, int index, std::u16string_view text);  // its index, or -1
bool TabSelect(Window* control, int index);
int TabSelection(const Window* control);
int TabItemCount(const Window* control);
// The tab's text, as ControlText copies it.
int TabItemText(const Window* control, int index, char16_t* buffer, int capacity);
// The tab's rectangle in the control's coordinates; empty for no such tab.
Rect TabItemRect(const Window* control, int index);

// List views (report view).
enum class ColumnAlign : uint8_t { Left, Right, Centre };
bool ListViewInsertColumn(Window* control, int index, int width, ColumnAlign align);
int ListViewColumnCount(const Window* control);
// Announces how many rows will come (reserves room; adds none).
bool ListViewSetItemCount(Window* control, int count);
// A row with `text` in column 0; answers its index, or -1.
int ListViewInsertItem(Window* control, int index, std::u16string_view text);
int ListViewItemCount(const Window* control);
bool ListViewSetItemText(Window* control, int item, int subItem, std::u16string_view text);
std::u16string_view ListViewItemText(const Window* control, int item, int subItem);
// Sets the bits of `mask` of the row's state (item -1: every row) to those
// of `state`. Each row whose state changes notifies ListItemChanged at once,
// and the notified dialog may change states again.
bool ListViewSetItemState(Window* control, int item, uint32_t state, uint32_t mask);
uint32_t ListViewItemState(const Window* control, int item, uint32_t mask);
// A selected row is highlighted across all columns, not only in column 0.
bool ListViewSetFullRowSelect(Window* control, bool on);
// The row's rectangle in the control's coordinates; empty for no such row.
Rect ListViewRowRect(const Window* control, int item);

// The shell's input panel follows edits in dialogs with an InputPref
// control: the handler is called with true when such an edit gets the
// focus and with false when it loses it. The shell installs it; null
// removes it.
using InputPanelRequest = void (*)(bool raise);
void SetInputPanelRequest(InputPanelRequest handler);

}  // namespace platform
