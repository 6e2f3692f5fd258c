// The high-score tables (dialog 160): its procedure, which tests drive
// directly, the level it shows, and its runner, run modally over MainWindow
// at the end of a game and from the menu.
#pragma once

#include <cstdint>

#include "platform/window/window.h"

// The template id and its controls.
constexpr int HighScoreTableDialogId = 160;
constexpr int LevelTabsId = 161;
constexpr int HighScoreListId = 162;
constexpr int ResetButtonId = 163;

// The level whose table the dialog shows: set when it opens and when the
// user picks another tab. Not stored.
extern int32_t ShownTableLevel;

// One level's table a tab, the new entry selected, Reset.
bool HighScoreTableDialog(platform::Window* dialog, uint32_t message, uintptr_t wparam, intptr_t lparam);

// Shows the tables, marking the new entry.
void RunHighScoreTableDialog();
