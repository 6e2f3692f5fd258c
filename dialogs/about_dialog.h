// The About dialog (120): its procedure, which tests drive directly, and its
// runner, run modally over MainWindow by the menu command.
#pragma once

#include <cstdint>

#include "platform/window/window.h"

constexpr int AboutDialogId = 120;

// How many pixels the About dialog is shorter than its template.
constexpr int AboutShrink = 32;

// The product line and the icon, above the input panel.
bool AboutDialog(platform::Window* dialog, uint32_t message, uintptr_t wparam, intptr_t lparam);

void RunAboutDialog();
