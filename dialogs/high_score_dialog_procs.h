// The procedures of the two high-score dialogs and the level the table
// dialog shows. The runners (dialogs/high_score_dialogs.h) make the dialogs
// from templates 150 and 160; tests drive the procedures directly.
#pragma once

#include <cstdint>

#include "platform/window/window.h"

// The template ids and their controls.
constexpr int HighScoreNameDialogId = 150;
constexpr int RoundTextId = 151;
constexpr int ScoreTextId = 152;
constexpr int NameEditId = 153;
constexpr int HighScoreTableDialogId = 160;
constexpr int LevelTabsId = 161;
constexpr int HighScoreListId = 162;
constexpr int ResetButtonId = 163;

// The level whose table the table dialog shows: set when it opens and when
// the user picks another tab. Not stored.
extern int32_t ShownTableLevel;

// Dialog 150: fills the new entry when it opens, takes its name on Done.
bool HighScoreNameDialog(platform::Window* dialog, uint32_t message, uintptr_t wparam, intptr_t lparam);
// Dialog 160: one level's table a tab, the new entry selected, Reset.
bool HighScoreTableDialog(platform::Window* dialog, uint32_t message, uintptr_t wparam, intptr_t lparam);
