// The filter's hashes: unsigned 32-bit arithmetic that wraps, as stored
// filters were built with it; any change here invalidates every filter.
#include "dictionary/word_hash.h"

namespace {

constexpr uint32_t LetterMixTable[26] = {
    0x41C6167E, 0x2781446B, 0x794B15FB, 0x59E21CFB, 0x3F540FF6, 0x0ABD31DF, 0x237C2F1C,
    0x7DE14487, 0x620152BF, 0x623163DE, 0x69561372, 0x500F2847, 0x2C677566, 0x42873359,
    0x4DAA6488, 0x773C6F59, 0x6EEA5656, 0x61134A7B, 0x31D22D85, 0x19A169D8, 0x353C3B54,
    0x7D55102F, 0x1B377AAE, 0x5E65345B, 0x63DA6102, 0x7A790398,
};

// Rotation by 0 is the value itself (a shift by 32 would be undefined).
uint32_t RotateLeft(uint32_t v, int r) { return r == 0 ? v : (v << r) | (v >> (32 - r)); }

// The case-folded letter index: 'A'/'a' 1 .. 'Y'/'y' 25, anything else wraps
// into 0..255.
uint32_t FoldedIndex(uint8_t b) { return static_cast<uint32_t>((b & 0xDF) - 0x40) & 0xFF; }

}  // namespace

uint32_t WordHash1(const uint8_t* s) {
    uint32_t h = 0x7EDB5AF6;
    int r = 0;
    for (; *s != 0; ++s) {
        uint32_t k = FoldedIndex(*s);
        if (k >= 26) k = 0;  // 'Z' (26) and non-letters share slot 0
        h ^= RotateLeft(LetterMixTable[k], r);
        r += 5;
        if (r >= 32) r -= 32;
    }
    return h;
}

uint32_t WordHash2(const uint8_t* s) {
    uint32_t h = 0x5AF67EDB;
    int r = 0;
    for (; *s != 0; ++s) {
        h ^= RotateLeft(*s, r);
        r += 7;
        if (r >= 32) r -= 32;
    }
    return h;
}

uint32_t WordHash3(const uint8_t* s) {
    uint32_t h = 0;
    for (; *s != 0; ++s) h = h * 29 + FoldedIndex(*s);
    return h;
}

uint32_t WordHash4(const uint8_t* s) {
    uint32_t h = 0xD5A9BE7C;
    int r = 24;
    for (; *s != 0; ++s) {
        h ^= RotateLeft(*s, r);
        r -= 5;
        if (r < 0) r += 32;
    }
    return h;
}

const WordHashFunction WordHashes[WordHashCount] = {WordHash1, WordHash2, WordHash3, WordHash4};
const char* const WordHashNames[WordHashCount] = {"WordHash1", "WordHash2", "WordHash3", "WordHash4"};
