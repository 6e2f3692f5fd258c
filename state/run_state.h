// What lives for one run of the program only and is never stored, in one
// record with one reset: the program's start and the tests begin a run the
// same way (ResetRunState).
#pragma once

#include <cstdint>

#include "state/records.h"

namespace platform {
struct Window;
}

// LastTappedCell when there is none.
constexpr CellPos NoTappedCell{8, 9};
// NewHighScoreIndex when no entry is being made.
constexpr int32_t NoHighScoreEntry = -1;

struct RunState {
    // The board's double tap: a lone picked tile that a tap has just
    // unpicked, and the tick of the previous tap that landed on a board cell.
    CellPos LastTappedCell = NoTappedCell;
    uint32_t LastTapTick = 0;
    // The slot (0..4) of the entry being made for the game that just ended;
    // the high-score dialogs read it.
    int32_t NewHighScoreIndex = NoHighScoreEntry;
    // The level whose table the high-score table dialog shows: set when it
    // opens and when the user picks another tab.
    int32_t ShownTableLevel = 0;
    // Where the score's digits start: set by the first DrawScorePanel from
    // the width of "Score:", 0 before.
    int32_t ScoreValueX = 0;
    // The module through which resources are loaded; a marker (resources are
    // compiled in), set first thing at start-up.
    const void* AppInstance = nullptr;
    // The main window, set during its creation; null before and after.
    platform::Window* MainWindow = nullptr;
    // Set once the program refused a landscape window and is quitting;
    // painting and the size check stop.
    bool PortraitRefused = false;
};

extern RunState ThisRun;

// The run as at the program's start.
void ResetRunState();
