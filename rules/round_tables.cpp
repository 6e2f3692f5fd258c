// The fixed early rounds of each level and the letter pools of the goals.
#include "rules/round_tables.h"

#include "state/records.h"

namespace {
// Holds the fixed rounds as rows that ApplyRoundRecord hands to the goal generators, and the
// letters those generators draw from. P1 is the quota variant or the affix length and is unused
// for WordCount; P2 is the number of consonants or words; P3 is the minimum word length. A 0 in a
// parameter the generator reads leaves the choice to it.
constexpr uint8_t Q = LetterQuota, P = Prefix, S = Suffix, W = WordCount;
}  // namespace

// Kind, P1, P2, P3, offset.
const RoundRecord EasyRounds[20] = {
    {W, 0, 15, 4, 0}, {Q, 1, 0, 4, 0}, {W, 0, 12, 5, 0}, {P, 1, 10, 4, 0}, {W, 0, 8, 6, 1},
    {Q, 2, 0, 5, 1},  {S, 1, 6, 5, 0}, {W, 0, 5, 7, 0},  {Q, 3, 0, 4, 1},  {P, 2, 6, 5, 1},
    {S, 2, 6, 5, 1},  {W, 0, 6, 7, 1}, {Q, 3, 0, 5, 0},  {P, 1, 6, 6, 0},  {S, 1, 5, 6, 0},
    {W, 0, 4, 8, 0},  {Q, 3, 0, 5, 1}, {P, 1, 6, 6, 1},  {S, 1, 5, 6, 1},  {W, 0, 4, 8, 1},
};

const RoundRecord MediumRounds[12] = {
    {W, 0, 15, 4, 0}, {Q, 1, 0, 4, 0}, {W, 0, 7, 5, 0}, {P, 1, 6, 4, 0},
    {W, 0, 4, 6, 1},  {Q, 2, 0, 4, 1}, {S, 1, 6, 4, 1}, {W, 0, 4, 7, 0},
    {Q, 3, 0, 3, 1},  {W, 0, 2, 8, 0}, {P, 2, 6, 4, 1}, {Q, 5, 14, 4, 0},
};

const RoundRecord HardRounds[13] = {
    {W, 0, 9, 5, 0}, {Q, 3, 0, 4, 1}, {P, 1, 6, 5, 0},  {W, 0, 6, 6, 1}, {Q, 2, 0, 5, 0},
    {S, 1, 5, 5, 1}, {W, 0, 5, 7, 0}, {Q, 5, 17, 4, 1}, {P, 2, 6, 5, 1}, {W, 0, 4, 8, 0},
    {Q, 3, 0, 5, 0}, {S, 2, 6, 5, 0}, {W, 0, 5, 7, 1},
};

const char PrefixLetters[] = "adefghlm";
const char PrefixPairs[] = "babebobrbucachcocrdedihahoinlamamimopapepoprrasascseshspstsutatotrun";
const char SuffixLetters[] = "alnty";
const char SuffixPairs[] = "aliclelystte";
// Leaves out j, x and z, which quota variant 5 adds by itself.
const char ConsonantPool[] = "bcdfghkmnpquvwy";

// The generators use these sizes as plain numbers, so a pool and its number must change together.
// The check has to stand here, where the array sizes are known.
static_assert(sizeof(PrefixLetters) - 1 == 8 && sizeof(PrefixPairs) - 1 == 68);
static_assert(sizeof(SuffixLetters) - 1 == 5 && sizeof(SuffixPairs) - 1 == 12);
static_assert(sizeof(ConsonantPool) - 1 == 15);
