// The letter bag: its contents after a rebuild and what a draw yields.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/system/random.h"
#include "rules/game_flow.h"
#include "rules/letter_bag.h"
#include "tests/support/logic/game_fixture.h"
#include "tests/support/logic/reference_rand.h"

namespace {

using LetterBag = LogicTest;

// How many of each letter a fresh bag holds, A first (108 in all).
constexpr int Counts[26] = {
    8, 2, 4, 4, 12, 2, 3, 3, 8, 1, 2, 6, 3,  // A..M
    6, 7, 3, 1, 7, 8, 6, 4, 2, 2, 1, 2, 1,   // N..Z
};

// The fresh bag of a goal without goal slots: the letters in alphabetical order.
std::u16string FreshBag() {
    std::u16string bag;
    // Letter 0 is A, so the bag opens with eight A's at 0 to 7 and two B's at 8 and 9, and the
    // single Z lands at 107.
    for (int letter = 0; letter < 26; ++letter) bag.append(Counts[letter], static_cast<char16_t>(u'A' + letter));
    return bag;
}

// Only the first BagCount entries count as the bag, so the range ends there; whatever the array
// holds beyond them must not reach a comparison.
std::u16string BagContents() { return std::u16string(Game.LetterBag, Game.LetterBag + Game.BagCount); }

TEST_F(LetterBag, FreshBagHoldsEachLetterAsOftenAsItsCount) {
    Game.GoalKind = WordCount;
    Game.GoalMinLength = 5;
    RefillLetterBag();
    // Checks the expected table itself first: counts that did not add up to 108 would otherwise
    // show up as a failure of the game.
    ASSERT_EQ(FreshBag().size(), 108u);
    EXPECT_EQ(BagContents(), FreshBag());
}

// Easy round 1 asks for words of 4+ letters: no goal slots, no draw before the
// bag. The 72 tiles then take one draw each, row by row, left to right.
TEST_F(LetterBag, FirstDealDrawsTheBoardFromTheSeed) {
    constexpr uint32_t Seed = 20261222;
    std::u16string bag = FreshBag();
    fixture::ReferenceRand rand(Seed);
    std::u16string board;
    for (int tile = 0; tile < BoardRows * BoardColumns; ++tile) {
        // The divisor shrinks with the bag: the first tile uses mod 108, the second mod 107 and
        // the 72nd mod 37, which leaves 36 letters for the comparison with the game's bag.
        const size_t index = static_cast<size_t>(rand.Next()) % bag.size();
        board += bag[index];
        // Closes the gap and keeps the order of the rest. Filling the hole with the last entry
        // instead would let later draws pick other letters.
        bag.erase(index, 1);
    }

    platform::SeedRand(Seed);
    Game.Level = LevelEasy;
    Game.Round = 1;
    DealRound();
    std::u16string dealt;
    for (int row = 0; row < BoardRows; ++row) {
        for (int column = 0; column < BoardColumns; ++column) dealt += Game.Board[row][column].Letter;
    }
    EXPECT_EQ(dealt, board) << fixture::BoardText();
    EXPECT_EQ(BagContents(), bag);
    EXPECT_EQ(platform::Rand(), rand.Next());  // nothing else drew
}

struct BagSizeCase {
    uint32_t kind;
    uint32_t minLength;
    uint32_t affixLength;
    int expected;
};

class BagSize : public LetterBag, public ::testing::WithParamInterface<BagSizeCase> {};

TEST_P(BagSize, FollowsTheGoal) {
    const BagSizeCase& c = GetParam();
    Game.GoalKind = c.kind;
    Game.GoalMinLength = c.minLength;
    Game.AffixLength = c.affixLength;
    Game.BagCount = 3;  // leftovers are dropped
    RefillLetterBag();
    EXPECT_EQ(Game.BagCount, c.expected);
    // Letters in alphabetical order, then the goal slots.
    EXPECT_EQ(Game.LetterBag[0], u'A');
    EXPECT_EQ(Game.LetterBag[107], u'Z');
    // Does nothing for a bag of 108; for one of 116 it looks at the eight slots 108 to 115.
    for (int i = 108; i < Game.BagCount; ++i) EXPECT_EQ(Game.LetterBag[i], u' ');
}

// Each size is the 108 letters plus the goal's slots: 0, 3, 6 or 8 for word lengths 5 to 8, 12 for
// a letter quota, 8 for a one-letter affix and 12 for a two-letter one.
INSTANTIATE_TEST_SUITE_P(Goals, BagSize,
                         ::testing::Values(BagSizeCase{WordCount, 5, 0, 108}, BagSizeCase{WordCount, 6, 0, 111},
                                           BagSizeCase{WordCount, 7, 0, 114}, BagSizeCase{WordCount, 8, 0, 116},
                                           BagSizeCase{LetterQuota, 4, 0, 120}, BagSizeCase{Prefix, 4, 1, 116},
                                           BagSizeCase{Prefix, 4, 2, 120}, BagSizeCase{Suffix, 5, 1, 116},
                                           BagSizeCase{Suffix, 5, 2, 120}));

TEST_F(LetterBag, DrawRemovesThePickedEntryAndKeepsTheOrder) {
    Game.GoalKind = WordCount;
    Game.GoalMinLength = 5;
    RefillLetterBag();
    // Seeded after the refill, so the first value of the stream is the one DrawLetter uses.
    platform::SeedRand(7);
    const int index = fixture::ReferenceRand(7).Next() % 108;
    const char16_t expected = Game.LetterBag[index];
    // Read before the draw, because the draw moves the later entries down by one and this one
    // should then stand at index.
    const char16_t after = Game.LetterBag[index + 1];
    EXPECT_EQ(DrawLetter(), expected);
    EXPECT_EQ(Game.BagCount, 107);
    EXPECT_EQ(Game.LetterBag[index], after);
}

TEST_F(LetterBag, LastEntryEmptiesTheBagAndTheNextDrawRebuildsIt) {
    Game.GoalKind = WordCount;
    Game.GoalMinLength = 5;
    // With a single entry, any random value mod 1 gives index 0, so the test needs no seed.
    Game.BagCount = 1;
    Game.LetterBag[0] = u'K';
    EXPECT_EQ(DrawLetter(), u'K');
    EXPECT_EQ(Game.BagCount, 0);
    // The bag stays empty until this draw, which first refills it to 108 and then takes one, hence
    // the 107 below. No seed is set here, so only the letter's range can be checked.
    char16_t next = DrawLetter();
    EXPECT_GE(next, u'A');
    EXPECT_LE(next, u'Z');
    EXPECT_EQ(Game.BagCount, 107);
}

TEST_F(LetterBag, EmptyQuotasTurnGoalSlotsIntoE) {
    Game.GoalKind = LetterQuota;
    Game.BagCount = 1;
    // A blank marks a goal slot, which DrawLetter turns into a real letter when it is drawn. With
    // every quota at zero there is no letter to prefer, and E is the fallback.
    Game.LetterBag[0] = u' ';
    EXPECT_EQ(DrawLetter(), u'E');
    EXPECT_EQ(Game.BagCount, 0);
}

TEST_F(LetterBag, GoalSlotsFollowTheGoal) {
    std::map<char16_t, int> seen;
    Game.GoalKind = Prefix;
    Game.AffixLength = 1;
    // The affix is stored in lower case, while goal slots yield upper case like the rest of the
    // bag.
    Game.GoalLetters[0] = u'a';
    for (int i = 0; i < 50; ++i) ++seen[GoalSlotLetter()];
    EXPECT_EQ(seen, (std::map<char16_t, int>{{u'A', 50}}));

    seen.clear();
    Game.AffixLength = 2;
    Game.GoalLetters[0] = u'c';
    Game.GoalLetters[1] = u'h';
    for (int i = 0; i < 2000; ++i) ++seen[GoalSlotLetter()];
    // The count of distinct letters must come before the lookups: operator[] adds a missing key
    // and would change the size.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_NEAR(seen[u'C'], 1000, 100);
    EXPECT_NEAR(seen[u'H'], 1000, 100);

    seen.clear();
    Game.GoalKind = WordCount;
    // S should take 2/7 of the draws (4000 of 14000) and D 1/7 (2000); three more letters share
    // the rest.
    for (int i = 0; i < 14000; ++i) ++seen[GoalSlotLetter()];
    EXPECT_EQ(seen.size(), 5u);
    EXPECT_NEAR(seen[u'S'], 4000, 300);
    EXPECT_NEAR(seen[u'D'], 2000, 300);
}

TEST_F(LetterBag, QuotaSlotsLeanTowardsTheMissingLetters) {
    Game.GoalKind = LetterQuota;
    // For a quota goal GoalLetters holds 26 counts indexed by letter, not the text of an affix.
    // Three B's and one Z should give B three draws in four, 3000 of 4000.
    Game.GoalLetters[1] = 3;   // B
    Game.GoalLetters[25] = 1;  // Z
    std::map<char16_t, int> seen;
    for (int i = 0; i < 4000; ++i) ++seen[GoalSlotLetter()];
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_NEAR(seen[u'B'], 3000, 150);

    // Only the first 49 listed letters can come up.
    for (int letter = 0; letter < 26; ++letter) Game.GoalLetters[letter] = 0;
    // 49 A's fill the list before the five C's are reached. If all 54 counted, C would come up
    // about once in eleven draws, so 500 draws would show it.
    Game.GoalLetters[0] = 49;
    Game.GoalLetters[2] = 5;
    for (int i = 0; i < 500; ++i) EXPECT_EQ(GoalSlotLetter(), u'A');
}

}  // namespace
