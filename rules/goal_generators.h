// The goal generators of the rounds past a level's table (and of the table's
// generated rows): a parameter of 0 means "choose by the default rule".
// They read Level, Round and OffsetColumns (set before they run) and draw
// from the random stream in the order the rules give.
#pragma once

void GenerateLetterQuotaGoal(unsigned variant, unsigned consonants, unsigned minimumLength);
void GeneratePrefixGoal(unsigned affixLength, unsigned words, unsigned minimumLength);
void GenerateSuffixGoal(unsigned affixLength, unsigned words, unsigned minimumLength);
void GenerateWordCountGoal(unsigned words, unsigned minimumLength);
// Offset columns and a goal of a kind other than the previous round's.
void GenerateRandomGoal();
