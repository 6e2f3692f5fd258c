// The word filter's stored form (bit count N big-endian, then ceil(N/8) bytes
// of bits, least significant bit first) and the bit tests on it. Used by the
// game's lookup, the filter-building tool, the tests and the benchmark.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

constexpr uint32_t MinFilterBits = 100000;
constexpr uint32_t MaxFilterBits = 2000000;
constexpr int MaxLookUpLength = 8;  // code units of a word that count

// A filter read in place: it points into bytes the caller keeps alive.
struct FilterImage {
    uint32_t BitCount = 0;  // 0: no filter
    const uint8_t* Bits = nullptr;
};

// Bytes of bit array a filter of n bits needs after its 4-byte header.
constexpr size_t FilterArrayBytes(uint32_t n) { return (static_cast<size_t>(n) + 7) / 8; }

// True and fills `image` when N is in range and `bytes` hold all its bits;
// otherwise false and leaves `image` alone. Nothing is copied.
bool ReadFilterImage(std::span<const uint8_t> bytes, FilterImage& image);

// The 8-bit form a lookup hashes: the low byte of each of the first
// MaxLookUpLength code units, zero-terminated.
void NarrowWord(const char16_t* word, uint8_t (&out)[MaxLookUpLength + 1]);

// True when all four bits of the zero-terminated 8-bit word are set; false
// for an empty image. No allocation.
bool FilterHasWord(const FilterImage& image, const uint8_t* word);

// Sets the four bits of a zero-terminated 8-bit word in a bit array of n bits
// (`bits` holds FilterArrayBytes(n) bytes). Used when building a filter.
void AddWordToFilter(std::span<uint8_t> bits, uint32_t n, const uint8_t* word);
