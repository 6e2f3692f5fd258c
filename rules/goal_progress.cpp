// Working off the round's goal with each accepted word.
#include "rules/goal_progress.h"

#include "rules/game_view.h"
#include "state/records.h"

namespace {

// Checks an accepted word against the current goal and reports whether it completes it.
// CheckGoalProgress first rejects words that are too short, then either spends letter quotas or,
// if the affix fits, counts one word down. What remains is kept in Game itself, so the goal text
// redrawn after partial progress shows the new state.
unsigned LengthOf(const char16_t* word) {
    unsigned n = 0;
    while (word[n] != 0) ++n;
    return n;
}

bool MatchesAffix(const char16_t* start) {
    for (unsigned i = 0; i < Game.AffixLength; ++i) {
        if (start[i] != Game.GoalLetters[i]) return false;
    }
    return true;
}

// One more qualifying word: true when it was the last one needed.
bool CountWordDown() {
    // WordsLeft must be at least 1 on entry: only reaching exactly 0 completes the goal.
    Game.WordsLeft -= 1;
    if (Game.WordsLeft == 0) return true;
    View.DrawGoalText();
    return false;
}

bool UseQuotas(const char16_t* word) {
    bool progress = false;
    for (const char16_t* c = word; *c != 0; ++c) {
        if (*c < u'a' || *c > u'z') continue;
        char16_t& quota = Game.GoalLetters[*c - u'a'];
        if (quota > 0) {
            // Each occurrence spends one unit: with one e and one l wanted, "eel" spends both and
            // its second e counts for nothing.
            --quota;
            progress = true;
        }
    }
    if (!progress) return false;
    for (char16_t quota : Game.GoalLetters) {
        if (quota > 0) {
            View.DrawGoalText();
            return false;
        }
    }
    return true;
}

}  // namespace

bool CheckGoalProgress(const char16_t* word) {
    const unsigned length = LengthOf(word);
    if (length < Game.GoalMinLength) return false;
    switch (Game.GoalKind) {
    case LetterQuota:
        return UseQuotas(word);
    case Prefix:
        return MatchesAffix(word) && CountWordDown();
    case Suffix:
        // The length test must come first, or the pointer could start before the word.
        return length >= Game.AffixLength && MatchesAffix(word + length - Game.AffixLength) &&
               CountWordDown();
    case WordCount:
        return CountWordDown();
    default:
        return false;
    }
}
