// The soak player's invariants: a sound record passes, and each kind of
// damage a faulty rule could leave behind is caught.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "programs/soak/rule_invariants.h"

namespace {

// A round in play at Medium: every tile at rest, "CAT" picked along row 0.
GameState SoundRecord() {
    GameState g;
    // Clearing the bytes first makes each field not set below zero: not paused, nothing animating,
    // no flags on the tiles that are not picked.
    std::memset(&g, 0, sizeof g);
    for (int r = 0; r < BoardRows; ++r) {
        for (int c = 0; c < BoardColumns; ++c) {
            // Letters run A to Z across the rows and start again at A after 26 cells, so each cell
            // holds a letter.
            g.Board[r][c].Letter = static_cast<char16_t>(u'A' + (r * BoardColumns + c) % 26);
            g.Board[r][c].Top = r * 24;
        }
    }
    // The three letters, their flags, the path and CurrentWord must agree; the damage table breaks
    // these links one at a time.
    g.Board[0][0].Letter = u'C';
    g.Board[0][1].Letter = u'A';
    g.Board[0][2].Letter = u'T';
    for (int c = 0; c < 3; ++c) {
        g.Board[0][c].Flags = TileSelected;
        g.SelectionPath[c] = {0, c};
    }
    g.PathLength = 3;
    // Six bytes are three char16_t units without a terminator. The zero that ends the word comes
    // from the memset, and "word not ended" overwrites it.
    std::memcpy(g.CurrentWord, u"CAT", 6);
    g.WordLength = 3;
    g.Phase = PhasePlaying;
    g.Level = LevelMedium;
    g.Round = 3;
    g.Score = 500;
    g.BagCount = 2;
    g.LetterBag[0] = u'E';
    // A space is a sound bag entry, while the lower-case letter that the damage table puts here is
    // not.
    g.LetterBag[1] = u' ';
    // The deadline is 60 s after Now, which is declared further down. Change the two together.
    g.RoundDeadline = 1000 + 60000;
    g.TimeFactor = 140;
    g.TimeFactorFloor = 120;
    g.GoalKind = WordCount;
    g.GoalMinLength = 5;
    g.WordsLeft = 4;
    return g;
}

constexpr uint32_t Now = 1000;

TEST(SoakInvariants, ASoundRecordPasses) {
    const GameState g = SoundRecord();
    // An empty result means no broken rule. The streamed front() is evaluated only when the check
    // fails, so it is not called on an empty result.
    EXPECT_TRUE(CheckRecord(g, Now).empty()) << CheckRecord(g, Now).front();
    EXPECT_TRUE(CheckStep(g, g).empty());
}

TEST(SoakInvariants, DamageToOneRecordIsCaught) {
    // The test asks only that something is reported, not which rule, so each entry should break
    // one rule and leave the rest intact. That is why the paused won round also sets WordsLeft to
    // 0: its goal is met, and only the pause without animation is wrong.
    const std::pair<const char*, std::function<void(GameState&)>> damage[] = {
        {"ready, not paused", [](GameState& g) { g.Phase = PhaseReady; }},
        {"round won, paused, still", [](GameState& g) { g.Phase = PhaseRoundWon; g.Paused = 1; g.WordsLeft = 0; }},
        {"round won, goal unmet", [](GameState& g) { g.Phase = PhaseRoundWon; }},
        {"picked tile not Selected", [](GameState& g) { g.Board[0][1].Flags = 0; }},
        {"a Selected tile off the path", [](GameState& g) { g.Board[5][5].Flags = TileSelected; }},
        {"word differs from tiles", [](GameState& g) { g.CurrentWord[1] = u'O'; }},
        {"word not ended", [](GameState& g) { g.CurrentWord[3] = u'S'; }},
        {"cell picked twice", [](GameState& g) { g.SelectionPath[2] = {0, 1}; }},
        {"path too long", [](GameState& g) { g.PathLength = 9; }},
        {"moving tile at rest", [](GameState& g) { g.Board[4][4].Flags = TileFalling; }},
        {"tile off its row", [](GameState& g) { g.Board[4][4].Top = 90; }},
        {"tile without a letter", [](GameState& g) { g.Board[7][8].Letter = 0; }},
        {"bag entry", [](GameState& g) { g.LetterBag[1] = u'a'; }},
        {"more than a round's time", [](GameState& g) { g.RoundDeadline = Now + 120001; }},
        {"time factor under its floor", [](GameState& g) { g.TimeFactor = 119; }},
        {"goal kind 3", [](GameState& g) { g.GoalKind = 3; }},
        {"affix length", [](GameState& g) { g.GoalKind = Prefix; g.AffixLength = 0; }},
        {"clearing countdown", [](GameState& g) { g.AnimationRunning = 1; g.Board[6][6].Flags = TileClearing; }},
    };
    for (const auto& [name, harm] : damage) {
        // A fresh record per case keeps one case's damage from hiding a miss in the next.
        GameState g = SoundRecord();
        harm(g);
        EXPECT_FALSE(CheckRecord(g, Now).empty()) << name;
    }
}

TEST(SoakInvariants, DamageBetweenTwoRecordsIsCaught) {
    // Apart from the skipped round, these cases leave Round at 3, so they are changes within one
    // round. Each steps just past what is allowed where it can, such as 500 to 499 points.
    const std::pair<const char*, std::function<void(GameState&)>> damage[] = {
        {"score down", [](GameState& g) { g.Score = 499; }},
        {"round skipped", [](GameState& g) { g.Round = 5; }},
        {"words left up", [](GameState& g) { g.WordsLeft = 5; }},
        {"goal changed", [](GameState& g) { g.GoalKind = Suffix; }},
        {"time factor up", [](GameState& g) { g.TimeFactor = 141; }},
    };
    const GameState before = SoundRecord();
    for (const auto& [name, harm] : damage) {
        GameState after = SoundRecord();
        harm(after);
        EXPECT_FALSE(CheckStep(before, after).empty()) << name;
    }
    // Paused, the clock stands still.
    GameState pausedBefore = SoundRecord();
    pausedBefore.Paused = 1;
    pausedBefore.TimeRemaining = 50000;
    GameState pausedAfter = pausedBefore;
    EXPECT_TRUE(CheckStep(pausedBefore, pausedAfter).empty());
    // One second lost between two paused records must be reported, though each could be sound by
    // itself.
    pausedAfter.TimeRemaining = 49000;
    EXPECT_FALSE(CheckStep(pausedBefore, pausedAfter).empty());
}

}  // namespace
