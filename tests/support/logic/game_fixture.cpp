// Fresh records and helpers for the logic tests.
#include "game_fixture.h"

#include <unistd.h>

#include <filesystem>

#include "board/board_tap.h"
#include "platform/store/store.h"
#include "platform/system/random.h"
#include "recording_view.h"
#include "rules/game_flow.h"
#include "rules/high_score_insert.h"
#include "state/run_constants.h"
#include "state/run_state.h"
#include "virtual_clock.h"

namespace fixture {
namespace {

// One store folder per test process, removed at exit, so SaveRecords never
// touches the user's own configuration.
struct TestStore {
    std::filesystem::path folder;
    TestStore() {
        // The process id keeps test programs that run side by side out of each other's folder.
        folder = std::filesystem::temp_directory_path() / ("tessaloom-logic-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder);
    }
    ~TestStore() {
        // With an error code a failed removal is ignored; a throw from this destructor would end
        // the program.
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
};

}  // namespace

std::string StoreFolder() {
    // Made on the first call and destroyed at exit; later calls return the same path.
    static TestStore store;
    return store.folder.string();
}

void ResetAll() {
    platform::SetStoreRoot(StoreFolder());
    Game = GameState{};
    Prefs = Preferences{};
    vclock::Install(StartTick);
    // Also turns off a GameTimer left running by the test before, so none of its ticks arrive in
    // this one.
    view::Install();
    platform::SeedRand(1);
    ResetRunState();
}

// `letters` must hold a character for each cell; with 9 columns, row 2, column 3 takes
// letters[21].
void LayBoard(const char* letters) {
    for (int row = 0; row < BoardRows; ++row) {
        for (int column = 0; column < BoardColumns; ++column) {
            Tile& tile = Game.Board[row][column];
            tile = Tile{};
            tile.Letter = static_cast<char16_t>(letters[row * BoardColumns + column]);
            tile.Top = row * 24;
        }
    }
}

void StartPlaying(int level, const char* letters, bool offset) {
    Game.Level = level;
    Game.Round = 1;
    Game.Phase = PhasePlaying;
    Game.Paused = 0;
    Game.OffsetColumns = offset ? 1 : 0;
    Game.GoalKind = WordCount;
    Game.GoalMinLength = 3;
    Game.WordsLeft = 99;
    Game.TimeFactor = 100;
    Game.TimeFactorFloor = 90;
    Game.TimeFactorStep = -1;
    Game.RowBlastPenalty = 100;
    Game.TimeRemaining = RoundTime;
    // Taken from the virtual clock, so ResetAll must have installed it before.
    Game.RoundDeadline = vclock::Now() + RoundTime;
    LayBoard(letters);
}

void TapCell(int row, int column) {
    int x = column * 24 + 12;
    int y = row * 24 + 12;
    // Odd columns of an offset board sit half a tile higher: cell (2, 3) is tapped at x 84 and y
    // 60 - 12 = 48.
    if (Game.OffsetColumns && (column & 1)) y -= 12;
    HandleTap(static_cast<int16_t>(x), static_cast<int16_t>(y));
}

std::string BoardText() {
    std::string text;
    for (int row = 0; row < BoardRows; ++row) {
        for (int column = 0; column < BoardColumns; ++column) {
            const Tile& tile = Game.Board[row][column];
            text += static_cast<char>(tile.Letter ? tile.Letter : '.');
            // Two characters per cell: the letter, then the last decimal digit of its flags, so
            // flags 12 show as 2 and flags 10 as 0.
            text += tile.Flags ? '0' + static_cast<char>(tile.Flags % 10) : ' ';
        }
        text += '\n';
    }
    return text;
}

}  // namespace fixture
