// The replay format: one text file that holds a game's start state and its
// input only, written and read here alone (tessaloom-replay(5)).
//
//   tessaloom-replay 1
//   clock START                 the tick the recorded program started at (its seed)
//   game BASE64|empty|none      the stored GameState value at start (no bytes, absent)
//   preferences BASE64|empty|none   the stored Preferences value at start
//   daily YYYY-MM-DD            (optional) the day's board the game was played on
//   wait MS | press X Y | down X Y | move X Y | lift X Y
//   key CODE [shift] [ctrl] [alt] | type TEXT | help | activate | deactivate | quit
//
// Nothing in it names a file or a path, and nothing else is read: a line
// the format does not know is refused with its number.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

constexpr std::string_view ReplayMagic = "tessaloom-replay";
constexpr int ReplayVersion = 1;
// A stored value larger than this is no record of ours.
constexpr size_t ReplayMaxValueBytes = 16384;

enum class ReplayStepKind : uint8_t {
    Wait,        // Ms: the clock moved on by Ms since the step before
    Press,       // X, Y: a tap on the device screen, down and lift at one tick
    Down,        // X, Y: the stylus went down
    Move,        // X, Y: the stylus moved while down
    Lift,        // X, Y: the stylus came up
    Key,         // Key, Shift/Ctrl/Alt: a key pressed and let go
    Text,        // Text: characters typed at one tick (UTF-8, no control characters)
    Help,        // the help request
    Wheel,       // Notches: the wheel turned, positive away from the user
    Activate,    // the program came to the front
    Deactivate,  // the program left the front
    Quit,        // the window's close button
};

struct ReplayStep {
    ReplayStepKind Kind = ReplayStepKind::Wait;
    uint32_t Ms = 0;
    int32_t Notches = 0;  // Wheel
    int32_t X = 0;
    int32_t Y = 0;
    uint32_t Key = 0;
    bool Shift = false;
    bool Ctrl = false;
    bool Alt = false;
    std::string Text;
};

struct ReplayStart {
    uint32_t Clock = 0;
    std::optional<std::vector<uint8_t>> GameState;    // absent: the store had none
    std::optional<std::vector<uint8_t>> Preferences;
    std::string Daily;  // YYYY-MM-DD of a day's board, or empty
    // A day's game already under way when the recording began: the words
    // and the longest word it had (the stored game is that day's).
    bool DailyUnderWay = false;
    int32_t DailyWords = 0;
    int32_t DailyLongest = 0;
};

struct Replay {
    ReplayStart Start;
    std::vector<ReplayStep> Steps;
};

struct ReplayError {
    int Line = 0;  // 1-based; 0 for the file as a whole
    std::string Reason;
};

// Reads a whole replay. False with the first wrong line's number and a short
// reason for anything the format does not allow, before anything is played.
bool ReadReplay(std::string_view text, Replay& out, ReplayError& error);

// The first line and the start lines, each ending in a line break.
std::string ReplayHeaderText(const ReplayStart& start);

// One step's line, without its line break. A Text step's characters must be
// printable (the reader refuses control characters).
std::string ReplayStepLine(const ReplayStep& step);

// The whole file: the header and one line a step.
std::string WriteReplay(const Replay& replay);
