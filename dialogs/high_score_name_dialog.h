// The high-score name entry (dialog 150): its procedure, which tests drive
// directly, and its runner, run modally over MainWindow at the end of a game.
#pragma once

#include <cstdint>

#include "platform/window/window.h"

// The template id and its controls.
constexpr int HighScoreNameDialogId = 150;
constexpr int RoundTextId = 151;
constexpr int ScoreTextId = 152;
constexpr int NameEditId = 153;

// Fills the new entry when it opens, takes its name on Done.
bool HighScoreNameDialog(platform::Window* dialog, uint32_t message, uintptr_t wparam, intptr_t lparam);

// Asks for the player's name for the entry at NewHighScoreIndex.
void RunHighScoreNameDialog();
