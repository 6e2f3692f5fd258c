/*
 * Tells whether a word may be in a Bloom filter, a bit array in which a stored word sets one bit
 * for each of four hashes. FilterHasWord cuts the word to its look-up form, hashes that four ways
 * and tests one bit per hash. A clear bit proves the word absent, while four set bits can also
 * come from other words.
 */
#include "reference_word_filter.h"

namespace reference {
namespace {

const uint32_t LetterMix[26] = {
    0x41C6167E, 0x2781446B, 0x794B15FB, 0x59E21CFB, 0x3F540FF6, 0x0ABD31DF, 0x237C2F1C,
    0x7DE14487, 0x620152BF, 0x623163DE, 0x69561372, 0x500F2847, 0x2C677566, 0x42873359,
    0x4DAA6488, 0x773C6F59, 0x6EEA5656, 0x61134A7B, 0x31D22D85, 0x19A169D8, 0x353C3B54,
    0x7D55102F, 0x1B377AAE, 0x5E65345B, 0x63DA6102, 0x7A790398,
};

uint32_t Rotl(uint32_t v, int r) {
    // Without this, v would be shifted right by 32, which is undefined for a 32-bit value.
    if (r == 0) return v;
    return (v << r) | (v >> (32 - r));
}

uint32_t Byte(char c) { return static_cast<uint8_t>(c); }

}  // namespace

uint32_t WordHash1(const std::string& s) {
    uint32_t h = 0x7EDB5AF6;
    int r = 0;
    for (char c : s) {
        // Clearing 0x20 folds case: 'a' and 'A' both give 1. 'Z' gives 26, which wraps to entry 0.
        uint32_t k = ((Byte(c) & 0xDF) - 0x40) & 0xFF;
        if (k >= 26) k = 0;
        h = h ^ Rotl(LetterMix[k], r);
        r = r + 5;
        if (r >= 32) r = r - 32;
    }
    return h;
}

uint32_t WordHash2(const std::string& s) {
    uint32_t h = 0x5AF67EDB;
    int r = 0;
    for (char c : s) {
        h = h ^ Rotl(Byte(c), r);
        r = r + 7;
        if (r >= 32) r = r - 32;
    }
    return h;
}

uint32_t WordHash3(const std::string& s) {
    uint32_t h = 0;
    // Folds case too but keeps 26 for 'Z'. "ab" gives 1 * 29 + 2 = 31, and longer words wrap
    // modulo 2^32.
    for (char c : s) h = h * 29 + (((Byte(c) & 0xDF) - 0x40) & 0xFF);
    return h;
}

uint32_t WordHash4(const std::string& s) {
    uint32_t h = 0xD5A9BE7C;
    // The rotation runs downwards: 24, 19, 14, 9, 4, then 31.
    int r = 24;
    for (char c : s) {
        h = h ^ Rotl(Byte(c), r);
        r = r - 5;
        if (r < 0) r = r + 32;
    }
    return h;
}

std::string LookUpForm(const std::u16string& word) {
    std::string s;
    for (size_t i = 0; i < word.size() && i < 8; ++i) s += static_cast<char>(word[i] & 0xFF);
    return s.substr(0, s.find('\0'));
}

bool FilterHasWord(std::span<const uint8_t> filter, const std::u16string& word) {
    // The filter must hold these four bytes and a count above zero, since the count divides below.
    const uint32_t n = (uint32_t{filter[0]} << 24) | (uint32_t{filter[1]} << 16) | (uint32_t{filter[2]} << 8) |
                       uint32_t{filter[3]};
    const std::string s = LookUpForm(word);
    for (uint32_t h : {WordHash1(s), WordHash2(s), WordHash3(s), WordHash4(s)}) {
        const uint32_t bit = h % n;
        // Bit 13 is bit 5 of filter[5].
        if ((filter[4 + bit / 8] & (1u << (bit % 8))) == 0) return false;
    }
    return true;
}

}  // namespace reference
