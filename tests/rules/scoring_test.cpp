// Word points, what an accepted or refused word does, the clock and the bonus.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/selection.h"
#include "rules/game_view.h"
#include "rules/round_clock.h"
#include "rules/word_scoring.h"
#include "state/run_constants.h"
#include "tests/support/logic/game_fixture.h"
#include "tests/support/logic/recording_view.h"
#include "tests/support/logic/test_dictionary.h"
#include "tests/support/logic/virtual_clock.h"

namespace {

// Row 0: CAT, then EARNS (five letters of value 1: 25 points).
constexpr const char* Letters =
    "CATEARNSX"
    "QIZJINXUT"
    "BDFGHJKMP"
    "RSTVWXYAE"
    "IOUEAIOUE"
    "LMNOPRSTU"
    "ABCDEFGHI"
    "JKLMNOPQR";

// The tests here share one Easy game: SetUp deals the board above and allows two words, and Submit
// picks a run of cells in row 0 and hands their word to the rules. A test sets the fields of the
// global Game it depends on after SetUp, then checks Game and the calls the recording view noted.
class Scoring : public LogicTest {
protected:
    void SetUp() override {
        LogicTest::SetUp();
        fixture::StartPlaying(LevelEasy, Letters);
        testdict::UseWords({"cat", "earns"});
    }
    // Picks the cells of row 0 from..to and submits their word.
    static void Submit(int from, int to) {
        for (int column = from; column <= to; ++column) TryAddTile(0, column, false);
        std::u16string lower;
        // SubmitWord gets the word in lower case, as the test dictionary spells it, while
        // CurrentWord holds capitals. Setting bit 0x20 turns 'A' (0x41) into 'a' (0x61), which
        // works for A to Z.
        for (const char16_t* c = Game.CurrentWord; *c; ++c) lower += static_cast<char16_t>(*c | 0x20);
        MainWindowDrawing drawing;
        SubmitWord(lower.c_str());
    }
};

// The points are the sum of the letter values times the number of letters: QUIT is (3 + 2 + 1 + 1)
// * 4 = 28 and CAT is (2 + 1 + 1) * 3 = 12.
TEST_F(Scoring, WordPointsAreLettersTimesTheirValues) {
    // A one-letter pick is worth the letter's own value.
    constexpr uint32_t Values[26] = {
        1, 3, 2, 1, 1, 4, 2, 3, 1, 5, 4, 1, 2,  // A..M
        1, 1, 2, 3, 1, 1, 1, 2, 4, 4, 5, 3, 5,  // N..Z
    };
    for (int letter = 0; letter < 26; ++letter) {
        Game.CurrentWord[0] = static_cast<char16_t>(u'A' + letter);
        Game.CurrentWord[1] = 0;
        EXPECT_EQ(WordPoints(), Values[letter]) << static_cast<char>('A' + letter);
    }
    struct Case {
        const char16_t* word;
        uint32_t points;
    };
    for (const Case& c : {Case{u"QUIT", 28}, Case{u"JINX", 48}, Case{u"QUIZ", 44}, Case{u"CAT", 12},
                          Case{u"QU", 10}, Case{u"E", 1}, Case{u"", 0}, Case{u"ZZZZZZZZ", 320}}) {
        std::u16string word = c.word;
        std::copy(word.begin(), word.end(), Game.CurrentWord);
        // std::copy leaves out the ending zero. Without this line CAT, coming after QUIZ, would be
        // read as CATZ.
        Game.CurrentWord[word.size()] = 0;
        EXPECT_EQ(WordPoints(), c.points) << std::string(word.begin(), word.end());
    }
}

TEST_F(Scoring, AcceptedWordScoresBuysTimeAndClears) {
    Game.TimeFactor = 98;
    Game.TimeFactorFloor = 78;
    Game.TimeFactorStep = -2;
    // The offset brings in the 125 / 100 below. EasyReserveCases does not set it and gains the
    // plain 12 * 100 = 1200 for a factor of 100.
    Game.OffsetColumns = 1;
    Game.TimeRemaining = 100000;
    Submit(0, 2);  // CAT, 12 points
    EXPECT_EQ(Game.Score, 12u);
    // f = 98 * 125 / 100 = 122; gain 1464; the word costs 6000.
    EXPECT_EQ(Game.TimeRemaining, 100000u + 1464u - 6000u);
    // The step of -2 applies after the gain is worked out: this word still earned at 98, the next
    // one would earn at 96.
    EXPECT_EQ(Game.TimeFactor, 96u);
    EXPECT_EQ(Game.WordsLeft, 98u);
    EXPECT_EQ(view::Drawn(),
              (std::vector<std::string>{"DrawScoreValue", "DrawTimeBar", "DrawCell 0 0", "DrawCell 0 1", "DrawCell 0 2",
                                        "DrawStatusText", "DrawFallingColumn 0 1", "DrawGoalText", "Sound 0"}));
}

TEST_F(Scoring, FactorNeverFallsBelowItsFloor) {
    Game.TimeFactor = 91;
    Submit(0, 2);
    EXPECT_EQ(Game.TimeFactor, 90u);
    // The first word lands exactly on the floor of 90, so this one shows that a further step is
    // held there.
    Submit(3, 7);
    EXPECT_EQ(Game.TimeFactor, 90u);
}

TEST_F(Scoring, RefusedWordChangesNothingButTheSelection) {
    testdict::UseWords({});
    const GameState before = Game;
    Submit(0, 2);
    EXPECT_EQ(view::Drawn(), (std::vector<std::string>{"Sound 1", "DrawCell 0 0", "DrawCell 0 1", "DrawCell 0 2",
                                                       "DrawStatusText"}));
    EXPECT_EQ(Game.Score, before.Score);
    EXPECT_EQ(Game.TimeRemaining, before.TimeRemaining);
    EXPECT_EQ(Game.TimeFactor, before.TimeFactor);
    EXPECT_EQ(Game.WordsLeft, before.WordsLeft);
    EXPECT_EQ(Game.PathLength, 0);
    EXPECT_EQ(Game.Board[0][0].Flags, 0u);
}

TEST_F(Scoring, EasyReserveCases) {
    struct Case {
        uint32_t reserve;
        uint32_t factor;  // with the 12 points of CAT
        uint32_t expected;
    };
    // The gain is added and the 6000 taken off before the limits apply: 119000 + 9000 - 6000 =
    // 122000 is cut to 120000, whereas capping the gain first would leave 114000. At the low end
    // 4800 + 1200 - 6000 is exactly 0, and one more leaves 1.
    for (const Case& c : {Case{119000, 750, 120000}, Case{10000, 100, 5200}, Case{4000, 122, 0}, Case{4800, 100, 0},
                          Case{4801, 100, 1}}) {
        // The word before has set the tiles of CAT clearing and may have ended the game, so each
        // case needs a new deal.
        fixture::StartPlaying(LevelEasy, Letters);
        Game.TimeRemaining = c.reserve;
        Game.TimeFactor = c.factor;
        Submit(0, 2);
        EXPECT_EQ(Game.TimeRemaining, c.expected) << c.reserve << " " << c.factor;
    }
}

TEST_F(Scoring, EmptiedReserveEndsTheGameAfterTheTilesStartClearing) {
    // 4000 + 1464 - 6000 is below zero, so the reserve is empty, yet the word's points still
    // count.
    Game.TimeRemaining = 4000;
    Game.TimeFactor = 122;
    Submit(0, 2);
    EXPECT_EQ(Game.Phase, PhaseGameOver);
    EXPECT_EQ(Game.Score, 12u);
    EXPECT_EQ(Game.AnimationRunning, 1);
    EXPECT_EQ(view::Count("Sound 0"), 0);
    EXPECT_EQ(view::Count("Sound 4"), 0);  // the hand-off waits for the last tile
}

TEST_F(Scoring, GoalMetWinsEvenWhenTheReserveRunsOut) {
    Game.TimeRemaining = 4000;
    Game.TimeFactor = 122;
    // CAT is the last word needed and also empties the reserve, as in the test above; the goal has
    // to win over the empty clock.
    Game.WordsLeft = 1;
    Submit(0, 2);
    EXPECT_EQ(Game.Phase, PhaseRoundWon);
    EXPECT_EQ(view::Only({"Sound"}), (std::vector<std::string>{"Sound 3"}));
}

TEST_F(Scoring, OvershootAtMediumIsPulledBackToRoundTime) {
    Game.Level = LevelMedium;
    // 118000 + 5000 = 123000 passes the limit of 120000. Medium does not take the 6000 of Easy
    // here: that would leave 117000 and nothing to pull back.
    Game.RoundDeadline = vclock::Now() + 118000;
    Game.TimeFactor = 200;
    Submit(3, 7);  // EARNS, 25 points: gain 5000
    EXPECT_EQ(Game.RoundDeadline, vclock::Now() + RoundTime);
    EXPECT_EQ(TimeLeft(), RoundTime);
}

// A finished game has 0 left, and a paused or won one keeps the stored 7777. Idle, or ready and
// not paused, shows the full 120000. In play, Easy reads the stored reserve, while Medium and Hard
// measure the distance to the deadline, held between 0 and 120000.
TEST_F(Scoring, TimeLeftByPhase) {
    struct Case {
        int phase;
        uint8_t paused;
        int level;
        int32_t deadlineAhead;
        uint32_t expected;
    };
    const Case cases[] = {
        {PhaseGameOver, 0, LevelMedium, 50000, 0},  {PhasePlaying, 1, LevelMedium, 50000, 7777},
        {PhaseRoundWon, 0, LevelHard, 50000, 7777}, {PhaseIdle, 0, LevelMedium, 50000, 120000},
        {PhaseReady, 1, LevelMedium, 50000, 7777},  {PhaseReady, 0, LevelMedium, 50000, 120000},
        {PhasePlaying, 0, LevelEasy, 50000, 7777},  {PhasePlaying, 0, LevelMedium, 50000, 50000},
        {PhasePlaying, 0, LevelHard, 0, 0},         {PhasePlaying, 0, LevelHard, -1, 0},
        {PhasePlaying, 0, LevelHard, 130000, 120000},
    };
    for (const Case& c : cases) {
        Game.Phase = c.phase;
        Game.Paused = c.paused;
        Game.Level = c.level;
        Game.TimeRemaining = 7777;
        // The cast makes -1 the largest uint32_t, and the unsigned sum wraps to one tick before
        // now.
        Game.RoundDeadline = vclock::Now() + static_cast<uint32_t>(c.deadlineAhead);
        EXPECT_EQ(TimeLeft(), c.expected) << c.phase << " " << int(c.paused) << " " << c.level << " " << c.deadlineAhead;
    }
}

TEST_F(Scoring, DeadlineAcrossTheTickWrapStillLiesAhead) {
    vclock::Set(0xFFFFF000u);
    Game.Level = LevelMedium;
    Game.RoundDeadline = vclock::Now() + 50000;  // wraps past zero
    EXPECT_EQ(TimeLeft(), 50000u);
    vclock::Set(0x00000100u);  // the counter has wrapped too
    EXPECT_EQ(TimeLeft(), 50000u - 0x1000u - 0x100u);
}

TEST_F(Scoring, RoundBonusCases) {
    struct Case {
        uint32_t left;
        int32_t round;
        uint32_t percent;
        uint32_t bonus;
    };
    // The percentage is of 120000, rounded half up: 45000 is 37.5 and gives 38, 599 gives 0 and
    // 600 gives 1. The points are that percentage times the round, with the round counted as 10 at
    // most: 38 * 12 would be 456, but the bonus is 380.
    for (const Case& c : {Case{45000, 3, 38, 114}, Case{45000, 12, 38, 380}, Case{599, 5, 0, 0}, Case{600, 5, 1, 5},
                          Case{60000, 1, 50, 50}, Case{60000, 14, 50, 500}, Case{120000, 10, 100, 1000},
                          Case{0, 7, 0, 0}}) {
        Game.TimeRemaining = c.left;
        Game.Round = c.round;
        const Bonus bonus = RoundBonus();
        EXPECT_EQ(bonus.Percent, c.percent) << c.left;
        EXPECT_EQ(bonus.Points, c.bonus) << c.left << " round " << c.round;
    }
}

TEST_F(Scoring, RowBlastPrice) {
    Game.RowBlastPenalty = 310;  // Easy round 1
    Game.TimeRemaining = 10000;
    {
        MainWindowDrawing drawing;
        ChargeRowBlastTime();
    }
    // A penalty unit costs ten ticks: 310 takes 3100 from the reserve.
    EXPECT_EQ(Game.TimeRemaining, 6900u);
    EXPECT_EQ(Game.TimeFactor, 99u);
    EXPECT_EQ(view::Drawn(), (std::vector<std::string>{"DrawTimeBar"}));
    Game.TimeRemaining = 2000;
    ChargeRowBlastTime();
    EXPECT_EQ(Game.TimeRemaining, 0u);

    for (auto [level, penalty, cost] : {std::tuple{LevelMedium, 100u, 1000u}, std::tuple{LevelHard, 150u, 1500u}}) {
        Game.Level = level;
        Game.RowBlastPenalty = penalty;
        Game.RoundDeadline = vclock::Now() + 500;
        ChargeRowBlastTime();
        // Unlike the Easy reserve, which stops at 0, the deadline may move behind the present;
        // TimeLeft then reports 0.
        EXPECT_EQ(Game.RoundDeadline, vclock::Now() + 500 - cost);  // may pass
        EXPECT_EQ(TimeLeft(), 0u);
    }
}

}  // namespace
