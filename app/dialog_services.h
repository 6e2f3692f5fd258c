// Services every dialog of the game uses: placing it above the input panel,
// its empty menu bar, and ending it. Called from the dialogs' procedures.
#pragma once

#include <cstdint>

#include "platform/window/window.h"

// Moves the dialog to full width with its bottom on the input panel's top
// (not above the screen's top), height unchanged.
void PlaceAboveInputPanel(platform::Window* dialog);

// An empty menu bar for the dialog, with or without the input-panel button.
// Null when the shell cannot make it.
platform::Window* CreateEmptyMenuBar(platform::Window* dialog, bool hideInputButton);

// Shows the input-panel button again, then ends the dialog with `result`.
void CloseDialog(platform::Window* dialog, intptr_t result);
