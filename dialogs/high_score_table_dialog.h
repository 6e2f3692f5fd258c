// The high-score tables (dialog 160): its procedure, which tests drive
// directly (the level it shows is ThisRun.ShownTableLevel), and its runner,
// run modally over MainWindow at the end of a game and from the menu.
#pragma once

#include <cstdint>

#include "platform/window/window.h"

// The template id and its controls.
constexpr int HighScoreTableDialogId = 160;
constexpr int LevelTabsId = 161;
constexpr int HighScoreListId = 162;
constexpr int ResetButtonId = 163;

// One level's table a tab, the new entry selected, Reset.
bool HighScoreTableDialog(platform::Window* dialog, uint32_t message, uintptr_t wparam, intptr_t lparam);

// Shows the tables, marking the new entry.
void RunHighScoreTableDialog();
