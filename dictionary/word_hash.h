// The four hashes of the word filter, over a zero-terminated 8-bit string.
// Shared by the lookup in the game and by the tool that builds the filter, so
// both set and test the same bits.
#pragma once

#include <cstdint>

// Each runs over the bytes from the first to the terminating zero; pure, no
// allocation. WordHash1 and WordHash3 ignore letter case, 2 and 4 do not.
uint32_t WordHash1(const uint8_t* s);
uint32_t WordHash2(const uint8_t* s);
uint32_t WordHash3(const uint8_t* s);
uint32_t WordHash4(const uint8_t* s);

constexpr int WordHashCount = 4;

// The hashes in the order a lookup tests them.
using WordHashFunction = uint32_t (*)(const uint8_t*);
extern const WordHashFunction WordHashes[WordHashCount];
extern const char* const WordHashNames[WordHashCount];
