// What a dialog asks of an edit control.
// Each call checks that the window is a control of the right kind and
// answers false, -1 or an empty value otherwise.
#pragma once

#include <cstdint>

#include "platform/window/window.h"

namespace platform {

// The most code units an edit takes from typing (0: no limit). A character
// beyond it is refused, so what the dialog reads is what was shown. Text set
// by the program is not cut.
bool SetEditLimit(Window* control, int units);

// The controls' own files only (control_internal.h brings these in).
intptr_t EditProc(Window* window, uint32_t message, uintptr_t wparam, intptr_t lparam);

}  // namespace platform
