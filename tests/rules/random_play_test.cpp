// Long randomised play at each level: thousands of taps, pauses, new games
// and clock steps, with the board's and the game's invariants checked after
// every event. Seeds are fixed and printed on failure.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <sstream>
#include <string>

#include "board/selection.h"
#include "platform/system/random.h"
#include "rules/game_flow.h"
#include "rules/game_view.h"
#include "rules/timer_pacing.h"
#include "tests/support/logic/game_fixture.h"
#include "tests/support/logic/recording_view.h"
#include "tests/support/logic/test_dictionary.h"
#include "tests/support/logic/virtual_clock.h"

namespace {

struct PlayCase {
    int level;
    // Feeds the game's random stream, the event generator and the coin-flip dictionary, so this
    // one number repeats a whole run.
    uint32_t seed;
    bool acceptAll;  // else a filter that accepts about half of all words
    int32_t firstRound;  // the first game's round: past the tables, random goals
};

std::string Describe(const PlayCase& c) {
    std::ostringstream out;
    out << "level " << c.level << " seed " << c.seed << (c.acceptAll ? " accept-all" : " coin-flip")
        << " first round " << c.firstRound;
    return out.str();
}

// GoogleTest finds this overload through the namespace of PlayCase, so it has to stay in the same
// one; otherwise a failing parameter is printed as raw bytes.
void PrintTo(const PlayCase& c, std::ostream* out) { *out << Describe(c); }

// Tells when the game depends on clock ticks: for an animation in any of the three running phases,
// or for the countdown while playing above Easy. The caller tests one direction only, so a timer
// that runs without need is not reported.
bool TimerShouldRun() {
    const bool running = !Game.Paused && (Game.Phase == PhasePlaying || Game.Phase == PhaseRoundWon ||
                                          Game.Phase == PhaseGameOver);
    if (!running) return false;
    return Game.AnimationRunning || (Game.Phase == PhasePlaying && Game.Level != LevelEasy);
}

// Empty when every invariant holds, else what broke.
std::string BrokenInvariant() {
    std::ostringstream broken;
    int selected = 0;
    for (int column = 0; column < BoardColumns; ++column) {
        // Rows are walked from top to bottom, and the falling tiles of a column must form one run
        // starting at row 0. Falling, falling, still is fine; falling, still, falling is reported
        // at row 2.
        bool restBelowRun = false;
        for (int row = 0; row < BoardRows; ++row) {
            const Tile& tile = Game.Board[row][column];
            const std::string at = " at (" + std::to_string(row) + ", " + std::to_string(column) + ")";
            if (tile.Letter < u'A' || tile.Letter > u'Z') broken << "letter" << at << "; ";
            if (tile.Flags & ~static_cast<uint32_t>(TileAllFlags)) broken << "unknown flag" << at << "; ";
            // Selection excludes every other flag, so the whole value is compared and not just the
            // moving bits.
            if ((tile.Flags & TileSelected) && tile.Flags != TileSelected) broken << "selected and moving" << at << "; ";
            if ((tile.Flags & TilePendingFall) && (tile.Flags & TileFalling)) broken << "pending and falling" << at << "; ";
            if (tile.Flags & TileSelected) ++selected;
            if (tile.Flags & TileFalling) {
                if (restBelowRun) broken << "falling run broken" << at << "; ";
                // A tile rests at 24 times its row, and Top grows downwards. In row 3 the rest is
                // 72: a falling tile passes at 71 and fails at 72, where it should already have
                // stopped being marked as falling.
                if (tile.Top >= row * 24) broken << "falling tile at or below its rest" << at << "; ";
                if (tile.FallSpeed < 0) broken << "falling upwards" << at << "; ";
            } else {
                // Tiles that wait to fall come here as well: until they carry TileFalling they
                // must stand exactly on their rest.
                restBelowRun = true;
                if (tile.Top != row * 24) broken << "still tile off its rest" << at << "; ";
            }
            if (!Game.AnimationRunning && (tile.Flags & TileMovingMask)) broken << "moving without animation" << at << "; ";
        }
    }
    if (Game.PathLength < 0 || Game.PathLength > MaxPathLength) {
        broken << "PathLength " << Game.PathLength << "; ";
        // Returns at once, because the loop below uses PathLength to index SelectionPath and would
        // read past its end.
        return broken.str();
    }
    if (selected != Game.PathLength) broken << selected << " selected tiles, path " << Game.PathLength << "; ";
    std::u16string word;
    for (int i = 0; i < Game.PathLength; ++i) {
        const CellPos& cell = Game.SelectionPath[i];
        if (cell.Row < 0 || cell.Row >= BoardRows || cell.Column < 0 || cell.Column >= BoardColumns) {
            broken << "path entry off the board; ";
            // An off-board cell cannot be looked up in Board, so the check stops here with what it
            // has found so far.
            return broken.str();
        }
        const char16_t letter = Game.Board[cell.Row][cell.Column].Letter;
        if (!(Game.Board[cell.Row][cell.Column].Flags & TileSelected)) broken << "path tile not selected; ";
        word += letter;
        // A Q tile spells QU, so the word can be longer than the path: the tiles Q, I, T give
        // PathLength 3 and WordLength 4.
        if (letter == u'Q') word += u'U';
    }
    // WordLength counts letters, not tiles. CurrentWord is read up to its terminator, so a missing
    // or misplaced zero shows up as a wrong word.
    if (Game.WordLength != static_cast<int>(word.size()) || word.size() > MaxWordLength ||
        std::u16string(Game.CurrentWord) != word) {
        broken << "CurrentWord does not spell the path; ";
    }
    if (Game.BagCount < 0 || Game.BagCount > LetterBagCapacity) broken << "BagCount " << Game.BagCount << "; ";
    if (Game.Phase == PhaseReady && Game.Paused != 1) broken << "ready but not paused; ";
    if ((Game.Phase == PhaseRoundWon || Game.Phase == PhaseGameOver) && Game.Paused && !Game.AnimationRunning) {
        broken << "ending phase paused without animation; ";
    }
    if (TimerShouldRun() && view::TimerPeriod < 0) broken << "the timer is off while it is needed; ";
    // Checked between events, when every drawing context opened during the event must have been
    // closed again.
    if (view::ContextDepth != 0) broken << "drawing context left open; ";
    if (view::DrawsOutsideContext != 0) broken << "drew without a drawing context; ";
    return broken.str();
}

class RandomPlay : public LogicTest, public ::testing::WithParamInterface<PlayCase> {};

TEST_P(RandomPlay, InvariantsHoldAfterEveryEvent) {
    const PlayCase& c = GetParam();
    SCOPED_TRACE(Describe(c));
    if (c.acceptAll) {
        testdict::UseAcceptAll();
    } else {
        testdict::UseCoinFlip(c.seed);
    }
    // The game and the test draw from separate generators. Choosing an event therefore takes
    // nothing from the game's stream.
    platform::SeedRand(c.seed);
    std::mt19937 events(c.seed * 7919u);
    // Both helpers use up one value per call. An added or removed call shifts all later events, so
    // the event number of an earlier failure no longer leads to the same spot.
    auto chance = [&](int percent) { return static_cast<int>(events() % 100) < percent; };
    auto below = [&](int n) { return static_cast<int>(events() % static_cast<uint32_t>(n)); };
    // The end-of-game dialogs run their own message loop: a tick may arrive there.
    view::DuringTableDialog = [] {
        MainWindowDrawing nested;
        GameTimerTick();
    };

    Game.Level = c.level;
    HandleTap(10, 10);  // deal the first game
    if (c.firstRound > 1) {
        // The tap has dealt round 1, so the board and goal must be dealt again once the round
        // number is replaced.
        Game.Round = c.firstRound;  // as a stored game of a later round would be
        DealRound();
    }
    int words = 0, rounds = 0, games = 0;
    uint32_t lastScore = 0;
    int32_t lastPhase = Game.Phase;
    constexpr int Events = 8000;
    for (int event = 0; event < Events; ++event) {
        std::string what;
        // Of 1000 events about 550 work on a word, 70 tap any pixel, 310 move the clock, 69 pause
        // and 1 starts a new game, which makes some eight new games in a run.
        const int kind = below(1000);  // per mille
        if (kind < 550) {
            // Build a word about as long as the goal asks, then submit it.
            const int target = std::min<int>(static_cast<int>(Game.GoalMinLength) + below(2), MaxWordLength);
            // This random cell is what gets tapped when nothing is selected yet, and also in one
            // case out of ten with a selection, so that stray taps are covered too.
            int row = below(BoardRows), column = below(BoardColumns);
            if (Game.PathLength > 0 && !chance(10)) {
                const CellPos& last = Game.SelectionPath[Game.PathLength - 1];
                // Tapping the last picked tile submits the word. The 5 percent chance also sends
                // words that are too short for the goal.
                if (Game.WordLength >= target || chance(5)) {
                    row = last.Row;
                    column = last.Column;
                    // Counts submissions of three or more letters, whether or not the dictionary
                    // accepts them.
                    if (Game.WordLength >= 3) ++words;
                } else {
                    // A free neighbour of some picked tile, when one turns up.
                    for (int attempt = 0; attempt < 12; ++attempt) {
                        // Starts from any picked tile, not just the last one. The offsets run from
                        // -1 to 1 and are clamped to the board; offset 0, 0 is the picked tile
                        // itself and fails the Flags test. After 12 misses the last candidate is
                        // tapped anyway.
                        const CellPos& near = Game.SelectionPath[below(Game.PathLength)];
                        row = std::clamp(near.Row + below(3) - 1, 0, BoardRows - 1);
                        column = std::clamp(near.Column + below(3) - 1, 0, BoardColumns - 1);
                        if (Game.Board[row][column].Flags == 0 && IsNextToSelection(row, column)) break;
                    }
                }
            }
            what = "tap cell " + std::to_string(row) + "," + std::to_string(column);
            fixture::TapCell(row, column);
        } else if (kind < 620) {
            // x runs from -10 to 249 and y from -10 to 329, so taps with negative coordinates
            // occur as well.
            const int x = below(260) - 10, y = below(340) - 10;
            what = "tap pixel " + std::to_string(x) + "," + std::to_string(y);
            HandleTap(static_cast<int16_t>(x), static_cast<int16_t>(y));
        } else if (kind < 930) {
            // Half of the steps are under 90 ms and 47.5 percent under 1.5 s. Of the rest, nine in
            // ten stay under 20 s and the last, about one step in 400, jumps 60 to 150 s at once.
            const uint32_t ms = static_cast<uint32_t>(chance(50) ? below(90)
                                                      : chance(95) ? below(1500)
                                                      : chance(90) ? below(20000)
                                                                   : 60000 + below(90000));
            what = "advance " + std::to_string(ms);
            vclock::Advance(ms);
        } else if (kind < 999) {
            what = "pause";
            PauseGame();
        } else {
            what = "new game";
            // Must live through StartNewGame and end with this block, before BrokenInvariant looks
            // at ContextDepth.
            MainWindowDrawing drawing;
            StartNewGame();
        }
        // Phases are compared only between events, so one that comes and goes within a single
        // event is not counted.
        if (Game.Phase != lastPhase) {
            if (Game.Phase == PhaseRoundWon) ++rounds;
            if (Game.Phase == PhaseGameOver) ++games;
            lastPhase = Game.Phase;
        }
        std::string broken = BrokenInvariant();
        // The score may drop only by returning to 0 in the ready phase, as after a new game.
        if (Game.Score < lastScore && !(Game.Phase == PhaseReady && Game.Score == 0)) broken += "score fell; ";
        lastScore = Game.Score;
        if (!broken.empty()) {
            FAIL() << "after event " << event << " (" << what << "): " << broken << "\n" << fixture::BoardText();
        }
        // Drops the recorded calls, which would otherwise pile up over 8000 events.
        view::ClearCalls();

        // Now and then, let every animation run out: it must end.
        if (event % 300 == 299) {
            // A paused game would not finish its animation, so it is resumed first. In the ready
            // phase being paused is the rule, and the loop below then does nothing.
            if (Game.Paused && Game.Phase != PhaseReady) {
                MainWindowDrawing drawing;
                ResumeGame();
            }
            // At most 1000 steps of 70 ms, the 70 s named in the message. A pause during the run
            // ends the wait without a failure.
            for (int step = 0; step < 1000 && Game.AnimationRunning && !Game.Paused; ++step) vclock::Advance(70);
            if (Game.AnimationRunning && !Game.Paused) FAIL() << "animation still running after 70 s, event " << event;
            // The steps above ran without checks, so the state they lead to is checked here.
            broken = BrokenInvariant();
            if (!broken.empty()) FAIL() << "after draining at event " << event << ": " << broken;
        }
    }
    // The run must have exercised the game, not only its edges.
    EXPECT_GT(words, 50);
    // The counts go into the test report. Rounds won and games lost are not asserted, only
    // recorded.
    RecordProperty("words", words);
    RecordProperty("rounds won", rounds);
    RecordProperty("games lost", games);
}

// Rounds 19, 11 and 12 each lie one before the last table round of their level, so two wins lead
// into random goals. The names Case0 to Case8 come from the position, so a new entry in the middle
// renames those after it.
INSTANTIATE_TEST_SUITE_P(Levels, RandomPlay,
                         ::testing::Values(PlayCase{LevelEasy, 1, true, 1}, PlayCase{LevelEasy, 2, false, 1},
                                           PlayCase{LevelEasy, 3, true, 19}, PlayCase{LevelMedium, 4, true, 1},
                                           PlayCase{LevelMedium, 5, false, 1}, PlayCase{LevelMedium, 6, true, 11},
                                           PlayCase{LevelHard, 7, true, 1}, PlayCase{LevelHard, 8, false, 1},
                                           PlayCase{LevelHard, 9, true, 12}),
                         [](const auto& test) { return "Case" + std::to_string(test.index); });

}  // namespace
