// A replay's start state and the store: what the recorder reads from the
// player's store, and what a player of a replay puts into a fresh one.
#pragma once

#include <string>

#include "app/daily/daily_game.h"
#include "app/replay/replay_format.h"

// The records' two values as the current store holds them now (a value that
// is missing or cannot be read is absent), and `clock` as the start clock;
// for a daily game (PrepareDailyGame) the daily records' values, its date and
// how far its stored game had got when it is that date's.
ReplayStart ReadReplayStart(uint32_t clock);

// Writes the start state's values into the current store's records key,
// which should be a fresh one. False with the reason in `error`.
bool WriteReplayStart(const ReplayStart& start, std::string& error);

// What a player of a replay does before RunProgram, on a fresh store: a
// replay of a day's board prepares that daily game (its result going to
// `sink`, which may be null), then the start state's values are written
// where that game keeps them. False with the reason in `error`.
bool BeginReplayStart(const ReplayStart& start, DailyResultSink sink, std::string& error);
