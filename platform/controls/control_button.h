// The push button: pressed while the stylus holds it, a click on release
// over it. The controls' own files only (control_internal.h brings it in).
#pragma once

#include <cstdint>

#include "platform/window/window.h"

namespace platform {

intptr_t ButtonProc(Window* window, uint32_t message, uintptr_t wparam, intptr_t lparam);

}  // namespace platform
