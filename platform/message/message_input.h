// Input: one backend event becomes messages (the stylus's press, moves and
// lift, characters and keys, the program leaving and regaining the front).
// The window system's own files only (window_internal.h brings this in).
#pragma once

#include "platform/backend.h"

namespace platform::window_detail {

void HandleInputEvent(const InputEvent& event);

}  // namespace platform::window_detail
