// Watching a replay in a window (the desktop, the page): a layer over the
// installed backend that hands the program the replay's input at its ticks,
// on a clock of its own that starts at the replay's start clock and runs at
// the watcher's speed. The watcher's own input is dropped, but for closing.
#pragma once

#include "app/replay/replay_format.h"

// How fast the replay runs now: 0 paused, 1 as played, 2, 4 ... faster.
using ReplaySpeedSource = int (*)();

// Told once, when the last step has been handed over.
using ReplayFinishedHook = void (*)();

// What a replay's `quit` does: closes the program as it closed the recorded
// one, or ends the replay there with its last screen shown (a page, which
// has no window to close).
enum class ReplayQuit { Closes, KeepsLastScreen };

// Puts the layer over the installed backend. `speed` null plays as played;
// `finished` may be null.
void InstallReplayPlayback(const Replay& replay, ReplaySpeedSource speed, ReplayFinishedHook finished = nullptr,
                           ReplayQuit quit = ReplayQuit::Closes);

// Puts back the backend the layer was installed over.
void UninstallReplayPlayback();

// True once every step has been handed over.
bool ReplayPlaybackFinished();
