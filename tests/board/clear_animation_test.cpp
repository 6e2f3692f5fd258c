// The clearing animation: countdowns, removal, falling, landing, timing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/clear_animation.h"
#include "board/selection.h"
#include "rules/game_view.h"
#include "rules/timer_pacing.h"
#include "state/run_constants.h"
#include "tests/support/logic/game_fixture.h"
#include "tests/support/logic/recording_view.h"
#include "tests/support/logic/virtual_clock.h"

namespace {

constexpr const char* Letters =
    "ABCDEFGHI"
    "JKLMNOPRS"
    "TUVWXYZAB"
    "CDEFGHIJK"
    "LMNOPRSTU"
    "VWXYZABCD"
    "EFGHIJKLM"
    "NOPRSTUVW";

class ClearAnimation : public LogicTest {
protected:
    void SetUp() override {
        LogicTest::SetUp();
        fixture::StartPlaying(LevelEasy, Letters);
    }
    // Picks the cells (adjacency is not the animation's concern) and clears them.
    static void Clear(std::initializer_list<CellPos> path) {
        for (const CellPos& cell : path) TryAddTile(cell.Row, cell.Column, false);
        MainWindowDrawing drawing;
        StartClearing();
    }
    // One timer frame later; exactly one tick is due.
    static void NextFrame() { ASSERT_EQ(vclock::Advance(FrameMs), 1); }
    static int ClearingIn(int column) {
        int n = 0;
        for (int row = 0; row < BoardRows; ++row) n += (Game.Board[row][column].Flags & TileClearing) ? 1 : 0;
        return n;
    }
    static bool AtRest(int column) {
        for (int row = 0; row < BoardRows; ++row) {
            const Tile& tile = Game.Board[row][column];
            if (tile.Flags != 0 || tile.Top != row * 24) return false;
        }
        return true;
    }
};

TEST_F(ClearAnimation, OneTileAtTheBottomTimeline) {
    Clear({{7, 4}});
    // Frame 1 ran inside StartClearing: removed, the column moved down one row
    // in the array without moving on screen, a new tile above the top edge.
    EXPECT_EQ(Game.AnimationRunning, 1);
    EXPECT_EQ(Game.Board[7][4].Letter, u'I');  // the old row-6 tile
    EXPECT_EQ(Game.Board[7][4].Top, 144);
    EXPECT_EQ(Game.Board[7][4].FallSpeed, 3);
    EXPECT_EQ(Game.Board[1][4].Letter, u'E');  // the old row-0 tile
    EXPECT_EQ(Game.Board[1][4].Top, 0);
    EXPECT_EQ(Game.Board[0][4].Top, -24);
    for (int row = 0; row < BoardRows; ++row) EXPECT_EQ(Game.Board[row][4].Flags, static_cast<uint32_t>(TileFalling));
    EXPECT_EQ(view::Only({"SetTimer"}), (std::vector<std::string>{"SetTimer 70"}));

    std::vector<int> landedIn(BoardRows, 0);
    std::vector<int> newTileTops{Game.Board[0][4].Top};
    int frame = 1;
    while (Game.AnimationRunning && frame < 40) {
        NextFrame();
        ++frame;
        for (int row = 0; row < BoardRows; ++row) {
            if (!landedIn[row] && !(Game.Board[row][4].Flags & TileFalling)) landedIn[row] = frame;
        }
        newTileTops.push_back(Game.Board[0][4].Top);
    }
    EXPECT_EQ(frame, 13);  // frame 13 finds no active column
    EXPECT_EQ(landedIn, (std::vector<int>{12, 11, 10, 9, 8, 7, 6, 5}));
    EXPECT_EQ(newTileTops, (std::vector<int>{-24, -24, -24, -24, -24, -24, -24, -24, -21, -15, -6, 0, 0}));
    EXPECT_TRUE(AtRest(4));
    EXPECT_EQ(view::TimerPeriod, -1);  // Easy: no clock without an animation
    // Only the column that moves is drawn, once per frame while it falls.
    EXPECT_EQ(view::Count("DrawFallingColumn 4 8"), 5);  // frames 1 to 5
    EXPECT_EQ(view::Count("DrawFallingColumn"), 12);
}

TEST_F(ClearAnimation, NewTilesComeInCloseBehindEachOther) {
    // The first six picks all clear in frame 1: six new tiles wait above the board.
    Clear({{2, 2}, {3, 2}, {4, 2}, {5, 2}, {6, 2}, {7, 2}});
    std::vector<int> tops;
    for (int row = 0; row < BoardRows; ++row) tops.push_back(Game.Board[row][2].Top);
    EXPECT_EQ(tops, (std::vector<int>{-144, -120, -96, -72, -48, -24, 0, 24}));

    // The topmost trails the rest: it starts once a gap opens below it, gains
    // one pixel of speed a frame while it lags more than 3 behind the tile
    // below, and is pulled to 12 pixels behind that tile when it falls further.
    std::vector<int> trailTops{Game.Board[0][2].Top};
    std::vector<int> trailSpeeds{Game.Board[0][2].FallSpeed};
    int frame = 1;
    while (Game.AnimationRunning && frame < 40) {
        NextFrame();
        ++frame;
        trailTops.push_back(Game.Board[0][2].Top);
        trailSpeeds.push_back(Game.Board[0][2].FallSpeed);
    }
    EXPECT_EQ(frame, 16);  // frame 16 finds no active column
    EXPECT_EQ(trailTops, (std::vector<int>{-144, -144, -144, -144, -144, -144, -144, -144, -140, -120, -96, -69, -39,
                                           -6, 0, 0}));
    EXPECT_EQ(trailSpeeds, (std::vector<int>{0, 0, 0, 0, 0, 0, 0, 4, 8, 24, 27, 30, 33, 36, 0, 0}));
    EXPECT_TRUE(AtRest(2));
}

TEST_F(ClearAnimation, ColumnsClearInTheOrderOfTheirFirstPick) {
    Clear({{5, 4}, {5, 3}, {6, 4}, {6, 5}});
    EXPECT_EQ(ClearingIn(4), 0);  // frame 1: both tiles of column 4
    EXPECT_EQ(ClearingIn(3), 1);
    EXPECT_EQ(ClearingIn(5), 1);
    NextFrame();
    EXPECT_EQ(ClearingIn(3), 0);  // frame 2
    NextFrame();
    EXPECT_EQ(ClearingIn(5), 1);  // frame 3: nothing
    NextFrame();
    EXPECT_EQ(ClearingIn(5), 0);  // frame 4
    vclock::RunUntilTimerStops();
    for (int column = 0; column < BoardColumns; ++column) EXPECT_TRUE(AtRest(column)) << column;
}

TEST_F(ClearAnimation, WordDuringARunningAnimationWaitsForTheNextFrame) {
    Clear({{7, 0}});
    vclock::Advance(30);
    view::ClearCalls();
    Clear({{7, 8}});
    EXPECT_EQ(Game.Board[7][8].Flags, static_cast<uint32_t>(TileClearing));
    EXPECT_EQ(Game.Board[7][8].ClearCountdown, 1);
    EXPECT_EQ(view::Count("SetTimer"), 0);
    EXPECT_EQ(view::Count("DrawFallingColumn"), 0);
    ASSERT_EQ(vclock::Advance(40), 1);  // paced from the first word's frame
    EXPECT_EQ(Game.Board[7][8].Flags, static_cast<uint32_t>(TileFalling));
}

TEST_F(ClearAnimation, ClearingTilePushedDownKeepsCountingAndOthersFallTwice) {
    // Column 4 is picked last of eight: its tile clears in frame 8.
    Clear({{6, 0}, {6, 1}, {6, 2}, {6, 3}, {6, 5}, {6, 6}, {6, 7}, {6, 4}});
    EXPECT_EQ(Game.Board[6][4].ClearCountdown, 7);
    EXPECT_NE(Game.Board[5][4].Flags & TilePendingFall, 0u);
    // The tile below it was never above a clearing tile: a new word takes it.
    Clear({{7, 4}});
    NextFrame();  // frame 2: (7, 4) goes, the clearing tile drops into row 7
    const Tile& pushed = Game.Board[7][4];
    EXPECT_EQ(pushed.Flags, static_cast<uint32_t>(TileClearing | TileFalling));
    EXPECT_EQ(pushed.ClearCountdown, 6);
    for (int frame = 3; frame <= 7; ++frame) NextFrame();
    // It has landed at the bottom; the tile above landed on it to fall again.
    EXPECT_EQ(Game.Board[7][4].Flags, static_cast<uint32_t>(TileClearing));
    EXPECT_EQ(Game.Board[7][4].Top, 168);
    EXPECT_EQ(Game.Board[6][4].Flags, static_cast<uint32_t>(TilePendingFall));
    EXPECT_EQ(Game.Board[6][4].Top, 144);
    NextFrame();  // frame 8: the countdown ends where the tile is
    EXPECT_EQ(ClearingIn(4), 0);
    EXPECT_EQ(Game.Board[7][4].Flags, static_cast<uint32_t>(TileFalling));
    vclock::RunUntilTimerStops();
    EXPECT_TRUE(AtRest(4));
}

// The game never stores a Clearing tile whose countdown has run out; one read
// from a damaged file vanishes in the next frame instead of never.
TEST_F(ClearAnimation, StoredClearingTileWithoutCountdownLeftVanishesAtOnce) {
    for (const int32_t countdown : {0, -5, INT32_MIN}) {
        fixture::StartPlaying(LevelEasy, Letters);
        Game.Board[7][3].Flags = TileClearing;
        Game.Board[7][3].ClearCountdown = countdown;
        for (int row = 0; row < 7; ++row) Game.Board[row][3].Flags = TilePendingFall;
        Game.AnimationRunning = 1;
        {
            MainWindowDrawing drawing;
            AnimationFrame();
        }
        EXPECT_EQ(ClearingIn(3), 0) << countdown;
        EXPECT_EQ(Game.Board[7][3].Letter, u'H') << countdown;  // the old row-6 tile
        ScheduleTimer();
        vclock::RunUntilTimerStops();
        EXPECT_EQ(Game.AnimationRunning, 0) << countdown;
        EXPECT_TRUE(AtRest(3)) << countdown;
    }
}

TEST_F(ClearAnimation, NewTilesComeFromTheBag) {
    Game.GoalKind = WordCount;
    Game.GoalMinLength = 5;
    Game.BagCount = 2;
    Game.LetterBag[0] = u'X';
    Game.LetterBag[1] = u'X';
    Clear({{6, 6}, {7, 6}});
    EXPECT_EQ(Game.Board[0][6].Letter, u'X');
    EXPECT_EQ(Game.Board[1][6].Letter, u'X');
    EXPECT_EQ(Game.BagCount, 0);
}

}  // namespace
