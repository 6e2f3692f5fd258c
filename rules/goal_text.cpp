// The words of the goal panel: welcome, goal and progress, round won, game over.
#include "rules/goal_text.h"

#include "rules/round_clock.h"
#include "state/records.h"

namespace {

// Composes the goal panel's two lines from Game without drawing anything. ComposeGoalLines picks
// the wording by phase and, while a round is ready or playing, by goal kind; the helpers append
// piece by piece to zero-terminated buffers. None of them checks the buffer's size, so wording
// must stay within GoalLineCapacity. This limit keeps the letter list, with its terminator, inside
// those 64 units.
constexpr int MaxListedLetters = 49;

void Append(char16_t* text, const char* ascii) {
    int length = 0;
    while (text[length] != 0) ++length;
    while (*ascii != 0) text[length++] = static_cast<char16_t>(*ascii++);
    text[length] = 0;
}

void AppendUnit(char16_t* text, char16_t unit) {
    int length = 0;
    while (text[length] != 0) ++length;
    text[length] = unit;
    text[length + 1] = 0;
}

void ComposeQuotaLines(char16_t* line1, char16_t* line2) {
    Append(line1, "Use these letters in ");
    AppendNumber(line1, Game.GoalMinLength);
    Append(line1, "+ letter words:");
    int listed = 0;
    for (int letter = 0; letter < 26; ++letter) {
        // A letter is listed once for each unit still owed, so a quota of 3 for b shows as BBB and
        // shrinks as words use it up.
        for (int q = Game.GoalLetters[letter]; q > 0 && listed < MaxListedLetters; --q, ++listed) {
            line2[listed] = static_cast<char16_t>(u'A' + letter);
        }
    }
    line2[listed] = 0;
}

void ComposeWordLines(char16_t* line1, char16_t* line2) {
    Append(line1, "Spell ");
    AppendNumber(line1, Game.WordsLeft);
    Append(line1, Game.WordsLeft > 1 ? " words of " : " word of ");
    AppendNumber(line1, Game.GoalMinLength);
    // No word is longer than 8 letters.
    Append(line1, Game.GoalMinLength == 8 ? " letters each" : " or more letters");
    if (Game.GoalKind == WordCount) return;
    Append(line2, Game.GoalKind == Prefix ? "starting with \"" : "ending with \"");
    for (unsigned i = 0; i < Game.AffixLength && i < 2; ++i) {
        // Clearing bit 0x20 turns a lower-case ASCII letter into its capital: 0x61 'a' becomes
        // 0x41 'A'.
        AppendUnit(line2, static_cast<char16_t>(Game.GoalLetters[i] & ~0x20));
    }
    Append(line2, "\"");
}

}  // namespace

void ComposeGoalLines(char16_t* line1, char16_t* line2) {
    // Append looks for the terminator to find where to write, so both lines must be empty strings
    // first. Phases without text also leave them blank this way.
    line1[0] = 0;
    line2[0] = 0;
    switch (Game.Phase) {
    case PhaseIdle:
        Append(line1, "Welcome to Tessaloom!");
        Append(line2, "Tap to start a new game");
        break;
    case PhaseGameOver:
        Append(line1, "Time's up!  Round: ");
        AppendNumber(line1, Game.Round);
        Append(line2, "Tap to start a new game");
        break;
    case PhaseRoundWon: {
        // Worked out afresh on each call from TimeRemaining and Round, so both must stay unchanged
        // while the won round is shown.
        const Bonus bonus = RoundBonus();
        Append(line1, "Round ");
        AppendNumber(line1, Game.Round);
        Append(line1, " completed!");
        Append(line2, "Time remaining: ");
        AppendNumber(line2, bonus.Percent);
        Append(line2, "% / Bonus: ");
        AppendNumber(line2, bonus.Points);
        break;
    }
    case PhasePlaying:
    case PhaseReady:
        if (Game.GoalKind == LetterQuota) {
            ComposeQuotaLines(line1, line2);
        } else if (Game.GoalKind == Prefix || Game.GoalKind == Suffix || Game.GoalKind == WordCount) {
            ComposeWordLines(line1, line2);
        }
        break;
    default:
        break;
    }
}

int AppendNumber(char16_t* text, int64_t n) {
    int length = 0;
    while (text[length] != 0) ++length;
    // Negating in unsigned arithmetic also works for the lowest int64_t, whose positive
    // counterpart does not fit the signed type.
    uint64_t magnitude = n < 0 ? 0 - static_cast<uint64_t>(n) : static_cast<uint64_t>(n);
    if (n < 0) text[length++] = u'-';
    // Enough for the largest 64-bit magnitude, which has 20 digits.
    char16_t digits[20];
    int count = 0;
    // Digits come out lowest first, 305 as 5, 0, 3, and are then copied backwards. The body runs
    // at least once so that 0 is written as "0".
    do {
        digits[count++] = static_cast<char16_t>(u'0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    while (count > 0) text[length++] = digits[--count];
    text[length] = 0;
    return length;
}
