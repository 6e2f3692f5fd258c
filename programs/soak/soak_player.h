// The soak player: plays the real program on the headless backend as a
// decent player would, for a number of events, and checks the rules'
// invariants after every event.
#pragma once

#include <cstdint>
#include <iosfwd>

#include "programs/soak/word_finder.h"

struct SoakRun {
    int Level = 0;          // 0 Easy, 1 Medium, 2 Hard
    uint64_t Events = 0;    // input events to play
    uint32_t Seed = 0;      // the start clock (the game's seed) and the player's own
};

struct SoakTally {
    int RoundsWon = 0;
    int HighestRound = 0;
    int Words = 0;
    int Games = 0;
    int InvariantBreaks = 0;
};

// Plays one level on a fresh temporary store, removed afterwards. Each
// invariant break is described on `errors` (the first few in full).
SoakTally PlaySoak(const SoakRun& run, const WordTrie& words, std::ostream& errors);
