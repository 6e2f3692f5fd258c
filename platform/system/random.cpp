// Linear congruential random stream.
#include "platform/system/random.h"

namespace platform {
namespace {
uint32_t state = 1;
}

void SeedRand(uint32_t seed) { state = seed; }

int Rand() {
    // Unsigned overflow wraps modulo 2^32 and is part of the sequence; state 1 becomes 2745024,
    // returning 41.
    state = state * 214013u + 2531011u;
    return static_cast<int>((state >> 16) & 0x7FFF);
}

uint32_t RandState() { return state; }

}  // namespace platform
