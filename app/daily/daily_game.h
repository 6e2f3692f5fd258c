// The daily game: the same board for everyone on a date, played on records
// of its own, with a result line to share when it ends. A program's entry
// (desktop, headless driver, web page, and a replay that starts from "a
// daily game of date D") calls PrepareDailyGame before RunProgram; nothing
// of the game's rules changes.
#pragma once

#include <string>

#include "app/daily/daily_date.h"
#include "app/daily/daily_progress.h"

// The daily game's key, beside the player's records (RecordsKey): its
// "GameState" and "Preferences" values (the daily game's own level, sound,
// colours and high scores), "DailyProgress" (the date the stored game is
// for, with its words so far) and "DailyResults" (the kept results).
constexpr const char* DailyRecordsKey = "Software\\Quorvale Software\\Tessaloom Daily";

// Called each time a daily game ends, from inside the game's end (a timer
// tick or a tap), with the result line (daily_result.h) and the streak of
// days played up to the game's date. It must not open a dialog.
using DailyResultSink = void (*)(const std::string& line, int streak);

// Sets up a daily game of `date` for the next RunProgram, which then:
// - loads and saves its records under DailyRecordsKey and takes the
//   single-instance claim there; the player's records are never opened;
// - goes on with the stored daily game when it is for `date`, and otherwise
//   starts afresh at the daily records' level (Medium at first), keeping
//   their settings and tables; daily records made here start without the
//   first-start help;
// - seeds the random stream with DailySeed(date, level) at start-up and at
//   every new game, whatever the clock;
// - counts the words and the longest word of each game, and when the game
//   ends keeps its result if it is the date's first at its level and calls
//   `sink` (when given).
// False, with nothing set, when `date` is not a calendar date.
bool PrepareDailyGame(const DailyDate& date, DailyResultSink sink);

// The date of the daily game prepared for this run; false when there is none.
bool PreparedDailyDate(DailyDate& date);

// The daily records' stored progress when it is for the prepared date (its
// game goes on at the start), for a replay's start state; false otherwise.
bool StoredDailyProgress(DailyProgress& out);

// Stores `progress` as the daily records' progress (a replay's start state
// put into a fresh store), so its stored game goes on. False with the
// reason in `error`.
bool WriteDailyProgress(const DailyProgress& progress, std::string& error);

// Back to the player's own game: the records' key, no start step, no
// listeners. For a process that runs the program again (tests, the driver).
void ForgetDailyGame();
