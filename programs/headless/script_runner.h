// The headless driver: runs the real program on the headless backend and
// feeds it a script, one line each time the program waits for input (also
// inside modal loops), until the script ends or a line fails.
#pragma once

#include <cstdint>
#include <functional>
#include <istream>
#include <string>
#include <string_view>

#include "app/daily/daily_date.h"

struct DriverOptions {
    std::string ScriptPath;
    std::string ReplayPath;  // --replay FILE: a replay to play instead of a script
    std::string ShotPath;    // --shot PNG: with --replay, the last screen's picture
    std::string StoreDir;    // --store DIR: the store's root; empty: a fresh one, removed at the end
    uint32_t StartClock = 0; // --clock MS: the virtual clock at start (the seed)
    std::string DataDir;     // --data DIR: where the help page is looked for
    bool Daily = false;      // --daily[=YYYY-MM-DD]: the daily game of DailyDay
    DailyDate DailyDay;      // ... today by UTC when no date is given
    bool ShowHelp = false;    // --help
    bool ShowVersion = false; // --version
    // Tests only: called with each line's number and text before it is
    // carried out, while the program waits for input.
    std::function<void(int, const std::string&)> BeforeLine;
};

// Exit statuses of the driver.
constexpr int DriverOk = 0;
constexpr int DriverExpectFailed = 1;   // an expect line did not hold
constexpr int DriverLineFailed = 2;     // a line could not be carried out, or bad arguments
constexpr int DriverStartupFailed = 3;  // the program could not start

// Reads `tessaloom-headless [--store DIR] [--clock MS] [--data DIR] [--daily[=DATE]] [--] SCRIPT`
// (options in either form, --store DIR or --store=DIR, before or after the
// script), `tessaloom-headless --replay FILE [--shot PNG] [--store DIR]
// [--data DIR]`, or --help or --version alone. False with a one-line reason
// for anything else.
bool ParseDriverArguments(int argc, const char* const* argv, DriverOptions& out, std::string& error);

// Runs the program with `script` as its input. Installs and afterwards
// removes the headless backend. Diagnostics go to `errors` as
// "SCRIPT:LINE: reason". `log` gets a line for what happens outside the
// program, as it happens: "help PATH#ANCHOR" for each help viewer start,
// "sound ID sync|async" for each sound played (its WAVE resource; sync when
// the game waits for its end), "raise" for a second start, "share TEXT" for
// the result line of a daily game that ended. Answers the exit status.
// `firstLine`, when given, is the script's first line, already read from
// `script` (to tell a replay from a script).
int RunScript(const DriverOptions& options, std::istream& script, std::ostream& log, std::ostream& errors,
              const std::string* firstLine = nullptr);

// True when `text` begins as a replay does: it is played as one, never as a
// script, whatever the command line.
bool LooksLikeReplay(std::string_view text);

// Reads the replay `text` (named `name` in messages) and plays its input
// from its start state, put into a fresh store (or the records-free store of
// --store), at the clock it started at (a day's board on its daily records,
// its result logged as "share TEXT"); then writes --shot's picture of the
// last screen and closes the program. A line that is not a replay's is
// refused before anything runs: "NAME:LINE: reason", DriverLineFailed.
int RunReplay(const DriverOptions& options, const std::string& name, std::string_view text, std::ostream& log,
              std::ostream& errors);
