// Round setup: the level tables, the time parameters and the goal generators.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

#include "platform/system/random.h"
#include "rules/goal_generators.h"
#include "rules/round_setup.h"
#include "rules/round_tables.h"
#include "tests/support/logic/game_fixture.h"
#include "tests/support/logic/reference_rand.h"

namespace {

using RoundSetup = LogicTest;

constexpr uint32_t Q = LetterQuota, P = Prefix, S = Suffix, W = WordCount;

// The level tables: kind, P1, P2, P3 (minimum length), offset columns.
struct Row {
    // The kind decides how p1 and p2 are read. For affixes p1 is the affix length and p2 the
    // number of words; for quotas p1 is the variant and p2 the consonant units, used by variant 5;
    // for word counts p1 is unused.
    uint32_t kind;
    uint32_t p1;
    uint32_t p2;
    uint32_t p3;
    uint8_t offset;
};

// The position is the round: the fourth row, {P, 1, 10, 4, 0}, is round 4 and asks for ten words
// of 4+ letters with a one-letter prefix. The 20 rows cover rounds 1 to 20, and random goals start
// at 21.
const std::vector<Row> EasyTable = {
    {W, 0, 15, 4, 0}, {Q, 1, 0, 4, 0}, {W, 0, 12, 5, 0}, {P, 1, 10, 4, 0}, {W, 0, 8, 6, 1},
    {Q, 2, 0, 5, 1},  {S, 1, 6, 5, 0}, {W, 0, 5, 7, 0},  {Q, 3, 0, 4, 1},  {P, 2, 6, 5, 1},
    {S, 2, 6, 5, 1},  {W, 0, 6, 7, 1}, {Q, 3, 0, 5, 0},  {P, 1, 6, 6, 0},  {S, 1, 5, 6, 0},
    {W, 0, 4, 8, 0},  {Q, 3, 0, 5, 1}, {P, 1, 6, 6, 1},  {S, 1, 5, 6, 1},  {W, 0, 4, 8, 1},
};
const std::vector<Row> MediumTable = {
    {W, 0, 15, 4, 0}, {Q, 1, 0, 4, 0}, {W, 0, 7, 5, 0}, {P, 1, 6, 4, 0}, {W, 0, 4, 6, 1},  {Q, 2, 0, 4, 1},
    {S, 1, 6, 4, 1},  {W, 0, 4, 7, 0}, {Q, 3, 0, 3, 1}, {W, 0, 2, 8, 0}, {P, 2, 6, 4, 1}, {Q, 5, 14, 4, 0},
};
const std::vector<Row> HardTable = {
    {W, 0, 9, 5, 0}, {Q, 3, 0, 4, 1}, {P, 1, 6, 5, 0},  {W, 0, 6, 6, 1}, {Q, 2, 0, 5, 0},
    {S, 1, 5, 5, 1}, {W, 0, 5, 7, 0}, {Q, 5, 17, 4, 1}, {P, 2, 6, 5, 1}, {W, 0, 4, 8, 0},
    {Q, 3, 0, 5, 0}, {S, 2, 6, 5, 0}, {W, 0, 5, 7, 1},
};

// The letter pools of the goals, entry by entry.
const std::vector<std::u16string> PrefixLetterPool = {u"a", u"d", u"e", u"f", u"g", u"h", u"l", u"m"};
// The order is part of the expectation, since entries are picked by index: a value of 36 mod the
// 34 pairs gives entry 2, "bo". Sorting or inserting entries changes what each seed should yield.
const std::vector<std::u16string> PrefixPairPool = {
    u"ba", u"be", u"bo", u"br", u"bu", u"ca", u"ch", u"co", u"cr", u"de", u"di", u"ha",
    u"ho", u"in", u"la", u"ma", u"mi", u"mo", u"pa", u"pe", u"po", u"pr", u"ra", u"sa",
    u"sc", u"se", u"sh", u"sp", u"st", u"su", u"ta", u"to", u"tr", u"un"};
const std::vector<std::u16string> SuffixLetterPool = {u"a", u"l", u"n", u"t", u"y"};
const std::vector<std::u16string> SuffixPairPool = {u"al", u"ic", u"le", u"ly", u"st", u"te"};
// Fifteen letters, indexed by a draw mod 15. U is among them at index 11, while J, X and Z are
// missing because variant 5 hands those out separately.
constexpr char Consonants[] = "bcdfghkmnpquvwy";

// The next n values of the stream from `seed`; the game's stream is seeded alike.
std::vector<int> Peek(uint32_t seed, int n) {
    // The reference generator reads ahead, then the game's stream is seeded, so the game's next
    // draw is values[0]. Nothing else may draw between this call and the generator under test.
    fixture::ReferenceRand rand(seed);
    std::vector<int> values;
    for (int i = 0; i < n; ++i) values.push_back(rand.Next());
    platform::SeedRand(seed);
    return values;
}

int QuotaSum() { return std::accumulate(std::begin(Game.GoalLetters), std::end(Game.GoalLetters), 0); }

// Valid only for prefix and suffix goals, where the first AffixLength entries of GoalLetters are
// characters. For quota goals the same array holds 26 counts. The length is passed along because
// no terminator is assumed.
std::u16string Affix() { return std::u16string(Game.GoalLetters, Game.AffixLength); }

std::vector<int> Quotas() { return std::vector<int>(std::begin(Game.GoalLetters), std::end(Game.GoalLetters)); }

struct TimeCase {
    int level;
    int round;
    uint32_t penalty;
    uint32_t factor;
    uint32_t floor;
    int32_t step;
};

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

// The Easy rows fit a penalty of 300 plus 10 per round up to 500, and a factor of 100 minus 2 per
// round down to 30: round 19 gives 490 and 62. The floor lies 20 below the factor on Easy and Hard
// and 25 below on Medium. The huge rounds at the end would overflow 32 bits if multiplied before
// being limited.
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

// SetUpRound turns each row of a level table into its round's goal and offset.
TEST_F(RoundSetup, TableRoundsFollowTheirRows) {
    struct Level {
        int level;
        const std::vector<Row>& rows;
    };
    const Level levels[] = {{LevelEasy, EasyTable}, {LevelMedium, MediumTable}, {LevelHard, HardTable}};
    for (const Level& level : levels) {
        for (int round = 1; round <= static_cast<int>(level.rows.size()); ++round) {
            SCOPED_TRACE("level " + std::to_string(level.level) + " round " + std::to_string(round));
            const Row& row = level.rows[round - 1];
            Game.Level = level.level;
            Game.Round = round;
            // The test sets no seed, so it checks only what holds for any draw: sums and lower
            // bounds for variant 5, and the length of an affix instead of its letters.
            SetUpRound();
            EXPECT_EQ(Game.GoalKind, row.kind);
            EXPECT_EQ(Game.OffsetColumns, row.offset);
            EXPECT_EQ(Game.GoalMinLength, row.p3);
            if (row.kind == LetterQuota) {
                std::vector<int> expected(26, 0);
                // Variant 1 asks for A to M, variant 2 for N to Z and variant 3 for both halves,
                // which is why each half is left out for just one variant.
                if (row.p1 != 2) std::fill(expected.begin(), expected.begin() + 13, 1);  // A..M
                if (row.p1 != 1) std::fill(expected.begin() + 13, expected.end(), 1);    // N..Z
                if (row.p1 == 5) {
                    // J, X and Z once each, then P2 consonant units drawn one by one.
                    EXPECT_EQ(QuotaSum(), 3 + static_cast<int>(row.p2));
                    for (char letter : {'j', 'x', 'z'}) EXPECT_GE(Game.GoalLetters[letter - 'a'], 1) << letter;
                } else {
                    EXPECT_EQ(Quotas(), expected);
                }
            } else {
                if (row.kind != WordCount) {
                    EXPECT_EQ(Game.AffixLength, row.p1);
                }
                // The suffix "a" asks for one word less than the row says. At Easy round 7 the row
                // gives 6, so 5 are expected if "a" was drawn and 6 for any other letter.
                const bool lowered = row.kind == Suffix && Affix() == u"a";
                EXPECT_EQ(Game.WordsLeft, row.p2 - (lowered ? 1u : 0u));
            }
        }
    }
}

// Each affix is the pool entry at r mod the pool's size.
TEST_F(RoundSetup, AffixesComeFromTheirPools) {
    struct Pool {
        uint32_t kind;
        const std::vector<std::u16string>& entries;
    };
    const Pool pools[] = {
        {Prefix, PrefixLetterPool}, {Prefix, PrefixPairPool}, {Suffix, SuffixLetterPool}, {Suffix, SuffixPairPool}};
    for (const Pool& pool : pools) {
        const uint32_t length = static_cast<uint32_t>(pool.entries[0].size());
        SCOPED_TRACE("kind " + std::to_string(pool.kind) + " length " + std::to_string(length));
        std::vector<bool> seen(pool.entries.size(), false);
        // Goes on until every entry has come up once; the limit of 999 seeds makes a pool that is
        // not fully reached end in a failure instead of an endless loop.
        for (uint32_t seed = 1; seed < 1000 && std::find(seen.begin(), seen.end(), false) != seen.end(); ++seed) {
            // The generators below get a fixed length, so the first value of the stream goes to
            // picking the entry: 13 mod the 8 prefix letters is 5, which is "h".
            const size_t i = static_cast<size_t>(Peek(seed, 1)[0]) % pool.entries.size();
            seen[i] = true;
            if (pool.kind == Prefix) GeneratePrefixGoal(length, 6, 5);
            if (pool.kind == Suffix) GenerateSuffixGoal(length, 6, 5);
            ASSERT_EQ(Game.AffixLength, length);
            ASSERT_EQ(Affix(), pool.entries[i]) << "seed " << seed;
        }
        // Without this an entry that no seed selects would go uncompared and the test would still
        // pass.
        EXPECT_EQ(std::find(seen.begin(), seen.end(), false), seen.end()) << "not every entry was drawn";
    }
}

// Variant 4 hands out portions of 3 or 4 consonant units, the last cut to what
// is left; variant 5 gives J, X and Z and then one unit per draw.
TEST_F(RoundSetup, ConsonantQuotasFollowTheDraws) {
    struct Case {
        int level;
        int round;
        unsigned variant;
        unsigned consonants;  // 0: the level's default
        int units;
    };
    // The default number of units is a base plus half the round, rounded down, up to a cap. Medium
    // starts at 8: round 13 gives 8 + 6 = 14, while round 40 would give 28 and is cut to 16.
    const Case cases[] = {
        {LevelEasy, 21, 4, 0, 18},   // min(10 + 10, 18)
        {LevelEasy, 3, 5, 0, 11},    // 10 + 1
        {LevelMedium, 13, 4, 0, 14}, // 8 + 6
        {LevelMedium, 40, 5, 0, 16}, // capped
        {LevelHard, 20, 5, 0, 19},   // min(10 + 10, 19)
        {LevelHard, 8, 5, 17, 17},   // given by the table row
    };
    std::vector<bool> seen(15, false);
    for (const Case& c : cases) {
        Game.Level = c.level;
        Game.Round = c.round;
        for (uint32_t seed = 1; seed <= 20; ++seed) {
            // Forty values are enough: variant 5 uses one per unit, at most 19 here, and variant 4
            // two per portion, at most 12 for 18 units.
            const std::vector<int> r = Peek(seed, 40);
            std::vector<int> expected(26, 0);
            size_t next = 0;
            int units = c.units;
            if (c.variant == 5) {
                // These three use up no random value, so the first draw already belongs to the
                // consonant units.
                for (char letter : {'j', 'x', 'z'}) expected[letter - 'a'] = 1;
                for (; units > 0; --units) {
                    const int at = r[next++] % 15;
                    seen[at] = true;
                    ++expected[Consonants[at] - 'a'];
                }
            } else {
                while (units > 0) {
                    const int at = r[next++] % 15;
                    seen[at] = true;
                    // The size is drawn even when the last portion is cut, so each portion uses
                    // two values. With 18 units and four portions of 4, the fifth gets the
                    // remaining 2.
                    const int k = std::min((r[next++] & 1) + 3, units);
                    // Adds instead of assigning, because the same consonant can be drawn for
                    // several portions.
                    expected[Consonants[at] - 'a'] += k;
                    units -= k;
                }
            }
            GenerateLetterQuotaGoal(c.variant, c.consonants, 4);
            // Compares all 26 counts, so the generator also has to clear what the previous seed
            // left behind.
            ASSERT_EQ(Quotas(), expected) << "level " << c.level << " round " << c.round << " seed " << seed;
        }
    }
    EXPECT_EQ(std::find(seen.begin(), seen.end(), false), seen.end()) << "not every consonant was drawn";
}

TEST_F(RoundSetup, DefaultMinimumLengthOfQuotaGoals) {
    struct Case {
        int level;
        int round;
        uint8_t offset;
        uint32_t expected;
    };
    const Case cases[] = {{LevelEasy, 40, 1, 5},    {LevelMedium, 16, 0, 4}, {LevelMedium, 17, 0, 5},
                          {LevelMedium, 17, 1, 4}, {LevelHard, 20, 0, 5},   {LevelHard, 20, 1, 4}};
    for (const Case& c : cases) {
        Game.Level = c.level;
        Game.Round = c.round;
        // Set before the call because the default depends on it: at Medium round 17 the minimum is
        // 5 without the offset and 4 with it. The two zeros passed below ask for the defaults.
        Game.OffsetColumns = c.offset;
        GenerateLetterQuotaGoal(3, 0, 0);
        EXPECT_EQ(Game.GoalMinLength, c.expected) << c.level << " " << c.round << " " << int(c.offset);
    }
}

// The random stream is read in the order the rules give, reduced as they say.
TEST_F(RoundSetup, RandomGoalDrawsInOrder) {
    Game.Level = LevelMedium;
    // The first round after the 12 rows of the Medium table.
    Game.Round = 13;
    for (uint32_t seed = 1; seed <= 300; ++seed) {
        // Acts as the previous round's kind, which must not come up again. It is set for every
        // seed because each call leaves its own kind behind.
        Game.GoalKind = LetterQuota;
        std::vector<int> r = Peek(seed, 8);
        GenerateRandomGoal();
        ASSERT_EQ(Game.OffsetColumns, r[0] & 1);
        // Counts the values used so far; r[0] went to the offset. Every rejected kind costs one
        // more: if r[1] & 3 is 0 (quota) and r[2] & 3 is 2, the goal is a suffix and its length
        // comes from r[3].
        size_t next = 1;
        static const uint32_t kinds[] = {LetterQuota, Prefix, Suffix, WordCount};
        while (kinds[r[next] & 3] == LetterQuota) ++next;
        const uint32_t kind = kinds[r[next++] & 3];
        ASSERT_EQ(Game.GoalKind, kind) << "seed " << seed;
        if (kind == Prefix) {
            // Remainders 0 to 39 give a single letter and 40 to 99 a pair, so pairs make up 60
            // percent. For suffixes the border is 50.
            const bool pair = r[next++] % 100 >= 40;
            ASSERT_EQ(Game.AffixLength, pair ? 2u : 1u);
            ASSERT_EQ(Game.GoalMinLength, pair ? 5u : 6u);
            // Shorter words mean more of them: with a minimum m of 5 the goal is 10 - 5 = 5 words,
            // with 6 it is 4.
            ASSERT_EQ(Game.WordsLeft, pair ? 5u : 4u);  // Medium: 10 - m
            const std::vector<std::u16string>& pool = pair ? PrefixPairPool : PrefixLetterPool;
            ASSERT_EQ(Affix(), pool[static_cast<size_t>(r[next]) % pool.size()]);
        } else if (kind == Suffix) {
            const bool pair = r[next++] % 100 >= 50;
            const std::vector<std::u16string>& pool = pair ? SuffixPairPool : SuffixLetterPool;
            const std::u16string expected = pool[static_cast<size_t>(r[next]) % pool.size()];
            ASSERT_EQ(Affix(), expected);
            ASSERT_EQ(Game.GoalMinLength, 4u);
            ASSERT_EQ(Game.WordsLeft, expected == u"a" ? 4u : 5u);
        } else {
            // Lengths 6, 7 and 8 are equally likely, as the remainder is 0, 1 or 2.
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
            Game.Round = c.lastTableRound;
            // Sets up the last table round only to leave its kind in Game.GoalKind, which the next
            // SetUpRound reads as the previous kind. The state must not be reset between the two
            // calls.
            SetUpRound();
            const uint32_t tableKind = Game.GoalKind;
            Game.Round = c.lastTableRound + 1;
            SetUpRound();
            ASSERT_NE(Game.GoalKind, tableKind) << "level " << c.level << " seed " << seed;
            // Four more random rounds, each compared with the one before. This covers a random
            // goal following another random goal, not only one following a table row.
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
    // On success Game still holds the goal that matched, and callers check it right afterwards.
    // FAIL ends only this function, so the caller's own expectations still run after a failed
    // search.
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
    const Case cases[] = {
        {LevelMedium, 0, Prefix, 2, 5, 5}, {LevelEasy, 0, Prefix, 2, 5, 6},   {LevelHard, 0, Prefix, 2, 5, 6},
        {LevelEasy, 0, Prefix, 1, 6, 5},   {LevelMedium, 1, WordCount, 0, 8, 2}, {LevelEasy, 0, WordCount, 0, 8, 4},
        {LevelHard, 1, WordCount, 0, 6, 7}, {LevelHard, 0, Suffix, 2, 5, 5},  {LevelHard, 1, Suffix, 2, 4, 6},
        {LevelEasy, 0, Suffix, 2, 4, 7},   {LevelMedium, 0, Suffix, 2, 4, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " kind " + std::to_string(c.kind));
        Game.Level = c.level;
        // Round 30 lies past all three tables.
        Game.Round = 30;
        Game.OffsetColumns = c.offset;
        // The zero arguments leave the affix length and minimum length to the generator, so they
        // depend on the draw. The search stops at the first seed that gives the combination in the
        // case, and the word count is then compared.
        FindSeed(
            [&] {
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
    // The table row fixes a one-letter suffix and 6 words; only the letter depends on the seed.
    // Finding "a" must give 5 words, and finding "y" next must give the full 6 again, so the
    // reduction does not carry over.
    FindSeed([] { SetUpRound(); }, [] { return Affix() == u"a"; });
    EXPECT_EQ(Game.WordsLeft, 5u);
    FindSeed([] { SetUpRound(); }, [] { return Affix() == u"y"; });
    EXPECT_EQ(Game.WordsLeft, 6u);
}

}  // namespace
