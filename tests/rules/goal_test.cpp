// Goal progress and the goal panel's texts.
#include <gtest/gtest.h>

#include <string>

#include "rules/goal_progress.h"
#include "rules/goal_text.h"
#include "tests/support/logic/game_fixture.h"
#include "tests/support/logic/recording_view.h"

namespace {

using Goal = LogicTest;

// For a letter quota, GoalLetters holds one counter per letter from a to z. A repeated letter adds
// a unit, so "acce" asks for two c's. Lower case only, as the index is taken from 'a'.
void SetQuotas(const char* letters) {
    for (char16_t& quota : Game.GoalLetters) quota = 0;
    for (const char* c = letters; *c; ++c) ++Game.GoalLetters[*c - 'a'];
}

// Prefix and suffix goals use the same GoalLetters array for the affix's characters instead of
// counters. No terminator is written and older entries stay behind it, so AffixLength alone says
// where the affix ends. A WordCount goal passes "" and gets length 0.
void SetAffix(uint32_t kind, const char* affix, uint32_t minLength, uint32_t words) {
    Game.GoalKind = kind;
    Game.AffixLength = static_cast<uint32_t>(std::char_traits<char>::length(affix));
    for (uint32_t i = 0; i < Game.AffixLength; ++i) Game.GoalLetters[i] = static_cast<char16_t>(affix[i]);
    Game.GoalMinLength = minLength;
    Game.WordsLeft = words;
}

std::pair<std::u16string, std::u16string> Lines() {
    // Both buffers must come back terminated, since the strings returned are built from them up to
    // the first zero.
    char16_t line1[GoalLineCapacity];
    char16_t line2[GoalLineCapacity];
    ComposeGoalLines(line1, line2);
    return {line1, line2};
}

TEST_F(Goal, ShortWordsChangeNothing) {
    Game.GoalKind = LetterQuota;
    Game.GoalMinLength = 5;
    SetQuotas("eat");
    // "eats" has four letters where five are needed, so neither the quota nor the word count below
    // may move, although its letters and prefix would fit.
    EXPECT_FALSE(CheckGoalProgress(u"eats"));
    EXPECT_EQ(Game.GoalLetters['e' - 'a'], 1);
    SetAffix(Prefix, "ea", 5, 3);
    EXPECT_FALSE(CheckGoalProgress(u"eats"));
    EXPECT_EQ(Game.WordsLeft, 3u);
    EXPECT_TRUE(view::Calls.empty());
}

TEST_F(Goal, EachLetterUsesOneUnitOfItsQuota) {
    Game.GoalKind = LetterQuota;
    Game.GoalMinLength = 4;
    // "eerie" pays for e and r, but z stays open, so the goal is not met. The two spare e's must
    // not take the counter below zero, where an unsigned value would wrap.
    SetQuotas("erz");
    EXPECT_FALSE(CheckGoalProgress(u"eerie"));
    EXPECT_EQ(Game.GoalLetters['e' - 'a'], 0);
    EXPECT_EQ(Game.GoalLetters['r' - 'a'], 0);
    EXPECT_EQ(view::Calls, (std::vector<std::string>{"DrawGoalText"}));

    view::ClearCalls();
    EXPECT_FALSE(CheckGoalProgress(u"eerie"));  // no progress: no redraw
    EXPECT_TRUE(view::Calls.empty());

    SetQuotas("er");
    EXPECT_TRUE(CheckGoalProgress(u"eerie"));  // met: the caller redraws
    EXPECT_TRUE(view::Calls.empty());

    SetQuotas("eeeez");
    EXPECT_FALSE(CheckGoalProgress(u"eerie"));
    EXPECT_EQ(Game.GoalLetters['e' - 'a'], 1);  // three e's, three units
}

TEST_F(Goal, QTileCountsAsQAndU) {
    Game.GoalKind = LetterQuota;
    Game.GoalMinLength = 4;
    SetQuotas("qu");
    // The word arrives spelled out, so one Q tile pays for both the q and the u.
    EXPECT_TRUE(CheckGoalProgress(u"quit"));
}

TEST_F(Goal, AffixesAndCounts) {
    struct Case {
        uint32_t kind;
        const char* affix;
        uint32_t minLength;
        const char16_t* word;
        bool counts;
    };
    // The misses each fail one test: "only" ends in ly but is too short, "lyre" has ly at the
    // wrong end, and "ache" has ch in the middle.
    const Case cases[] = {
        {Prefix, "ch", 4, u"chat", true},    {Prefix, "ch", 4, u"ache", false},  {Prefix, "a", 3, u"art", true},
        {Suffix, "ly", 5, u"only", false},   {Suffix, "ly", 5, u"truly", true},  {Suffix, "ly", 4, u"lyre", false},
        {Suffix, "y", 3, u"yay", true},      {WordCount, "", 5, u"house", true}, {WordCount, "", 5, u"hous", false},
        {Prefix, "qu", 4, u"quit", true},
    };
    for (const Case& c : cases) {
        // Starting from three words means one success cannot meet the goal, so the result is false
        // in every case and WordsLeft tells whether the word counted.
        SetAffix(c.kind, c.affix, c.minLength, 3);
        view::ClearCalls();
        EXPECT_FALSE(CheckGoalProgress(c.word));
        // The failure text takes four units of the word. A three-letter word includes its
        // terminator, so words in this table need at least three letters.
        EXPECT_EQ(Game.WordsLeft, c.counts ? 2u : 3u) << std::string(c.word, c.word + 4);
        EXPECT_EQ(view::Calls.size(), c.counts ? 1u : 0u);
    }
}

TEST_F(Goal, LastWordMeetsTheGoalWithoutARedraw) {
    SetAffix(WordCount, "", 3, 1);
    EXPECT_TRUE(CheckGoalProgress(u"cat"));
    EXPECT_EQ(Game.WordsLeft, 0u);
    EXPECT_TRUE(view::Calls.empty());
}

TEST_F(Goal, TextsByPhaseAndGoal) {
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas in the table cannot capture anything and work
        // on Game directly.
        void (*set)();
        const char16_t* line1;
        const char16_t* line2;
    };
    // The won round has 45000 of 120000 ms left, which is 37.5 % and is shown as 38 %. The quota
    // "acce" is listed in alphabetical order with its repeats. One word drops the plural, and a
    // minimum of eight letters says "each" instead of "or more".
    const Case cases[] = {
        {"idle", [] { Game.Phase = PhaseIdle; }, u"Welcome to Tessaloom!", u"Tap to start a new game"},
        {"over",
         [] {
             Game.Phase = PhaseGameOver;
             Game.Round = 7;
         },
         u"Time's up!  Round: 7", u"Tap to start a new game"},
        {"won",
         [] {
             Game.Phase = PhaseRoundWon;
             Game.Round = 3;
             Game.TimeRemaining = 45000;
         },
         u"Round 3 completed!", u"Time remaining: 38% / Bonus: 114"},
        {"quota",
         [] {
             Game.Phase = PhaseReady;
             Game.GoalKind = LetterQuota;
             Game.GoalMinLength = 4;
             SetQuotas("acce");
         },
         u"Use these letters in 4+ letter words:", u"ACCE"},
        {"one word",
         [] {
             Game.Phase = PhasePlaying;
             SetAffix(WordCount, "", 5, 1);
         },
         u"Spell 1 word of 5 or more letters", u""},
        {"eight letters",
         [] {
             Game.Phase = PhasePlaying;
             SetAffix(WordCount, "", 8, 4);
         },
         u"Spell 4 words of 8 letters each", u""},
        {"prefix",
         [] {
             Game.Phase = PhasePlaying;
             SetAffix(Prefix, "ch", 5, 2);
         },
         u"Spell 2 words of 5 or more letters", u"starting with \"CH\""},
        {"suffix",
         [] {
             Game.Phase = PhaseReady;
             SetAffix(Suffix, "te", 4, 6);
         },
         u"Spell 6 words of 4 or more letters", u"ending with \"TE\""},
    };
    for (const Case& c : cases) {
        // Each case sets only the fields it needs, so values from the case before must be gone.
        fixture::ResetAll();
        c.set();
        auto [line1, line2] = Lines();
        EXPECT_EQ(line1, c.line1) << c.name;
        EXPECT_EQ(line2, c.line2) << c.name;
    }
    // Twelve characters for "ending with " and four for the quoted affix; the backslashes are not
    // part of the text.
    EXPECT_EQ(std::u16string(u"ending with \"TE\"").size(), 16u);
}

