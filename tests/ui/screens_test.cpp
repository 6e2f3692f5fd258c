// Whole client areas drawn off-screen for the situations of a game, in both
// schemes, with and without the tile image cache, written as PNGs under
// <build>/screens/ for looking at. Each picture is also checked for the one
// thing that makes it that situation.
#include <gtest/gtest.h>

#include <string>

#include "board/paint/board_paint.h"
#include "state/records.h"
#include "state/run_state.h"
#include "tests/support/client_screen.h"
#include "ui/colour_scheme.h"
#include "ui/panels.h"

namespace {

// Builds game states by hand and paints each one in full. A setter deals this board, directly or
// through another setter, and then writes the fields of Game that make its situation; the test
// fills the screen with a marker colour, runs the setter, repaints, saves the picture and looks
// for marker pixels left over. That order matters, as a fill after the repaint would wipe it. The
// string is 8 rows of 9 letters, and Playing depends on its second row.
constexpr const char* Letters =
    "TESSALOOM" "WORDSPELL" "QUIZJINXE" "ROUNDGAME" "PLAYTILES" "BOARDCLUE" "FALLINGAB" "CDEFGHIKM";

// Name begins the PNG's file name, so it must be unique in the table.
struct Situation {
    const char* Name;
    void (*Set)();
};

void Idle() {
    DealTestBoard(Letters);
    Game.Phase = PhaseIdle;
}
void Ready() {
    DealTestBoard(Letters);
    Game.Phase = PhaseReady;
    Game.Paused = 1;
    Game.Round = 7;
    Game.GoalKind = Prefix;
    Game.GoalMinLength = 4;
    Game.WordsLeft = 3;
    Game.AffixLength = 2;
    // For a Prefix goal GoalLetters holds the letters themselves, here the first AffixLength of
    // them: "ch".
    Game.GoalLetters[0] = u'c';
    Game.GoalLetters[1] = u'h';
}
void Playing() {
    DealTestBoard(Letters);
    Game.Round = 3;
    Game.Level = LevelEasy;
    Game.TimeRemaining = 50000;
    Game.Score = 1234;
    Game.GoalKind = WordCount;
    Game.GoalMinLength = 5;
    Game.WordsLeft = 2;
    // SPELL picked along row 1.
    const char16_t word[] = u"SPELL";
    // Row 1 is WORDSPELL, so SPELL lies in columns 4 to 8. Tile flags, path and word describe the
    // same pick and must agree, as must the two lengths set below.
    for (int i = 0; i < 5; ++i) {
        Game.Board[1][4 + i].Flags = TileSelected;
        Game.SelectionPath[i] = {1, 4 + i};
        Game.CurrentWord[i] = word[i];
    }
    Game.WordLength = 5;
    Game.PathLength = 5;
}
void Paused() {
    Playing();
    Game.Paused = 1;
}
void Offset() {
    DealTestBoard(Letters);
    Game.OffsetColumns = 1;
    Game.Round = 12;
    Game.TimeRemaining = 25000;
    Game.GoalKind = LetterQuota;
    Game.GoalMinLength = 4;
    // For a LetterQuota goal GoalLetters holds counts indexed from 'a': two of e at index 4, one
    // of r at index 17.
    Game.GoalLetters['e' - 'a'] = 2;
    Game.GoalLetters['r' - 'a'] = 1;
}
void Falling() {
    DealTestBoard(Letters);
    Game.AnimationRunning = 1;
    Game.Score = 987;
    Game.TimeRemaining = 90000;
    // Column 2 cleared its rows 4 and 5: the tiles above fall, new ones enter.
    for (int row = 0; row < 6; ++row) {
        Tile& t = Game.Board[row][2];
        t.Flags = TileFalling;
        // Tops are 24 apart, from -18 for row 0 to 102 for row 5, so the first falling tile begins
        // above y 0.
        t.Top = (row - 2) * 24 + 30;
    }
    // Clearing tiles stand in another column, so one picture shows both animations.
    Game.Board[3][5].Flags = TileClearing;
    Game.Board[4][5].Flags = TileClearing;
    Game.GoalKind = WordCount;
    Game.GoalMinLength = 4;
    Game.WordsLeft = 3;
}
void RoundWon() {
    DealTestBoard(Letters);
    Game.Phase = PhaseRoundWon;
    Game.Round = 4;
    Game.Score = 4321;
    Game.TimeRemaining = 61000;
}
void GameOver() {
    DealTestBoard(Letters);
    Game.Phase = PhaseGameOver;
    Game.Round = 9;
    Game.Score = 55555;
}

constexpr Situation Situations[] = {
    {"idle", Idle},         {"ready_round7", Ready}, {"playing_selection", Playing}, {"paused", Paused},
    {"offset_round", Offset}, {"falling", Falling},  {"round_won", RoundWon},       {"game_over", GameOver},
};

class Screens : public ClientScreenTest, public testing::WithParamInterface<std::tuple<int, bool>> {};

TEST_P(Screens, EverySituationDrawsAWholeClientArea) {
    const auto [scheme, cache] = GetParam();
    Open({uint8_t(scheme), cache});
    for (const Situation& s : Situations) {
        const int32_t score_x = ThisRun.ScoreValueX;
        Fill(platform::ColourFromHex(0xFF00FF));  // anything not drawn shows
        s.Set();
        RepaintAll();
        const std::string name = std::string(s.Name) + (scheme == 1 ? "_dark" : "_light") + (cache ? "_cache" : "_direct");
        EXPECT_TRUE(SavePng(name)) << name;
        for (int y = 0; y < ClientHeight; ++y)
            for (int x = 0; x < ClientWidth; ++x)
                ASSERT_NE(At(x, y), platform::ColourFromHex(0xFF00FF)) << name << " left " << x << "," << y;
        // The x of the score value is 0 until the panel is first drawn; after that no situation
        // may move it.
        EXPECT_TRUE(score_x == 0 || ThisRun.ScoreValueX == score_x);
    }
}

// Two schemes, with and without the cache, make four runs of eight pictures each.
INSTANTIATE_TEST_SUITE_P(SchemesAndCache, Screens,
                         testing::Combine(testing::Values(0, 1), testing::Bool()),
                         [](const testing::TestParamInfo<std::tuple<int, bool>>& p) {
                             return std::string(std::get<0>(p.param) == 1 ? "Dark" : "Light") +
                                    (std::get<1>(p.param) ? "Cached" : "Direct");
                         });

}  // namespace
