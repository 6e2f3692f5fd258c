// The fixed early rounds of each level and the letter pools of the goals.
#pragma once

#include <cstdint>

// One row of a level table: goal kind, three generator parameters, offset.
struct RoundRecord {
    uint8_t Kind;
    uint8_t P1;
    uint8_t P2;
    uint8_t P3;
    uint8_t Offset;
};

extern const RoundRecord EasyRounds[20];
extern const RoundRecord MediumRounds[12];
extern const RoundRecord HardRounds[13];

// Letter pools of the generators (lower case).
extern const char PrefixLetters[];  // "adefghlm"
extern const char PrefixPairs[];    // 34 pairs
extern const char SuffixLetters[];  // "alnty"
extern const char SuffixPairs[];    // 6 pairs
extern const char ConsonantPool[];  // 15 letters
