// The hashes' tables, made by the compiler from the hashes' definitions:
// per letter, h1 ^= rotl(LetterMixTable[k], r) with r advancing by 5;
// h2 ^= rotl(b, r) with r advancing by 7; h3 = h3 * 29 + k; h4 ^= rotl(b, r)
// with r from 24 falling by 5; r modulo 32, and k the case-folded letter
// index ((b AND 0xDF) - 0x40) AND 0xFF, 'A'/'a' 1 .. 'Y'/'y' 25 ('Z' and
// anything from 26 up use slot 0 of the mix table in h1).
#include "dictionary/word_hash.h"

#include <bit>

namespace {

constexpr uint32_t LetterMixTable[26] = {
    0x41C6167E, 0x2781446B, 0x794B15FB, 0x59E21CFB, 0x3F540FF6, 0x0ABD31DF, 0x237C2F1C,
    0x7DE14487, 0x620152BF, 0x623163DE, 0x69561372, 0x500F2847, 0x2C677566, 0x42873359,
    0x4DAA6488, 0x773C6F59, 0x6EEA5656, 0x61134A7B, 0x31D22D85, 0x19A169D8, 0x353C3B54,
    0x7D55102F, 0x1B377AAE, 0x5E65345B, 0x63DA6102, 0x7A790398,
};

// x with x * a = 1 modulo 2^32, for odd a (Newton's iteration doubles the
// correct low bits each round, from the 3 that a itself gets right).
constexpr uint32_t InverseModulo2To32(uint32_t a) {
    uint32_t x = a;
    for (int i = 0; i < 4; ++i) x *= 2 - a * x;
    return x;
}

constexpr WordHashTables MakeTables() {
    WordHashTables t{};
    const uint32_t inverse29 = InverseModulo2To32(29);
    uint32_t power = 1;  // 29^-p
    for (int p = 0; p < MaxLookUpLength; ++p) {
        const int r1 = (5 * p) % 32;
        const int r2 = (7 * p) % 32;
        const int r4 = ((24 - 5 * p) % 32 + 32) % 32;
        for (uint32_t b = 1; b < 256; ++b) {  // byte 0: zero terms
            const uint32_t k = ((b & 0xDF) - 0x40) & 0xFF;
            const uint64_t term1 = std::rotl(LetterMixTable[k < 26 ? k : 0], r1);
            const uint64_t term2 = std::rotl(b, r2);
            t.Terms12[p][b] = term1 | (term2 << 32);
            t.Terms4[p][b] = std::rotl(b, r4);
            t.Terms3[p][b] = k * power;
        }
        power *= inverse29;
    }
    uint32_t scale = 1;
    for (int n = 1; n <= MaxLookUpLength; ++n) {
        t.Scale3[n] = scale;
        scale *= 29;
    }
    return t;
}

static_assert(InverseModulo2To32(29) * 29u == 1u);

}  // namespace

#ifdef __EMSCRIPTEN__
// A web page downloads its program: the 32 kB of tables (13 kB gzipped) are
// made at start instead, in microseconds. A non-constant initialiser keeps
// them out of the module's data.
namespace {
WordHashTables MakeTablesAtStart() { return MakeTables(); }
}  // namespace
const WordHashTables HashTables = MakeTablesAtStart();
#else
constexpr WordHashTables HashTables = MakeTables();
#endif

const char* const WordHashNames[WordHashCount] = {"WordHash1", "WordHash2", "WordHash3", "WordHash4"};
