// What a stored record must satisfy before the game trusts it. A damaged or
// hostile file would otherwise make the board, the selection or the letter
// bag read and write outside the record.
#include "state/record_checks.h"

#include <cstddef>

#include "platform/system/system_date.h"

namespace {

bool IsUpperLetter(char16_t c) { return c >= u'A' && c <= u'Z'; }
bool IsLowerLetter(char16_t c) { return c >= u'a' && c <= u'z'; }

// Far beyond any top or speed the animation makes (the board is 192 pixels
// high), and far enough from the int32 limits that the animation's sums and
// the drawing's coordinates cannot overflow.
constexpr int32_t MaxTileOffset = 10000;

bool InOffsetRange(int32_t v) { return v >= -MaxTileOffset && v <= MaxTileOffset; }

// A Clearing tile counts down to zero from the position in its word; one
// stored at zero or below would never vanish and would run past INT_MIN.
bool TileMotionIsSound(const Tile& tile) {
    if (!InOffsetRange(tile.Top) || !InOffsetRange(tile.FallSpeed)) return false;
    if (tile.Flags & TileClearing) return tile.ClearCountdown >= 1 && tile.ClearCountdown <= MaxPathLength;
    return true;
}

// Tiles are indexed by letter into the tile images; a board never dealt has
// all letters zero, a dealt one only 'A'..'Z'.
bool BoardIsSound(const GameState& state) {
    bool any_letter = false;
    bool any_zero = false;
    for (const auto& row : state.Board) {
        for (const Tile& tile : row) {
            if ((tile.Flags & ~static_cast<uint32_t>(TileAllFlags)) != 0) return false;
            if (!TileMotionIsSound(tile)) return false;
            if (tile.Letter == 0) {
                any_zero = true;
            } else if (IsUpperLetter(tile.Letter)) {
                any_letter = true;
            } else {
                return false;
            }
        }
    }
    return !(any_letter && any_zero);
}

bool SelectionIsSound(const GameState& state) {
    if (state.PathLength < 0 || state.PathLength > MaxPathLength) return false;
    if (state.WordLength < 0 || state.WordLength > MaxWordLength) return false;
    for (int i = 0; i < state.PathLength; ++i) {
        const CellPos& cell = state.SelectionPath[i];
        if (cell.Row < 0 || cell.Row >= BoardRows || cell.Column < 0 || cell.Column >= BoardColumns)
            return false;
    }
    // The word is copied and shown up to its zero; a word of at most 8 letters
    // has its zero within the first 9 code units.
    for (int i = 0; i <= MaxWordLength; ++i) {
        if (state.CurrentWord[i] == 0) return true;
    }
    return false;
}

// Drawn entries become tile letters ('A'..'Z'; a space is a goal slot).
bool LetterBagIsSound(const GameState& state) {
    if (state.BagCount < 0 || state.BagCount > LetterBagCapacity) return false;
    for (int i = 0; i < state.BagCount; ++i) {
        char16_t c = state.LetterBag[i];
        if (!IsUpperLetter(c) && c != u' ') return false;
    }
    return true;
}

// An affix is indexed by AffixLength (a draw takes r mod AffixLength) and
// its letters become tile letters.
bool GoalIsSound(const GameState& state) {
    switch (state.GoalKind) {
        case LetterQuota:
        case WordCount:
            return true;
        case Prefix:
        case Suffix:
            if (state.AffixLength < 1 || state.AffixLength > 2) return false;
            for (uint32_t i = 0; i < state.AffixLength; ++i) {
                if (!IsLowerLetter(state.GoalLetters[i])) return false;
            }
            return true;
        default:
            return false;
    }
}

}  // namespace

bool GameStateIsSound(const GameState& state) {
    if (state.Phase < PhaseIdle || state.Phase > PhaseGameOver) return false;
    if (state.Level < LevelEasy || state.Level > LevelHard) return false;
    // A game counts its rounds up from 1; a round a high-score entry cannot
    // hold, or one whose next would run past int32, is none the game made.
    if (state.Round < 1 || state.Round > MaxHighScoreRound) return false;
    return BoardIsSound(state) && SelectionIsSound(state) && LetterBagIsSound(state) && GoalIsSound(state);
}

namespace {

// No date (a place not yet filled, or reset) or a day the system's date
// could have given.
bool DateIsSound(const HighScoreEntry& entry) {
    if (entry.Year == 0 && entry.Month == 0 && entry.Day == 0) return true;
    return entry.Year >= 1 && entry.Month >= 1 && entry.Month <= 12 && entry.Day >= 1 &&
           entry.Day <= platform::DaysInMonth(entry.Year, entry.Month);
}

// A choice of a two-item list in the Settings dialog.
void MendChoice(uint8_t& choice, uint8_t fallback) {
    if (choice > 1) choice = fallback;
}

void MendName(HighScoreEntry& entry) {
    constexpr size_t NameUnits = sizeof(HighScoreEntry::Name) / sizeof(char16_t);
    bool terminated = false;
    for (char16_t c : entry.Name) terminated = terminated || c == 0;
    if (!terminated) entry.Name[NameUnits - 1] = 0;
}

}  // namespace

void MendPreferences(Preferences& prefs) {
    MendChoice(prefs.SoundOn, 1);
    MendChoice(prefs.ColourScheme, 0);
    for (auto& level : prefs.HighScoreTable) {
        for (HighScoreEntry& entry : level) {
            MendName(entry);
            if (!DateIsSound(entry)) {
                entry.Year = 0;
                entry.Month = 0;
                entry.Day = 0;
            }
            if (entry.Round < 0 || entry.Round > MaxHighScoreRound) entry.Round = 0;
        }
    }
}
