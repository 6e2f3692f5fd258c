// The menu bar's commands, posted to the main window as command messages.
#pragma once

#include "platform/window/window.h"

enum MenuCommand : int {
    CommandAbout = 200,
    CommandNewGame = 201,
    CommandSettings = 202,
    CommandHighScores = 204,
    CommandHowToPlay = 207,
    CommandExit = 208,
};

// One command of the menu (any other identifier does nothing). Called by
// the main window's procedure; may run dialogs and message boxes.
void HandleMenuCommand(platform::Window* window, int command);
