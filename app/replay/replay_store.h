// A replay's start state and the store: what the recorder reads from the
// player's store, and what a player of a replay puts into a fresh one.
#pragma once

#include <string>

#include "app/replay/replay_format.h"

// The records' two values as the current store holds them now (a value that
// is missing or cannot be read is absent), and `clock` as the start clock.
ReplayStart ReadReplayStart(uint32_t clock);

// Writes the start state's values into the current store's records key,
// which should be a fresh one. False with the reason in `error`.
bool WriteReplayStart(const ReplayStart& start, std::string& error);
