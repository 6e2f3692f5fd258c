// The four hashes of the word filter, computed together in one pass over a
// word. Shared by the lookup in the game and by the tool that builds the
// filter, so both set and test the same bits. Unsigned 32-bit arithmetic
// that wraps, as stored filters were built with it: any change here
// invalidates every filter.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr int MaxLookUpLength = 8;  // code units of a word that count
constexpr int WordHashCount = 4;

// The hashes in the order a lookup tests them. WordHash1 and WordHash3 ignore
// letter case; WordHash2 and WordHash4 do not.
struct WordHashes {
    uint32_t Value[WordHashCount];
};

extern const char* const WordHashNames[WordHashCount];

// What each byte value adds to the hashes at each position of a word, so a
// letter costs three table reads instead of rotations and a multiplication.
// WordHash1's and WordHash2's terms share one 64-bit word (1 low, 2 high).
// Byte 0 ends a word and adds nothing: its terms are 0.
// WordHash3 is the base-29 number of the folded letters; it is summed here
// as term(p) = k * 29^-p (29 is odd, so it has an inverse modulo 2^32) and the
// sum times 29^(n-1) is the number, so no letter waits for the one before.
struct WordHashTables {
    uint64_t Terms12[MaxLookUpLength][256];
    uint32_t Terms4[MaxLookUpLength][256];
    uint32_t Terms3[MaxLookUpLength][256];
    uint32_t Scale3[MaxLookUpLength + 1];  // by word length n: 29^(n-1)
};
extern const WordHashTables HashTables;

// The hashes of the form a lookup tests: the code units from `s` up to the
// first whose low byte is zero, at most MaxLookUpLength of them, each by its
// low byte (a byte string, or UTF-16 text whose high bytes are dropped).
// Pure, no allocation.
//
// Two positions a step and one branch a step: a word's length varies from
// query to query, so the loop's exit is mispredicted, and halving the exits
// saves about a tenth of a lookup. The second unit of a pair is read only
// when the first is not the terminator (else the terminator is read again),
// so nothing past the terminator is read; a terminator adds nothing to the
// hashes (the tables hold 0 for byte 0).
template <typename CodeUnit>
inline WordHashes HashWord(const CodeUnit* s) {
    static_assert(MaxLookUpLength % 2 == 0);
    const WordHashTables& t = HashTables;
    uint64_t h12 = 0;
    uint32_t h4 = 0;
    uint32_t sum3 = 0;
    size_t n = 0;
    for (; n < MaxLookUpLength; n += 2) {
        const size_t b0 = static_cast<size_t>(s[n]) & 0xFF;
        const size_t second = n + (b0 != 0);
        const size_t b1 = static_cast<size_t>(s[second]) & 0xFF;  // 0 when b0 is
        h12 ^= t.Terms12[n][b0] ^ t.Terms12[n + 1][b1];
        h4 ^= t.Terms4[n][b0] ^ t.Terms4[n + 1][b1];
        sum3 += t.Terms3[n][b0] + t.Terms3[n + 1][b1];
        if (b1 == 0) {
            n = second;  // the terminator's position: the length
            break;
        }
    }
    return {{static_cast<uint32_t>(h12) ^ 0x7EDB5AF6u, static_cast<uint32_t>(h12 >> 32) ^ 0x5AF67EDBu,
             sum3 * t.Scale3[n], h4 ^ 0xD5A9BE7Cu}};
}
