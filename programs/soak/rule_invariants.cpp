// Invariants of play. Written from the rules, not from the program's code,
// so that a fault in either shows up as a break.
#include "programs/soak/rule_invariants.h"

#include <string>

namespace {

// Checks game records against the rules of play and returns each break as a line of text, so an
// empty list means that none was found. CheckRecord judges a single GameState: phase, flags and
// lengths first, then selection, board, bag, clock and goal. CheckStep compares the records before
// and after one event. SoakWordPoints works out a word's points from its length and LetterValue.
// Nothing here changes a record or keeps state between calls.
constexpr int LetterValue[26] = {1, 3, 2, 1, 1, 4, 2, 3, 1, 5, 4, 1, 2,
                                 1, 1, 2, 3, 1, 1, 1, 2, 4, 4, 5, 3, 5};

bool IsLetter(char16_t c) { return c >= u'A' && c <= u'Z'; }

// Any phase but idle counts as dealt; an idle record does only when its first cell holds a letter.
// The checks on letters, resting tiles and goals depend on this, or a record with no board yet
// would show breaks.
bool Dealt(const GameState& g) { return g.Phase != PhaseIdle || IsLetter(g.Board[0][0].Letter); }

bool GoalMet(const GameState& g) {
    if (g.GoalKind == LetterQuota) {
        // GoalLetters holds what is still owed of each letter, so the quota is met when all are 0.
        // The other goal kinds are met when WordsLeft reaches 0.
        for (char16_t quota : g.GoalLetters) {
            if (quota != 0) return false;
        }
        return true;
    }
    return g.WordsLeft == 0;
}

}  // namespace

uint32_t SoakWordPoints(const std::string& word) {
    uint32_t sum = 0;
    // The index is not checked, so the word must consist of a to z in lower case. For cat the
    // values 2 + 1 + 1 make 4, and times the length 3 that gives 12 points.
    for (char c : word) sum += static_cast<uint32_t>(LetterValue[c - 'a']);
    return static_cast<uint32_t>(word.size()) * sum;
}

