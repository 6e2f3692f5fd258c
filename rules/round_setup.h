// Round setup: the goal, the offset columns, the time factors and the blast
// penalty of each round, from the level's table or at random.
// SetUpRound is called only by DealRound, after Round is set and before the
// letter bag is refilled; everything here writes the round fields of Game.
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

void SetUpRound();
void SetUpEasyRound();
void SetUpMediumRound();
void SetUpHardRound();
void ApplyRoundRecord(const RoundRecord& record);

// The goal generators: a parameter of 0 means "choose by the default rule".
// They read Level, Round and OffsetColumns (set before they run) and draw
// from the random stream in the order the rules give.
void GenerateLetterQuotaGoal(unsigned variant, unsigned consonants, unsigned minimumLength);
void GeneratePrefixGoal(unsigned affixLength, unsigned words, unsigned minimumLength);
void GenerateSuffixGoal(unsigned affixLength, unsigned words, unsigned minimumLength);
void GenerateWordCountGoal(unsigned words, unsigned minimumLength);
// Offset columns and a goal of a kind other than the previous round's.
void GenerateRandomGoal();
