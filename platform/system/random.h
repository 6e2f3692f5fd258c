// The game's only source of chance: the handheld C runtime's linear
// congruential generator, reproduced exactly so that a seed and a list of
// inputs replay a game to the tile.
#pragma once

#include <cstdint>

namespace platform {

inline constexpr int RandMax = 0x7FFF;

// Seeds the stream (start-up seeds it once with the tick count).
void SeedRand(uint32_t seed);

// Next value 0..32767: state = state * 214013 + 2531011, result bits 16..30.
int Rand();

// The raw generator state, for tests and session recordings.
uint32_t RandState();

}  // namespace platform
