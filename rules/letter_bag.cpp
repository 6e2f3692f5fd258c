// Building the letter bag and drawing from it.
#include "rules/letter_bag.h"

#include "platform/system/random.h"
#include "state/records.h"

// Supplies the letters of new tiles from a bag weighted by these counts and by the goal.
// RefillLetterBag lays out the letters and then blank goal slots; DrawLetter takes entries out at
// random and refills when none are left. A slot gets its letter only when drawn, so it follows
// quotas already partly used. The goal must therefore be set before the bag is filled.
const int32_t LetterFrequencies[26] = {
    8, 2, 4, 4, 12, 2, 3, 3, 8, 1, 2, 6, 3,  // A..M
    6, 7, 3, 1, 7, 8, 6, 4, 2, 2, 1, 2, 1,   // N..Z
};

namespace {

// Lies outside 'A'..'Z', which is how DrawLetter tells a slot from a letter.
constexpr char16_t GoalSlot = u' ';
constexpr int MaxQuotaList = 49;
constexpr char16_t WordCountLetters[] = u"SSSSRRREEETTDD";  // 14 letters, weighted

}  // namespace

void RefillLetterBag() {
    int n = 0;
    for (int letter = 0; letter < 26; ++letter) {
        for (int32_t i = 0; i < LetterFrequencies[letter]; ++i) {
            // LetterBag needs room for 120 entries: 108 letters and at most 12 slots.
            Game.LetterBag[n++] = static_cast<char16_t>(u'A' + letter);
        }
    }
    for (int i = GoalSlotCount(); i > 0; --i) Game.LetterBag[n++] = GoalSlot;
    Game.BagCount = n;
}

char16_t DrawLetter() {
    // Also keeps the modulo below from dividing by zero.
    if (Game.BagCount <= 0) RefillLetterBag();
    int index = platform::Rand() % Game.BagCount;
    char16_t entry = Game.LetterBag[index];
    for (int i = index + 1; i < Game.BagCount; ++i) Game.LetterBag[i - 1] = Game.LetterBag[i];
    --Game.BagCount;
    if (entry >= u'A' && entry <= u'Z') return entry;
    return GoalSlotLetter();
}

int GoalSlotCount() {
    switch (Game.GoalKind) {
    case Prefix:
    case Suffix:
        return Game.AffixLength == 1 ? 8 : 12;
    case WordCount:
        if (Game.GoalMinLength < 6) return 0;
        if (Game.GoalMinLength == 6) return 3;
        if (Game.GoalMinLength == 7) return 6;
        return 8;
    case LetterQuota:
        return 12;
    default:
        return 0;
    }
}

char16_t GoalSlotLetter() {
    switch (Game.GoalKind) {
    case LetterQuota: {
        char16_t list[MaxQuotaList];
        int n = 0;
        for (int letter = 0; letter < 26 && n < MaxQuotaList; ++letter) {
            // Listing a letter once per unit weights the draw: with 3 b and 1 j owed, B comes up
            // three times in four.
            for (int q = Game.GoalLetters[letter]; q > 0 && n < MaxQuotaList; --q) {
                list[n++] = static_cast<char16_t>(u'A' + letter);
            }
        }
        // With every quota used up there is nothing to choose from, and the modulo would divide by
        // zero.
        if (n == 0) return u'E';
        return list[platform::Rand() % n];
    }
    case Prefix:
    case Suffix: {
        int i = platform::Rand() % static_cast<int>(Game.AffixLength);
        return static_cast<char16_t>(Game.GoalLetters[i] & ~0x20);
    }
    case WordCount:
        return WordCountLetters[platform::Rand() % 14];
    default:
        return u'E';
    }
}
