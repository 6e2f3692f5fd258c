// Working the dialogs as a user would, for the headless driver and tests:
// the top dialog, its controls by id, choosing items and typing text.
//
// Each call acts at once through the controls' own paths (so the dialog
// gets the notifications a tap would send) and answers false when it
// cannot be carried out. User-interface thread only.
#pragma once

#include <string_view>

#include "platform/window/window.h"

namespace platform {

// The topmost visible dialog, or null.
Window* TopDialog();
// Its template id; 0 when no dialog is up.
int TopDialogId();
// The control `id` of the top dialog; null when none.
Window* TopDialogControl(int id);

// Chooses item `index` of a drop-down list, tab control or list view as a
// tap would: a drop-down notifies DropDownSelectionChanged, a tab
// TabSelectionChanged when the tab changes, a list view selects the row
// alone (ListItemChanged for every row that changes). False for another
// window or an index out of range.
bool ChooseControlItem(Window* control, int index);

// The focused edit control, or null when the focus is elsewhere.
Window* FocusedEdit();
// Types `text` into the focused edit, one character message per code unit,
// as the keyboard does. False (nothing typed) when no edit has the focus.
bool TypeIntoFocusedEdit(std::u16string_view text);

}  // namespace platform
