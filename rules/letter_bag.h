// The letter bag: a finite pool of 108 letters plus goal slots, drawn without
// replacement for every new tile. Lives in Game (LetterBag, BagCount).
// Callers: DealRound (refill, then 72 draws) and the animation's RemoveTile.
#pragma once

#include <cstdint>

// How many of each letter, A first; they add up to 108.
extern const int32_t LetterFrequencies[26];

// Drops the bag's contents and rebuilds it for the current Goal: the letters
// in alphabetical order, then the goal slots (spaces).
void RefillLetterBag();

// Removes one random entry and returns its letter, 'A'..'Z'; a goal slot
// becomes GoalSlotLetter. Refills an empty bag first. One draw, or two.
char16_t DrawLetter();

// Goal slots the current Goal calls for: 0, 3, 6, 8 or 12.
int GoalSlotCount();

// The letter a drawn goal slot becomes, against the goal of this moment.
char16_t GoalSlotLetter();
