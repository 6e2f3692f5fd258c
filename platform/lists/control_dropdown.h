// What a dialog asks of a drop-down list.
// Each call checks that the window is a control of the right kind and
// answers false, -1 or an empty value otherwise.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/window/window.h"

namespace platform {

// Drop-down lists. Selection -1: none. Programmatic selection sends nothing;
// only the user's choice notifies (DropDownSelectionChanged).
int DropDownAddItem(Window* control, std::u16string_view text);  // its index, or -1
bool DropDownSelect(Window* control, int index);                  // -1 clears
int DropDownSelection(const Window* control);
int DropDownItemCount(const Window* control);
std::u16string_view DropDownItemText(const Window* control, int index);
// Whether its list is open (a tap on the control opens it).
bool DropDownIsOpen(const Window* control);

// The controls' own files only (control_internal.h brings these in).
intptr_t DropDownProc(Window* window, uint32_t message, uintptr_t wparam, intptr_t lparam);
intptr_t DropDownListProc(Window* window, uint32_t message, uintptr_t wparam, intptr_t lparam);
// Choosing as the user does (taps, keys and the driver share it).
bool ChooseDropDownItem(Window* control, int index);
// Closes the open list, choosing nothing.
void CloseDropDownList(Window* control);

}  // namespace platform
