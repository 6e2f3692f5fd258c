// Keys in dialogs. The controls' own files only (control_internal.h brings
// it in).
#pragma once

#include <cstdint>

#include "platform/geometry/geometry.h"
#include "platform/draw/gfx_context.h"
#include "platform/window/window.h"

namespace platform {

// What a dialog does with a key its
// focused control leaves alone: Enter and Escape the Done button's command,
// Tab and Shift+Tab the focus, Left and Right its tabs, Up, Down, Home and
// End its list. Answers whether the key was used.
bool DialogKey(Window* dialog, uintptr_t key, intptr_t lparam);
// The focus frame: shown once keys moved around the control's dialog.
void ShowFocusCues(Window* dialog);
bool FocusFrameShown(const Window* control);
// A dotted 1-pixel frame just inside `box`.
void DrawFocusFrame(DrawContext* dc, const Rect& box);

}  // namespace platform
