// The game's real view: the main window's drawing occasions, the board and
// panel painting, the sound effects, the high-score dialogs and GameTimer,
// handed to the logic as its GameView (rules/game_view.h).
#pragma once

// Installs the real view; RunProgram does it first, and so does anything that
// runs the logic on the real view without RunProgram (benchmarks, tests).
void InstallMainWindowView();
