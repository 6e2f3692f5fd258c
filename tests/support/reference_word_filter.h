// The word filter's lookup written out plainly, one loop per hash and a
// division per bit, with no code shared with the game: the reference the
// game's one-pass lookup is checked against.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace reference {

uint32_t WordHash1(const std::string& s);
uint32_t WordHash2(const std::string& s);
uint32_t WordHash3(const std::string& s);
uint32_t WordHash4(const std::string& s);

// The 8-bit string a lookup hashes: the low byte of each of the first 8 code
// units, cut at the first zero byte.
std::string LookUpForm(const std::u16string& word);

// The answer for `word` of a stored filter (4-byte big-endian bit count, then
// the bits, least significant first).
bool FilterHasWord(std::span<const uint8_t> filter, const std::u16string& word);

}  // namespace reference