std::vector<std::string> CheckRecord(const GameState& g, uint32_t now) {
    std::vector<std::string> breaks;
    auto fail = [&](std::string text) { breaks.push_back(std::move(text)); };
    if (g.Phase < PhaseIdle || g.Phase > PhaseGameOver) fail("phase " + std::to_string(g.Phase));
    if (g.Level < LevelEasy || g.Level > LevelHard) fail("level " + std::to_string(g.Level));
    if (g.Paused > 1 || g.AnimationRunning > 1 || g.OffsetColumns > 1) fail("a flag is neither 0 nor 1");
    if (g.Phase == PhaseReady && g.Paused != 1) fail("ready but not paused");
    if ((g.Phase == PhaseRoundWon || g.Phase == PhaseGameOver) && g.Paused && !g.AnimationRunning) {
        fail("round won or game over paused without an animation");
    }
    if (g.Phase == PhaseIdle && g.Paused) fail("idle and paused");

    // The selection: picked cells on the board, distinct, Selected, and the
    // word their letters spell.
    if (g.PathLength < 0 || g.PathLength > 8) fail("path length " + std::to_string(g.PathLength));
    if (g.WordLength < 0 || g.WordLength > 8) fail("word length " + std::to_string(g.WordLength));
    // The code below uses both lengths to index the path and the word, so it must not run with one
    // out of range. Any earlier break ends the check here as well.
    if (!breaks.empty()) return breaks;
    std::u16string spelt;
    int selected = 0;
    for (int i = 0; i < g.PathLength; ++i) {
        const CellPos p = g.SelectionPath[i];
        if (p.Row < 0 || p.Row >= BoardRows || p.Column < 0 || p.Column >= BoardColumns) {
            fail("path entry off the board");
            // A cell off the board cannot be looked up in Board, so the check ends here.
            return breaks;
        }
        // Looks only at earlier entries, so a pair of equal cells is reported once.
        for (int j = 0; j < i; ++j) {
            if (g.SelectionPath[j].Row == p.Row && g.SelectionPath[j].Column == p.Column) fail("a cell picked twice");
        }
        const Tile& t = g.Board[p.Row][p.Column];
        if (!(t.Flags & TileSelected)) fail("a picked tile is not Selected");
        spelt += t.Letter;
        // A Q tile adds two letters, so the word can be longer than the path: Q, I, T is three
        // cells but spells QUIT.
        if (t.Letter == u'Q') spelt += u'U';
    }
    if (spelt != std::u16string(g.CurrentWord, static_cast<size_t>(g.WordLength)) || g.CurrentWord[g.WordLength] != 0) {
        fail("the word does not spell the picked tiles");
    }
    for (int r = 0; r < BoardRows; ++r) {
        for (int c = 0; c < BoardColumns; ++c) {
            const Tile& t = g.Board[r][c];
            if (t.Flags & ~static_cast<uint32_t>(TileAllFlags)) fail("unknown tile flags");
            if (t.Flags & TileSelected) {
                ++selected;
                if (t.Flags & TileMovingMask) fail("a Selected tile is moving");
            }
            if (Dealt(g) && !IsLetter(t.Letter)) fail("a tile without a letter");
            if (!g.AnimationRunning && Dealt(g)) {
                if (t.Flags & TileMovingMask) fail("a moving tile with no animation");
                // Rows are 24 apart, so a resting tile in row 2 has Top 48.
                if (t.Top != r * 24) fail("a tile off its row at rest");
            }
            if ((t.Flags & TileClearing) && (t.ClearCountdown < 1 || t.ClearCountdown > 8)) {
                fail("a clearing countdown of " + std::to_string(t.ClearCountdown));
            }
        }
    }
    // The path's cells are already known to be checked for being distinct and Selected, so a
    // larger count here means a Selected tile that is not on the path.
    if (selected != g.PathLength) fail("Selected tiles and the path differ in number");

    if (g.BagCount < 0 || g.BagCount > LetterBagCapacity) fail("bag count " + std::to_string(g.BagCount));
    // The second bound keeps the loop inside LetterBag when BagCount itself was the break just
    // reported.
    for (int i = 0; i < g.BagCount && i < LetterBagCapacity; ++i) {
        if (!IsLetter(g.LetterBag[i]) && g.LetterBag[i] != u' ') fail("a bag entry neither a letter nor a goal slot");
    }

    // The clock: nobody holds more than a round's time.
    if (g.TimeRemaining > SoakRoundTime) fail("time remaining " + std::to_string(g.TimeRemaining));
    const bool running = g.Level != LevelEasy && g.Phase == PhasePlaying && !g.Paused;
    // The difference is taken unsigned and read as signed, so it survives a wrap of the tick
    // counter: now 0xFFFFFFF0 and a deadline of 0x10 are 32 apart. A deadline already passed gives
    // a negative number and is no break.
    if (running && static_cast<int32_t>(g.RoundDeadline - now) > static_cast<int32_t>(SoakRoundTime)) {
        fail("a deadline more than a round's time ahead");
    }
    if (Dealt(g)) {
        if (g.TimeFactor < g.TimeFactorFloor) fail("time factor below its floor");
        const bool kindKnown = g.GoalKind == LetterQuota || g.GoalKind == Prefix || g.GoalKind == Suffix || g.GoalKind == WordCount;
        if (!kindKnown) fail("goal kind " + std::to_string(g.GoalKind));
        if (g.GoalMinLength < 3 || g.GoalMinLength > 8) fail("goal minimum length " + std::to_string(g.GoalMinLength));
        if ((g.GoalKind == Prefix || g.GoalKind == Suffix) && (g.AffixLength < 1 || g.AffixLength > 2)) {
            fail("affix length " + std::to_string(g.AffixLength));
        }
        if (g.Round < 1) fail("round " + std::to_string(g.Round));
    }
    if (g.Phase == PhaseRoundWon && !GoalMet(g)) fail("a round won with its goal unmet");
    return breaks;
}

std::vector<std::string> CheckStep(const GameState& before, const GameState& after) {
    std::vector<std::string> breaks;
    auto fail = [&](std::string text) { breaks.push_back(std::move(text)); };
    if (after.Score < before.Score) fail("the score went down");
    if (after.Round < before.Round) fail("the round went down");
    if (after.Round > before.Round + 1) fail("a round was skipped");
    // Goals and time factor are compared only inside one round. Records that are ready on either
    // side, or idle before the event, are left out, so a goal set up there is not taken for a
    // change.
    const bool sameRound = after.Round == before.Round && before.Phase != PhaseIdle &&
                           after.Phase != PhaseReady && before.Phase != PhaseReady;
    if (sameRound) {
        if (after.WordsLeft > before.WordsLeft && before.GoalKind != LetterQuota) fail("the goal's words went up");
        if (after.GoalKind != before.GoalKind) fail("the goal changed within a round");
        if (before.GoalKind == LetterQuota) {
            for (int i = 0; i < 26; ++i) {
                if (after.GoalLetters[i] > before.GoalLetters[i]) fail("a letter quota went up");
            }
        }
        if (after.TimeFactor > before.TimeFactor) fail("the time factor went up within a round");
    }
    // While paused (or between rounds) the clock stands still.
    const bool frozen = before.Paused && after.Paused && before.Phase == after.Phase;
    if (frozen && after.TimeRemaining != before.TimeRemaining) fail("the clock moved while paused");
    if (before.Phase == PhaseGameOver && after.Phase != PhaseGameOver && after.Phase != PhaseReady) {
        fail("game over left for a phase other than a new game");
    }
    return breaks;
}
