// Round setup: the level tables, the time parameters and the goal generators.
#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

#include "platform/system/random.h"
#include "rules/round_setup.h"
#include "support/game_fixture.h"

namespace {

using RoundSetup = LogicTest;

// The next n values of the random stream from `seed`, which is left re-seeded.
std::vector<int> Peek(uint32_t seed, int n) {
    // Seeding again after the draws lets the code under test receive the very values returned
    // here.
    platform::SeedRand(seed);
    std::vector<int> values;
    for (int i = 0; i < n; ++i) values.push_back(platform::Rand());
    platform::SeedRand(seed);
    return values;
}

// For a quota goal, GoalLetters holds one count per letter, with 'a' at index 0.
int QuotaSum() { return std::accumulate(std::begin(Game.GoalLetters), std::end(Game.GoalLetters), 0); }

// For a prefix or suffix goal, the same array holds the affix as text, and AffixLength says how
// many characters of it count.
std::u16string Affix() { return std::u16string(Game.GoalLetters, Game.AffixLength); }

// A level and round, followed by the values SetUpRound must leave in the Game fields of similar
// name.
struct TimeCase {
    int level;
    int round;
    uint32_t penalty;
    uint32_t factor;
    uint32_t floor;
    int32_t step;
};

// Joins the game fixture with the parameter interface, so each case runs as a test of its own.
class TimeParameters : public RoundSetup, public ::testing::WithParamInterface<TimeCase> {};

TEST_P(TimeParameters, FollowLevelAndRound) {
    const TimeCase& c = GetParam();
    Game.Level = c.level;
    Game.Round = c.round;
    SetUpRound();
    EXPECT_EQ(Game.RowBlastPenalty, c.penalty);
    EXPECT_EQ(Game.TimeFactor, c.factor);
    EXPECT_EQ(Game.TimeFactorFloor, c.floor);
    EXPECT_EQ(Game.TimeFactorStep, c.step);
}

// The Easy rows fit a penalty of 300 + 10 * round up to 500 and a factor of 100 - 2 * round down
// to 30, so round 19 gives 490 and 62. The floor lies 20 below the factor on Easy and Hard, 25 on
// Medium. At round 2000000000 the product 10 * round no longer fits in 32 bits, so these cases
// fail if the limit is applied to an overflowed value.
INSTANTIATE_TEST_SUITE_P(Rounds, TimeParameters,
                         ::testing::Values(TimeCase{LevelEasy, 1, 310, 98, 78, -2}, TimeCase{LevelEasy, 19, 490, 62, 42, -2},
                                           TimeCase{LevelEasy, 20, 500, 60, 40, -2}, TimeCase{LevelEasy, 35, 500, 30, 10, -2},
                                           TimeCase{LevelEasy, 60, 500, 30, 10, -2}, TimeCase{LevelMedium, 1, 100, 153, 128, -1},
                                           TimeCase{LevelMedium, 18, 100, 120, 95, -1}, TimeCase{LevelHard, 1, 150, 134, 114, -1},
                                           TimeCase{LevelHard, 30, 150, 110, 90, -1},
                                           // A stored game may carry any round number.
                                           TimeCase{LevelEasy, 2000000000, 500, 30, 10, -2},
                                           TimeCase{LevelMedium, 2147483647, 100, 120, 95, -1},
                                           TimeCase{LevelHard, 2147483647, 150, 110, 90, -1}));

// Every table row gives its kind, offset, minimum length and word count.
TEST_F(RoundSetup, TableRoundsFollowTheirRows) {
    struct Level {
        int level;
        const RoundRecord* rows;
        int count;
    };
    // The counts are the numbers of rounds taken from each table; later rounds draw their goals at
    // random.
    const Level levels[] = {{LevelEasy, EasyRounds, 20}, {LevelMedium, MediumRounds, 12}, {LevelHard, HardRounds, 13}};
    for (const Level& level : levels) {
        for (int round = 1; round <= level.count; ++round) {
            SCOPED_TRACE("level " + std::to_string(level.level) + " round " + std::to_string(round));
            // Rounds count from 1, rows from 0.
            const RoundRecord& row = level.rows[round - 1];
            Game.Level = level.level;
            Game.Round = round;
            SetUpRound();
            EXPECT_EQ(Game.GoalKind, row.Kind);
            EXPECT_EQ(Game.OffsetColumns, row.Offset);
            EXPECT_EQ(Game.GoalMinLength, row.P3);
            if (row.Kind == LetterQuota) {
                // Indexed by the variant in P1: half the alphabet for 1 and 2, all of it for 3,
                // and for 5 three fixed letters plus P2 units. Slots 0 and 4 are fillers.
                const int expected[] = {0, 13, 13, 26, 0, 3 + row.P2};
                EXPECT_EQ(QuotaSum(), expected[row.P1]);
            } else {
                if (row.Kind != WordCount) {
                    // P1 selects a single letter when it is 1 and a pair otherwise.
                    EXPECT_EQ(Game.AffixLength, row.P1 == 1 ? 1u : 2u);
                }
                // The suffix "a" asks for one word less than the row says, and since the letter is
                // drawn at random, the test has to look at the result first.
                const bool lowered = row.Kind == Suffix && Affix() == u"a";
                EXPECT_EQ(Game.WordsLeft, row.P2 - (lowered ? 1u : 0u));
            }
        }
    }
}

// Index 12 is 'm', 13 is 'n' and 25 is 'z', so variant 1 ends where variant 2 begins. The zero at
// index 12 after the second call also shows that a new goal clears the counts of the one before.
TEST_F(RoundSetup, QuotaVariantsOneToThreeCoverTheirLetters) {
    GenerateLetterQuotaGoal(1, 0, 4);
    EXPECT_EQ(Game.GoalLetters[12], 1);
    EXPECT_EQ(Game.GoalLetters[13], 0);
    GenerateLetterQuotaGoal(2, 0, 4);
    EXPECT_EQ(Game.GoalLetters[12], 0);
    EXPECT_EQ(Game.GoalLetters[25], 1);
    GenerateLetterQuotaGoal(3, 0, 4);
    EXPECT_EQ(QuotaSum(), 26);
}

TEST_F(RoundSetup, ConsonantQuotasAddUpExactly) {
    const std::string pool = ConsonantPool;
    Game.Level = LevelEasy;
    Game.Round = 21;  // min(10 + 10, 18) = 18 units
    // The units are spread at random, so the exact total and the choice of letters are checked
    // over many seeds.
    for (uint32_t seed = 1; seed <= 200; ++seed) {
        platform::SeedRand(seed);
        GenerateLetterQuotaGoal(4, 0, 0);
        ASSERT_EQ(QuotaSum(), 18) << "seed " << seed;
        for (int letter = 0; letter < 26; ++letter) {
            // Letters with no quota are skipped; only those asked for must come from the consonant
            // pool.
            if (Game.GoalLetters[letter]) {
                EXPECT_NE(pool.find(char('a' + letter)), std::string::npos);
            }
        }
    }
    // Variant 5: J, X and Z once each plus the units one by one.
    Game.Level = LevelHard;
    Game.Round = 8;
    // Three fixed letters and 17 units make 20. J and Z may receive further units, hence the lower
    // bounds, while X must stay at exactly one.
    GenerateLetterQuotaGoal(5, 17, 4);
    EXPECT_EQ(QuotaSum(), 20);
    EXPECT_GE(Game.GoalLetters['j' - 'a'], 1);
    EXPECT_EQ(Game.GoalLetters['x' - 'a'], 1);
    EXPECT_GE(Game.GoalLetters['z' - 'a'], 1);
}

TEST_F(RoundSetup, DefaultMinimumLengthOfQuotaGoals) {
    struct Case {
        int level;
        int round;
        uint8_t offset;
        uint32_t expected;
    };
    // On Medium the default rises from 4 to 5 between rounds 16 and 17, but offset columns keep it
    // at 4 in round 17; Hard round 20 shows the same difference.
    const Case cases[] = {{LevelEasy, 40, 1, 5},    {LevelMedium, 16, 0, 4}, {LevelMedium, 17, 0, 5},
                          {LevelMedium, 17, 1, 4}, {LevelHard, 20, 0, 5},   {LevelHard, 20, 1, 4}};
    for (const Case& c : cases) {
        Game.Level = c.level;
        Game.Round = c.round;
        // The offset must be set before the call, because the default length depends on it.
        Game.OffsetColumns = c.offset;
        // The final 0 asks for the default minimum length; a value such as the 4 used in the tests
        // above would set it directly.
        GenerateLetterQuotaGoal(3, 0, 0);
        EXPECT_EQ(Game.GoalMinLength, c.expected) << c.level << " " << c.round << " " << int(c.offset);
    }
}

// The random stream is read in the order the rules give, reduced as they say.
TEST_F(RoundSetup, RandomGoalDrawsInOrder) {
    Game.Level = LevelMedium;
    Game.Round = 13;
    for (uint32_t seed = 1; seed <= 300; ++seed) {
        // The generator reads GoalKind as the kind of the previous round, so each seed starts from
        // LetterQuota, the kind that must then be refused.
        Game.GoalKind = LetterQuota;
        // The values are peeked before the call and walked in the same order below, so one draw
        // too many or too few in the generator shifts everything after it.
        std::vector<int> r = Peek(seed, 8);
        GenerateRandomGoal();
        ASSERT_EQ(Game.OffsetColumns, r[0] & 1);
        size_t next = 1;
        // The two low bits of a draw select the kind, and a draw that repeats the previous kind is
        // thrown away. With draws 8 and 6, 8 & 3 is 0, LetterQuota, and is skipped; 6 & 3 is 2, so
        // the goal is a Suffix.
        static const uint32_t kinds[] = {LetterQuota, Prefix, Suffix, WordCount};
        while (kinds[r[next] & 3] == LetterQuota) ++next;
        const uint32_t kind = kinds[r[next++] & 3];
        ASSERT_EQ(Game.GoalKind, kind) << "seed " << seed;
        if (kind == Prefix) {
            // Remainders 40 to 99 give a pair, so about three prefixes in five have two letters.
            const bool pair = r[next++] % 100 >= 40;
            ASSERT_EQ(Game.AffixLength, pair ? 2u : 1u);
            ASSERT_EQ(Game.GoalMinLength, pair ? 5u : 6u);
            ASSERT_EQ(Game.WordsLeft, pair ? 5u : 4u);  // Medium: 10 - m
            // The pools hold 34 pairs or 8 single letters, and the draw is reduced by whichever
            // applies.
            const int i = r[next] % (pair ? 34 : 8);
            std::string pool = pair ? PrefixPairs : PrefixLetters;
            // Pairs lie end to end in the pool: with i = 3 the pair is characters 6 and 7.
            std::u16string expected(pool.begin() + (pair ? 2 * i : i), pool.begin() + (pair ? 2 * i + 2 : i + 1));
            ASSERT_EQ(Affix(), expected);
        } else if (kind == Suffix) {
            // Suffixes split evenly between pairs and single letters, unlike prefixes.
            const bool pair = r[next++] % 100 >= 50;
            const int i = r[next] % (pair ? 6 : 5);
            std::string pool = pair ? SuffixPairs : SuffixLetters;
            std::u16string expected(pool.begin() + (pair ? 2 * i : i), pool.begin() + (pair ? 2 * i + 2 : i + 1));
            ASSERT_EQ(Affix(), expected);
            ASSERT_EQ(Game.GoalMinLength, 4u);
            // The usual five words drop to four for the suffix "a".
            ASSERT_EQ(Game.WordsLeft, expected == u"a" ? 4u : 5u);
        } else {
            // The remainder 0 to 2 gives a minimum length of 6, 7 or 8.
            ASSERT_EQ(Game.GoalMinLength, 6u + r[next] % 3);
        }
    }
}

// The first random round of a level follows the last row of its table.
TEST_F(RoundSetup, FirstRandomRoundsNeverRepeatThePreviousKind) {
    struct Case {
        int level;
        int lastTableRound;
    };
    for (const Case c : {Case{LevelEasy, 20}, Case{LevelMedium, 12}, Case{LevelHard, 13}}) {
        for (uint32_t seed = 1; seed <= 100; ++seed) {
            platform::SeedRand(seed);
            Game.Level = c.level;
            // The last table round is set up first so that GoalKind holds its kind when the random
            // round after it is drawn.
            Game.Round = c.lastTableRound;
            SetUpRound();
            const uint32_t tableKind = Game.GoalKind;
            Game.Round = c.lastTableRound + 1;
            SetUpRound();
            ASSERT_NE(Game.GoalKind, tableKind) << "level " << c.level << " seed " << seed;
            // Four more random rounds follow in order, each compared with the kind left by the one
            // before, so GoalKind must not be reset between them.
            for (int round = c.lastTableRound + 2; round < c.lastTableRound + 6; ++round) {
                const uint32_t previous = Game.GoalKind;
                Game.Round = round;
                SetUpRound();
                ASSERT_NE(Game.GoalKind, previous);
            }
        }
    }
}

// Runs the generator from seeds 1, 2, ... until `wanted` holds; fails if never.
template <typename Generate, typename Wanted>
void FindSeed(Generate generate, Wanted wanted) {
    // On success the Game state stays as the matching seed left it, so the caller can check its
    // other fields. FAIL returns from this helper only, and the calling test carries on after it.
    for (uint32_t seed = 1; seed < 2000; ++seed) {
        platform::SeedRand(seed);
        generate();
        if (wanted()) return;
    }
    FAIL() << "no seed gives the case";
}

TEST_F(RoundSetup, DefaultWordCountsOfAffixAndCountGoals) {
    struct Case {
        int level;
        uint8_t offset;
        uint32_t kind;
        uint32_t affixLength;  // 0 for WordCount
        uint32_t minLength;
        uint32_t words;
    };
    // Within a level and kind, a longer minimum means fewer words: the Hard suffix rows pair 5
    // letters with 5 words and 4 letters with 6. All suffixes here are pairs, so the reduction for
    // "a" plays no part.
    const Case cases[] = {
        {LevelMedium, 0, Prefix, 2, 5, 5}, {LevelEasy, 0, Prefix, 2, 5, 6},   {LevelHard, 0, Prefix, 2, 5, 6},
        {LevelEasy, 0, Prefix, 1, 6, 5},   {LevelMedium, 1, WordCount, 0, 8, 2}, {LevelEasy, 0, WordCount, 0, 8, 4},
        {LevelHard, 1, WordCount, 0, 6, 7}, {LevelHard, 0, Suffix, 2, 5, 5},  {LevelHard, 1, Suffix, 2, 4, 6},
        {LevelEasy, 0, Suffix, 2, 4, 7},   {LevelMedium, 0, Suffix, 2, 4, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " kind " + std::to_string(c.kind));
        Game.Level = c.level;
        // Round 30 lies beyond all three tables.
        Game.Round = 30;
        Game.OffsetColumns = c.offset;
        // Affix and minimum length are partly random, so a seed giving the wanted combination is
        // searched for. WordsLeft is kept out of the condition, which makes the check after it a
        // real one.
        FindSeed(
            [&] {
                // Zero arguments make the generators choose their own defaults instead of values
                // from a table row.
                if (c.kind == Prefix) GeneratePrefixGoal(0, 0, 0);
                if (c.kind == Suffix) GenerateSuffixGoal(0, 0, 0);
                if (c.kind == WordCount) GenerateWordCountGoal(0, 0);
            },
            [&] { return Game.GoalMinLength == c.minLength && (c.kind == WordCount || Game.AffixLength == c.affixLength); });
        EXPECT_EQ(Game.GoalKind, c.kind);
        EXPECT_EQ(Game.WordsLeft, c.words);
    }
}

TEST_F(RoundSetup, SuffixADrawnAtEasyRoundSevenAsksOneWordLess) {
    Game.Level = LevelEasy;
    Game.Round = 7;
    // Both searches use the same table row, so only the drawn letter differs: "y" keeps the row's
    // six words and "a" lowers them to five.
    FindSeed([] { SetUpRound(); }, [] { return Affix() == u"a"; });
    EXPECT_EQ(Game.WordsLeft, 5u);
    FindSeed([] { SetUpRound(); }, [] { return Affix() == u"y"; });
    EXPECT_EQ(Game.WordsLeft, 6u);
}

}  // namespace
