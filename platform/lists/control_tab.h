// What a dialog asks of a tab control.
// Each call checks that the window is a control of the right kind and
// answers false, -1 or an empty value otherwise.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/geometry/geometry.h"
#include "platform/window/window.h"

namespace platform {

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

// The controls' own files only (control_internal.h brings these in).
struct ControlState;
intptr_t TabProc(Window* window, uint32_t message, uintptr_t wparam, intptr_t lparam);
// Choosing as the user does (taps, keys and the driver share it).
bool ChooseTab(Window* control, int index);
// Layout shared by drawing and hit-testing.
int TabWidth(const ControlState& control);
Rect TabRect(const ControlState& control, int index);

}  // namespace platform
