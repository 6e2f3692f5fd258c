// Static texts and icons. The controls' own files only (control_internal.h
// brings it in).
#pragma once

#include <cstdint>

#include "platform/window/window.h"

namespace platform {

intptr_t StaticProc(Window* window, uint32_t message, uintptr_t wparam, intptr_t lparam);
intptr_t IconProc(Window* window, uint32_t message, uintptr_t wparam, intptr_t lparam);

}  // namespace platform
