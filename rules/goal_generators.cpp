// The four goal generators and the random goal of rounds past the tables.
#include "rules/goal_generators.h"

#include "platform/system/random.h"
#include "rules/round_tables.h"
#include "state/records.h"

namespace {

// Turns a goal kind and its parameters into the goal fields of Game, which the goal check, goal
// text and letter bag read later. A table row calls one generator with its own values;
// GenerateRandomGoal picks the kind and passes zeros, so each default is worked out here.
// GoalLetters has two uses: 26 quotas indexed by letter for LetterQuota, or the affix in its first
// one or two places. Level, Round and OffsetColumns must be set first, since the defaults depend
// on them.
unsigned Draw() { return static_cast<unsigned>(platform::Rand()); }

bool AtEasy() { return Game.Level == LevelEasy; }
bool AtMedium() { return Game.Level == LevelMedium; }
bool AtHard() { return Game.Level == LevelHard; }

void SetQuotas(int from, int to, uint16_t quota) {
    for (int letter = from; letter <= to; ++letter) Game.GoalLetters[letter] = quota;
}

void AddQuota(char letter, unsigned units) {
    Game.GoalLetters[letter - 'a'] = static_cast<char16_t>(Game.GoalLetters[letter - 'a'] + units);
}

// The affix: a letters from position a * (r mod (L / a)) of the pool.
void ChooseAffix(const char* letters, unsigned letterCount, const char* pairs, unsigned pairCount,
                 unsigned affixLength) {
    // Any length other than 1 is taken as 2. With pairs, i = 3 reads positions 6 and 7 of
    // PrefixPairs, giving "br". Later places of GoalLetters keep old values, so readers must stop
    // at AffixLength.
    const unsigned a = affixLength == 1 ? 1 : 2;
    const char* pool = a == 1 ? letters : pairs;
    const unsigned choices = a == 1 ? letterCount : pairCount;
    const unsigned i = Draw() % choices;
    Game.AffixLength = a;
    for (unsigned k = 0; k < a; ++k) Game.GoalLetters[k] = static_cast<char16_t>(pool[a * i + k]);
}

}  // namespace

void GenerateLetterQuotaGoal(unsigned variant, unsigned consonants, unsigned minimumLength) {
    Game.GoalKind = LetterQuota;
    if (variant == 0) {
        unsigned q = Draw() % 100;
        // A quarter of the draws give variant 3, a quarter variant 4 and half variant 5.
        variant = q < 25 ? 3 : q < 50 ? 4 : 5;
    }
    switch (variant) {
    case 1:
        SetQuotas(0, 12, 1);
        SetQuotas(13, 25, 0);
        break;
    case 2:
        SetQuotas(0, 12, 0);
        SetQuotas(13, 25, 1);
        break;
    case 3:
        SetQuotas(0, 25, 1);
        break;
    case 4:
    case 5: {
        int units = static_cast<int>(consonants);
        if (units == 0) {
            int base = AtEasy() ? 10 : AtMedium() ? 8 : 10;
            int most = AtEasy() ? 18 : AtMedium() ? 16 : 19;
            // Grows by one unit every two rounds up to the cap: at medium, round 13 gives 8 + 6 =
            // 14, and 16 is reached at round 16.
            units = base + Game.Round / 2;
            if (units > most) units = most;
        }
        // Quotas are added to below, so leftovers of the previous goal must be cleared first.
        SetQuotas(0, 25, 0);
        if (variant == 4) {
            while (units > 0) {
                char letter = ConsonantPool[Draw() % 15];
                int k = static_cast<int>(Draw() & 1) + 3;
                // The last group is cut to what remains, so the quotas add up to exactly units: 10
                // may fall as 4, 4, 2. A letter drawn twice gets both groups.
                if (k > units) k = units;
                AddQuota(letter, static_cast<unsigned>(k));
                units -= k;
            }
        } else {
            // These three come on top of units, so 14 consonants make 17 letters to use.
            AddQuota('j', 1);
            AddQuota('x', 1);
            AddQuota('z', 1);
            for (; units > 0; --units) AddQuota(ConsonantPool[Draw() % 15], 1);
        }
        break;
    }
    default:
        break;
    }
    if (minimumLength == 0) {
        if (AtEasy()) {
            minimumLength = 5;
        } else if (AtMedium()) {
            minimumLength = Game.OffsetColumns ? 4 : (Game.Round >= 17 ? 5 : 4);
        } else {
            minimumLength = Game.OffsetColumns ? 4 : 5;
        }
    }
    Game.GoalMinLength = minimumLength;
}

void GeneratePrefixGoal(unsigned affixLength, unsigned words, unsigned minimumLength) {
    if (minimumLength == 0) minimumLength = 6;
    if (affixLength == 0) {
        affixLength = Draw() % 100 < 40 ? 1 : 2;
        // Must come before the word count, which is derived from the length: at medium a pair
        // gives 10 - 5 = 5 words, a single letter 10 - 6 = 4.
        if (affixLength == 2 && minimumLength > 5) minimumLength = 5;
    }
    if (words == 0) words = (AtMedium() ? 10 : 11) - minimumLength;
    Game.GoalMinLength = minimumLength;
    Game.WordsLeft = words;
    Game.GoalKind = Prefix;
    ChooseAffix(PrefixLetters, 8, PrefixPairs, 34, affixLength);
}

void GenerateSuffixGoal(unsigned affixLength, unsigned words, unsigned minimumLength) {
    if (affixLength == 0) affixLength = Draw() % 100 < 50 ? 1 : 2;
    if (minimumLength == 0) minimumLength = AtHard() && !Game.OffsetColumns ? 5 : 4;
    if (words == 0) words = 9 - minimumLength + (AtEasy() ? 2 : AtHard() ? 1 : 0);
    Game.GoalMinLength = minimumLength;
    Game.WordsLeft = words;
    ChooseAffix(SuffixLetters, 5, SuffixPairs, 6, affixLength);
    Game.GoalKind = Suffix;
    // "a" ends too many words: one fewer is asked.
    if (Game.AffixLength == 1 && Game.GoalLetters[0] == u'a') --Game.WordsLeft;
}

void GenerateWordCountGoal(unsigned words, unsigned minimumLength) {
    if (minimumLength == 0) minimumLength = 6 + Draw() % 3;
    if (words == 0) {
        // Longer words mean fewer of them: lengths 6, 7 and 8 give 7, 5 and 3 before the
        // adjustments. The lowest default is 2, for length 8 at medium with offset columns.
        int w = 19 - 2 * static_cast<int>(minimumLength);
        if (Game.OffsetColumns) w -= 1;
        if (AtEasy() || AtHard()) w += 1;
        words = static_cast<unsigned>(w);
    }
    Game.GoalKind = WordCount;
    Game.WordsLeft = words;
    Game.GoalMinLength = minimumLength;
}

void GenerateRandomGoal() {
    Game.OffsetColumns = (Draw() & 1) ? 1 : 0;
    static constexpr GoalKindValue Kinds[4] = {LetterQuota, Prefix, Suffix, WordCount};
    GoalKindValue kind;
    do {
        // GoalKind still holds the previous round's kind here, because only the generator called
        // below overwrites it.
        kind = Kinds[Draw() & 3];
    } while (kind == Game.GoalKind);
    switch (kind) {
    case LetterQuota:
        GenerateLetterQuotaGoal(0, 0, 0);
        break;
    case Prefix:
        GeneratePrefixGoal(0, 0, 0);
        break;
    case Suffix:
        GenerateSuffixGoal(0, 0, 0);
        break;
    case WordCount:
        GenerateWordCountGoal(0, 0);
        break;
    }
}