TEST_F(Goal, QuotaListStopsAtFortyNineLetters) {
    Game.Phase = PhasePlaying;
    Game.GoalKind = LetterQuota;
    for (char16_t& quota : Game.GoalLetters) quota = 3;  // 78 letters wanted
    auto [line1, line2] = Lines();
    ASSERT_EQ(line2.size(), 49u);
    EXPECT_EQ(line2.substr(0, 6), u"AAABBB");
    // Sixteen letters, A to P, take 3 x 16 = 48 places, which leaves room for a single Q.
    EXPECT_EQ(line2.substr(45), u"PPPQ");
}

TEST_F(Goal, AppendNumberWritesDecimalAfterTheText) {
    char16_t text[32] = u"ab";
    // The number goes where the text ends, and the result is the new total length, not the count
    // of digits added.
    EXPECT_EQ(AppendNumber(text, 0), 3);
    EXPECT_EQ(std::u16string(text), u"ab0");
    EXPECT_EQ(AppendNumber(text, -45), 6);
    EXPECT_EQ(std::u16string(text), u"ab0-45");
    // A zero in front makes the text empty, so the next number starts at index 0 whatever the
    // buffer held.
    text[0] = 0;
    // The largest 32-bit unsigned value must not come out as -1, while the call above needs
    // negative numbers to work too.
    EXPECT_EQ(AppendNumber(text, 4294967295), 10);
    EXPECT_EQ(std::u16string(text), u"4294967295");
}

}  // namespace
