// The game's phases on the virtual clock: starting, beginning, pausing,
// resuming, winning, losing, the high-score hand-off and the timer.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "board/clear_animation.h"
#include "board/selection.h"
#include "rules/game_flow.h"
#include "rules/game_view.h"
#include "rules/high_score_insert.h"
#include "rules/round_clock.h"
#include "rules/timer_pacing.h"
#include "state/run_constants.h"
#include "state/run_state.h"
#include "tests/support/logic/game_fixture.h"
#include "tests/support/logic/recording_view.h"
#include "tests/support/logic/test_dictionary.h"
#include "tests/support/logic/virtual_clock.h"

namespace {

using Calls = std::vector<std::string>;
using fixture::TapCell;

class GameFlow : public LogicTest {
protected:
    void SetUp() override {
        LogicTest::SetUp();
        // The dealt letters rarely spell real words, so the tests submit whatever lies on the
        // board and need every word accepted.
        testdict::UseAcceptAll();
    }
    // Checked after every test: nothing was drawn without an open drawing context, and each
    // context that was opened has been closed.
    void TearDown() override {
        EXPECT_EQ(view::DrawsOutsideContext, 0);
        EXPECT_EQ(view::ContextDepth, 0);
    }
    // A tap off the board's tiles (on the status panel when playing).
    static void Tap() { HandleTap(100, 250); }
    // From PhaseIdle to a round in play at `level`.
    static void PlayRound(int level) {
        // The level must be set before the first tap, which deals the board; the second tap starts
        // the clock. A failed ASSERT leaves only this helper, and the test itself goes on. The
        // recorded calls are cleared so that tests see only what follows.
        Game.Level = level;
        Tap();
        Tap();
        ASSERT_EQ(Game.Phase, PhasePlaying);
        view::ClearCalls();
    }
    // Picks three tiles of the bottom row and submits them (every word is accepted).
    static void SubmitBottomWord(int column = 0) {
        // Three taps pick neighbouring tiles and the second tap on the last one submits the word.
        // The column can be at most BoardColumns - 3.
        TapCell(7, column);
        TapCell(7, column + 1);
        TapCell(7, column + 2);
        TapCell(7, column + 2);
    }
    static void WinWithTheNextWord() {
        // Call this during a round and before submitting. The minimum length of 3 lets the
        // three-tile word count, and it is the one word still wanted.
        Game.GoalKind = WordCount;
        Game.GoalMinLength = 3;
        Game.WordsLeft = 1;
    }
};

TEST_F(GameFlow, TapInIdleDealsAGameThatWaitsForATap) {
    // Leftovers from an earlier game, which the new deal must reset.
    Game.Score = 77;
    Game.Round = 9;
    Tap();
    EXPECT_EQ(Game.Phase, PhaseReady);
    EXPECT_EQ(Game.Paused, 1);
    EXPECT_EQ(Game.Round, 1);
    EXPECT_EQ(Game.Score, 0u);
    EXPECT_EQ(Game.TimeRemaining, RoundTime);
    // All drawing shares one context, and no timer call appears because the game waits paused.
    EXPECT_EQ(view::Calls, (Calls{"DC+", "DrawBoard", "DrawTimeBar", "DrawStatusText", "DrawGoalText",
                                  "DrawScoreValue", "DC-"}));
    EXPECT_EQ(view::GoalLine1, u"Spell 15 words of 4 or more letters");
    for (int row = 0; row < BoardRows; ++row) {
        for (int column = 0; column < BoardColumns; ++column) {
            const Tile& tile = Game.Board[row][column];
            EXPECT_TRUE(tile.Letter >= u'A' && tile.Letter <= u'Z');
            EXPECT_EQ(tile.Top, row * 24);
        }
    }
    // The bag starts with 108 letters and the 8 x 9 board takes 72 of them, leaving 36.
    EXPECT_EQ(Game.BagCount, 108 - 72);
}

TEST_F(GameFlow, SameSeedAndTapsGiveTheSameBoard) {
    Tap();
    const GameState first = Game;
    fixture::ResetAll();
    Tap();
    // The records are compared byte for byte, so this covers the bag, the goal and every other
    // field as well as the letters.
    EXPECT_EQ(std::memcmp(&first, &Game, sizeof Game), 0);
}

TEST_F(GameFlow, TapInReadyStartsTheClockWithTheFullTime) {
    for (int level : {LevelEasy, LevelMedium, LevelHard}) {
        fixture::ResetAll();
        Game.Level = level;
        Tap();
        // A wrong remainder and 30 s of waiting must both be ignored: the round starts with the
        // full RoundTime counted from this tap.
        Game.TimeRemaining = 5;
        vclock::Advance(30000);
        view::ClearCalls();
        Tap();
        EXPECT_EQ(Game.Phase, PhasePlaying);
        EXPECT_EQ(Game.Paused, 0);
        EXPECT_EQ(Game.RoundDeadline, vclock::Now() + RoundTime);
        EXPECT_EQ(view::Drawn(), (Calls{"DrawBoard", "DrawTimeBar", "DrawStatusText"}));
        // Easy has no round clock, so beginning stops the timer there; the other levels tick every
        // 666 ms.
        EXPECT_EQ(view::Only({"SetTimer", "KillTimer"}), (Calls{level == LevelEasy ? "KillTimer" : "SetTimer 666"}));
    }
}

TEST_F(GameFlow, PauseAtMediumFreezesTheClockUntilTheNextTap) {
    PlayRound(LevelMedium);
    vclock::Advance(10000);
    view::ClearCalls();
    PauseGame();
    // 120000 ms less the 10000 played. From here the remainder is kept as a number and no longer
    // follows from the deadline.
    EXPECT_EQ(Game.TimeRemaining, 110000u);
    // Pausing makes no timer call; stopping the timer is left to the next tick.
    EXPECT_EQ(view::Calls, (Calls{"DC+", "DrawBoard", "DrawStatusText", "DC-"}));
    view::ClearCalls();
    PauseGame();  // already paused
    EXPECT_TRUE(view::Calls.empty());

    // Advance returns the number of ticks delivered, so 1 in 50 s also shows that the timer was
    // not set again.
    EXPECT_EQ(vclock::Advance(50000), 1);  // the next tick stops the timer
    EXPECT_EQ(view::Calls, (Calls{"KillTimer"}));
    EXPECT_EQ(TimeLeft(), 110000u);
    view::ClearCalls();
    Tap();
    EXPECT_EQ(Game.Paused, 0);
    // Resuming builds a new deadline from the frozen remainder, so the 50 s of pause cost no
    // playing time.
    EXPECT_EQ(Game.RoundDeadline, vclock::Now() + 110000);
    EXPECT_EQ(view::Drawn(), (Calls{"DrawBoard", "DrawTimeBar", "DrawStatusText"}));
    EXPECT_EQ(view::TimerPeriod, 666);
}

TEST_F(GameFlow, PauseAfterTheDeadlineFreezesZeroAndTheNextTickEndsTheGame) {
    PlayRound(LevelMedium);
    vclock::Advance(119000);
    ASSERT_EQ(Game.Phase, PhasePlaying);
    // Set moves the clock without delivering ticks, which allows a pause after the deadline but
    // before the game has noticed it.
    vclock::Set(Game.RoundDeadline + 10);  // no tick delivered yet
    PauseGame();
    // The time left stops at zero. A plain unsigned subtraction would wrap 10 ms late to over four
    // billion.
    EXPECT_EQ(Game.TimeRemaining, 0u);
    Tap();
    // Resuming with nothing left puts the deadline at this very moment. The tap does not end the
    // game; the tick 666 ms later does.
    EXPECT_EQ(Game.RoundDeadline, vclock::Now());
    EXPECT_EQ(Game.Phase, PhasePlaying);
    vclock::Advance(666);
    EXPECT_EQ(Game.Phase, PhaseGameOver);
    EXPECT_EQ(view::Count("Sound 4"), 1);
}

TEST_F(GameFlow, ClockEndsTheRoundWhenTheBarRunsEmpty) {
    PlayRound(LevelHard);
    // The bar is empty at 333 ms left and still shows a pixel at 334.
    Game.RoundDeadline = vclock::Now() + 334 + 666;
    // One tick is delivered, and it finds 1000 - 666 = 334 ms left. The second try arrives at 333.
    vclock::Advance(666);
    EXPECT_EQ(Game.Phase, PhasePlaying);
    Game.RoundDeadline = vclock::Now() + 333 + 666;
    vclock::Advance(666);
    EXPECT_EQ(Game.Phase, PhaseGameOver);
    EXPECT_EQ(view::GoalLine1, u"Time's up!  Round: 1");
}

TEST_F(GameFlow, EasyHasNoRunningClockAndPauseKeepsTheReserve) {
    PlayRound(LevelEasy);
    EXPECT_EQ(view::TimerPeriod, -1);
    EXPECT_EQ(TimerPeriod(), NoTimerPeriod);
    // At Easy TimeRemaining is a stored reserve and no deadline runs against it, so ten minutes of
    // play, a pause and a resume must all leave it as it is.
    Game.TimeRemaining = 54321;
    vclock::Advance(600000);
    EXPECT_EQ(Game.Phase, PhasePlaying);
    PauseGame();
    EXPECT_EQ(Game.TimeRemaining, 54321u);
    Tap();
    EXPECT_EQ(Game.TimeRemaining, 54321u);
}

TEST_F(GameFlow, TimeUpWithTheSelectionOpenDropsItAndHandsOff) {
    PlayRound(LevelMedium);
    Prefs.HighScoreTable[LevelMedium][0].Score = 1000;  // 0 earns no place
    TapCell(3, 3);
    TapCell(3, 4);
    // Jumping to 100 ms before the deadline delivers no tick, so the selection is still open when
    // the next tick finds the bar empty.
    vclock::Set(Game.RoundDeadline - 100);
    view::ClearCalls();
    vclock::Advance(666);
    // The order matters: the bar is drawn, the two picked cells are redrawn without their
    // selection, then come the end panel, the board and the sound, and the timer stops last. A
    // score of 0 brings up no dialog.
    EXPECT_EQ(view::Calls, (Calls{"DC+", "DrawTimeBar", "DrawCell 3 3", "DrawCell 3 4", "DrawStatusText",
                                  "DrawStatusText", "DrawGoalText", "DrawScoreValue", "DrawBoard", "Sound 4",
                                  "KillTimer", "DC-"}));
    EXPECT_EQ(Game.PathLength, 0);
    EXPECT_EQ(Game.Board[3][3].Flags, 0u);
}

TEST_F(GameFlow, WonRoundWaitsForItsTilesThenATapDealsTheNext) {
    PlayRound(LevelMedium);
    WinWithTheNextWord();
    vclock::Advance(30000);
    view::ClearCalls();
    SubmitBottomWord();
    EXPECT_EQ(Game.Phase, PhaseRoundWon);
    EXPECT_EQ(Game.AnimationRunning, 1);
    // Winning freezes the time left, and the round bonus is worked out from that frozen value.
    EXPECT_EQ(Game.TimeRemaining, Game.RoundDeadline - vclock::Now());
    // Because the time is frozen, RoundBonus still gives the amount that was added on winning;
    // what is left over is the word's own points.
    const uint32_t points = Game.Score - RoundBonus().Points;
    EXPECT_GT(points, 0u);
    Calls drawn = view::Drawn();
    // The submitted word causes drawing of its own first, so only the last five entries are
    // compared.
    const Calls tail(drawn.end() - 5, drawn.end());
    EXPECT_EQ(tail, (Calls{"Sound 3", "DrawGoalText", "DrawScoreValue", "DrawStatusText", "DrawBoard"}));
    EXPECT_EQ(view::GoalLine1, u"Round 1 completed!");

    vclock::Advance(100);
    Tap();  // tiles still clearing: nothing
    EXPECT_EQ(Game.Phase, PhaseRoundWon);
    EXPECT_EQ(Game.Round, 1);

    view::ClearCalls();
    vclock::RunUntilTimerStops();
    EXPECT_EQ(Game.AnimationRunning, 0);
    const Calls last = view::Drawn();
    EXPECT_EQ(last.back(), "DrawBoard");  // the banner after the last landing

    const uint32_t score = Game.Score;
    view::ClearCalls();
    Tap();
    EXPECT_EQ(Game.Phase, PhaseReady);
    EXPECT_EQ(Game.Paused, 1);
    EXPECT_EQ(Game.Round, 2);
    // The score carries over to the next round, unlike a new game, which sets it to zero.
    EXPECT_EQ(Game.Score, score);
    EXPECT_EQ(Game.TimeRemaining, RoundTime);
    EXPECT_EQ(view::Drawn(), (Calls{"DrawBoard", "DrawStatusText", "DrawGoalText", "DrawTimeBar"}));
    EXPECT_EQ(view::GoalLine2, u"ABCDEFGHIJKLM");  // Medium round 2
}

TEST_F(GameFlow, TimeRunningOutWhileTilesClearDefersTheHandOff) {
    PlayRound(LevelMedium);
    Game.TimeFactor = 0;  // the word buys no time
    Game.TimeFactorFloor = 0;
    // With 450 ms left, the frames 70 ms apart find 380 and then 310 ms. The bar counts as empty
    // from 333 down, so the second frame ends the game while tiles are still moving.
    vclock::Set(Game.RoundDeadline - 450);
    SubmitBottomWord();
    view::ClearCalls();
    vclock::Advance(140);  // two frames; the bar runs empty at the second
    EXPECT_EQ(Game.Phase, PhaseGameOver);
    EXPECT_EQ(Game.AnimationRunning, 1);
    // The phase changes at once, but the sound and the dialogs wait until the last tile has
    // landed.
    EXPECT_EQ(view::Count("Sound 4"), 0);
    EXPECT_EQ(view::Count("NameDialog"), 0);
    Tap();  // still falling: nothing
    EXPECT_EQ(Game.Phase, PhaseGameOver);
    PauseGame();  // an ending game can be paused while it animates
    EXPECT_EQ(Game.Paused, 1);
    vclock::Advance(5000);
    EXPECT_EQ(Game.AnimationRunning, 1);  // held still
    Tap();
    EXPECT_EQ(Game.Paused, 0);
    view::ClearCalls();
    vclock::RunUntilTimerStops();
    EXPECT_EQ(Game.AnimationRunning, 0);
    // The hand-off that was put off now runs in full, after the board is drawn at rest.
    EXPECT_EQ(view::Only({"DrawBoard", "Sound", "NameDialog", "TableDialog"}),
              (Calls{"DrawBoard", "Sound 4", "NameDialog", "TableDialog"}));
    EXPECT_EQ(Prefs.HighScoreTable[LevelMedium][0].Score, Game.Score);
    Tap();  // a new game
    EXPECT_EQ(Game.Phase, PhaseReady);
}

TEST_F(GameFlow, HandOffSavesBetweenTheDialogsAndTicksInsideThemStopTheTimer) {
    PlayRound(LevelHard);
    Game.Score = 900;
    const std::filesystem::path stored =
        std::filesystem::path(fixture::StoreFolder()) / "Quorvale Software" / "Tessaloom" / "Preferences";
    // With the file gone, its existence inside a dialog shows that this very hand-off has saved.
    std::filesystem::remove(stored);
    bool savedBeforeTable = false;
    // Both callbacks hold references to locals of this test, so they must run before it returns.
    view::DuringNameDialog = [&] { EXPECT_FALSE(std::filesystem::exists(stored)); };
    view::DuringTableDialog = [&] {
        savedBeforeTable = std::filesystem::exists(stored);
        // The new entry's index is set while the table is shown and cleared afterwards, as checked
        // below.
        EXPECT_EQ(ThisRun.NewHighScoreIndex, 0);
        MainWindowDrawing nested;  // a tick handled by the dialog's message loop
        GameTimerTick();
    };
    // The clock stands at the deadline with no tick delivered, so the tick inside the next Advance
    // ends the game.
    vclock::Set(Game.RoundDeadline);
    vclock::Advance(666);
    EXPECT_TRUE(savedBeforeTable);
    EXPECT_EQ(ThisRun.NewHighScoreIndex, NoHighScoreEntry);
    EXPECT_EQ(Prefs.HighScoreTable[LevelHard][0].Score, 900u);
    const Calls timer = view::Only({"TableDialog", "KillTimer"});
    // The first KillTimer comes from the nested tick while the table is open, the second from the
    // outer tick once the hand-off is done.
    EXPECT_EQ(timer, (Calls{"TableDialog", "KillTimer", "KillTimer"}));
}

TEST_F(GameFlow, ScoreEqualToTheFifthEntryEarnsNoPlace) {
    // The entries are 500, 490, 480, 470 and 460, so the score of 460 only ties with the last one.
    for (int slot = 0; slot < HighScoresPerLevel; ++slot) Prefs.HighScoreTable[LevelEasy][slot].Score = 500 - slot * 10;
    PlayRound(LevelEasy);
    Game.Score = 460;
    {
        // EndGame draws, so it needs an open drawing context; the braces close it again before the
        // checks.
        MainWindowDrawing drawing;
        EndGame();
    }
    EXPECT_EQ(view::Count("NameDialog"), 0);
    EXPECT_EQ(view::Count("Sound 4"), 1);
    EXPECT_EQ(ThisRun.NewHighScoreIndex, NoHighScoreEntry);
}

TEST_F(GameFlow, HighScoreGoesBelowEqualScores) {
    struct Case {
        std::vector<uint32_t> table;
        uint32_t score;
        int32_t slot;
        std::vector<uint32_t> after;
    };
    // `after` is the table once room has been made: entries from the slot on move down one and the
    // last drops out. InsertHighScore does not write the new score, so the slot still holds its
    // old value: 400 gets slot 3, where 300 stays and is also copied to slot 4. The largest 32-bit
    // score guards against a signed comparison.
    const Case cases[] = {
        {{500, 400, 400, 300, 0}, 400, 3, {500, 400, 400, 300, 300}},
        {{500, 400, 400, 300, 200}, 200, NoHighScoreEntry, {500, 400, 400, 300, 200}},
        {{0, 0, 0, 0, 0}, 0, NoHighScoreEntry, {0, 0, 0, 0, 0}},
        {{0, 0, 0, 0, 0}, 1, 0, {0, 0, 0, 0, 0}},
        {{9, 8, 7, 6, 5}, 0xFFFFFFFF, 0, {9, 9, 8, 7, 6}},
    };
    for (const Case& c : cases) {
        fixture::ResetAll();
        Game.Level = LevelMedium;
        Game.Score = c.score;
        for (int slot = 0; slot < 5; ++slot) Prefs.HighScoreTable[LevelMedium][slot].Score = c.table[slot];
        EXPECT_EQ(InsertHighScore(), c.slot);
        EXPECT_EQ(ThisRun.NewHighScoreIndex, c.slot);
        for (int slot = 0; slot < 5; ++slot) EXPECT_EQ(Prefs.HighScoreTable[LevelMedium][slot].Score, c.after[slot]);
        // The other levels' tables must stay untouched.
        for (int slot = 0; slot < 5; ++slot) EXPECT_EQ(Prefs.HighScoreTable[LevelEasy][slot].Score, 0u);
    }
}

TEST_F(GameFlow, NewGameWhileTilesFallEndsTheAnimation) {
    PlayRound(LevelMedium);
    SubmitBottomWord();
    ASSERT_EQ(Game.AnimationRunning, 1);
    {
        MainWindowDrawing drawing;
        StartNewGame();
    }
    EXPECT_EQ(Game.AnimationRunning, 0);
    EXPECT_EQ(Game.Phase, PhaseReady);
    for (const auto& row : Game.Board) {
        for (const Tile& tile : row) EXPECT_EQ(tile.Flags, 0u);
    }
    view::ClearCalls();
    // The animation's timer is still set after the new deal. Its next tick finds nothing to do and
    // stops it, so only one tick arrives in the whole second.
    EXPECT_EQ(vclock::Advance(1000), 1);
    EXPECT_EQ(view::Calls, (Calls{"KillTimer"}));
}

TEST_F(GameFlow, FramesArePacedFromTheLastFrame) {
    PlayRound(LevelEasy);
    // Easy has no round clock, so the timer seen here serves the animation alone.
    SubmitBottomWord();
    EXPECT_EQ(view::TimerPeriod, 70);
    // 30 of the 70 ms between frames have passed, so the early tick must ask for the remaining 40.
    vclock::Set(vclock::Now() + 30);
    view::ClearCalls();
    GameTimerTick();  // early: no frame, the rest of the interval
    EXPECT_EQ(view::Count("DrawFallingColumn"), 0);
    EXPECT_EQ(view::Only({"SetTimer"}), (Calls{"SetTimer 40"}));
    vclock::Set(vclock::Now() + 100);
    // This tick comes 130 ms after the last frame. The delay is not made up with extra frames;
    // pacing starts again from this one.
    GameTimerTick();  // late: a frame, and the next one 70 ms after it
    EXPECT_GT(view::Count("DrawFallingColumn"), 0);
    EXPECT_EQ(Game.LastFrameTick, vclock::Now());
    EXPECT_EQ(view::TimerPeriod, 70);
}

// A game stored by an earlier run may carry a LastFrameTick from a tick
// counter that was further on than ours.
TEST_F(GameFlow, StoredFrameTickFarAheadIsDueNow) {
    struct Case {
        int32_t ahead;
        int32_t period;
    };
    // The wait is ahead + 70, not below 0: a frame 30 ms ago leaves 40, and one 50 ms ahead gives
    // 120. Beyond 70 ahead the stored tick is not believed and the frame is due at once, so 70
    // waits 140 but 71 waits 0. Without that limit, a tick 1000000 ahead would hold the tiles
    // still for over 16 minutes.
    for (const Case c : {Case{1000000, 0}, Case{71, 0}, Case{70, 140}, Case{50, 120}, Case{0, 70}, Case{-30, 40},
                         Case{-1000000, 0}}) {
        fixture::ResetAll();
        PlayRound(LevelHard);
        TryAddTile(7, 0, false);
        {
            // Clearing begins and is paused at once, which leaves a record with a running
            // animation, as a stored game could have.
            MainWindowDrawing drawing;
            StartClearing();
            PauseGame();
        }
        // The cast turns a negative offset into its unsigned equivalent, so the addition wraps
        // round to an earlier tick.
        Game.LastFrameTick = vclock::Now() + static_cast<uint32_t>(c.ahead);
        Tap();  // resumes
        EXPECT_EQ(view::TimerPeriod, c.period) << "ahead " << c.ahead;
        vclock::Advance(static_cast<uint32_t>(c.period));
        // The limit is needed because the round clock at Hard keeps the timer going after the
        // tiles have landed.
        vclock::RunUntilTimerStops(3000);
        EXPECT_EQ(Game.AnimationRunning, 0) << "ahead " << c.ahead;
    }
}

TEST_F(GameFlow, RoundSpanningTheTickWrapRunsItsFullTime) {
    vclock::Set(0xFFFF0000u);  // 65.5 s before the counter wraps
    PlayRound(LevelMedium);
    // The counter is now 70000 - 65536 = 4464, and the deadline, which wrapped when the round
    // began, is 54464. The difference is still the right 50000.
    vclock::Advance(70000);  // past the wrap
    PauseGame();
    EXPECT_EQ(Game.TimeRemaining, RoundTime - 70000);
    vclock::Advance(5000);
    Tap();
    // This leaves 400 ms, above the 333 at which the bar is empty, so the round must still be on.
    vclock::Advance(RoundTime - 70000 - 400);
    EXPECT_EQ(Game.Phase, PhasePlaying);
    EXPECT_GT(TimeLeft(), 0u);
    vclock::Advance(800);
    EXPECT_EQ(Game.Phase, PhaseGameOver);
}

TEST_F(GameFlow, PausedReadyAndIdleIgnorePause) {
    PauseGame();
    // Idle has nothing to pause, so the flag stays 0. In Ready it is already 1, and pausing again
    // draws nothing.
    EXPECT_EQ(Game.Paused, 0);
    Tap();
    view::ClearCalls();
    PauseGame();
    EXPECT_EQ(Game.Paused, 1);
    EXPECT_TRUE(view::Calls.empty());
}

TEST_F(GameFlow, TapBelowTheBoardPausesAndTheNextTapResumes) {
    PlayRound(LevelHard);
    // Eight rows of 24 end at 192, so y = 200 lies just below the last tile.
    HandleTap(50, 200);
    EXPECT_EQ(Game.Paused, 1);
    // The tap opens one context and PauseGame another inside it, so contexts must be able to nest.
    EXPECT_EQ(view::Calls, (Calls{"DC+", "DC+", "DrawBoard", "DrawStatusText", "DC-", "DC-"}));
    TapCell(0, 0);  // resumes only: nothing picked
    EXPECT_EQ(Game.Paused, 0);
    EXPECT_EQ(Game.PathLength, 0);
}

}  // namespace
