// The word filter's stored form (bit count N big-endian, then ceil(N/8) bytes
// of bits, least significant bit first) and the bit tests on it. Used by the
// game's lookup, the filter-building tool, the tests and the benchmark.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "dictionary/word_hash.h"

constexpr uint32_t MinFilterBits = 100000;
constexpr uint32_t MaxFilterBits = 2000000;

// A filter read in place: it points into bytes the caller keeps alive.
struct FilterImage {
    uint32_t BitCount = 0;  // 0: no filter
    uint64_t BitCountInverse = 0;  // RemainderInverse(BitCount), made once when read
    const uint8_t* Bits = nullptr;
};

// ceil(2^64 / n), for n of 2 or more: with it, RemainderOf finds h mod n by two
// multiplications instead of a division (Lemire, Kaser and Kurz, "Faster
// remainder by direct computation", 2019: exact for every 32-bit h and n).
constexpr uint64_t RemainderInverse(uint32_t n) { return UINT64_MAX / n + 1; }

// h mod n, given RemainderInverse(n): the fraction h / n in 64 fixed-point
// bits, times n, keeps the remainder in its upper 64 bits.
inline uint32_t RemainderOf(uint32_t h, uint32_t n, uint64_t inverse) {
    const uint64_t fraction = inverse * h;
    return static_cast<uint32_t>((static_cast<unsigned __int128>(fraction) * n) >> 64);
}

// The stored bit count N: 4 bytes, most significant first.
inline uint32_t ReadBitCount(const uint8_t* bytes) {
    return (uint32_t{bytes[0]} << 24) | (uint32_t{bytes[1]} << 16) | (uint32_t{bytes[2]} << 8) | uint32_t{bytes[3]};
}
inline void WriteBitCount(uint32_t n, uint8_t* bytes) {
    for (int i = 0; i < 4; ++i) bytes[i] = static_cast<uint8_t>(n >> (24 - 8 * i));
}

// Bytes of bit array a filter of n bits needs after its 4-byte header.
constexpr size_t FilterArrayBytes(uint32_t n) { return (static_cast<size_t>(n) + 7) / 8; }

// True and fills `image` when N is in range and `bytes` hold all its bits;
// otherwise false and leaves `image` alone. Nothing is copied.
bool ReadFilterImage(std::span<const uint8_t> bytes, FilterImage& image);

// True when the four bits of a word's hashes are all set; false for an empty
// image. No allocation, no division.
inline bool FilterHasHashes(const FilterImage& image, const WordHashes& hashes) {
    if (image.BitCount == 0) return false;
    bool all = true;
    for (uint32_t h : hashes.Value) {
        const uint32_t bit = RemainderOf(h, image.BitCount, image.BitCountInverse);
        all &= ((image.Bits[bit >> 3] >> (bit & 7)) & 1) != 0;
    }
    return all;
}

// True when all four bits of the zero-terminated 8-bit word (its first
// MaxLookUpLength bytes) are set; false for an empty image. No allocation.
inline bool FilterHasWord(const FilterImage& image, const uint8_t* word) {
    return FilterHasHashes(image, HashWord(word));
}

// Sets the four bits of a zero-terminated 8-bit word (its first
// MaxLookUpLength bytes, as a lookup tests it) in a bit array of n bits
// (`bits` holds FilterArrayBytes(n) bytes), by plain division. Used when
// building a filter.
void AddWordToFilter(std::span<uint8_t> bits, uint32_t n, const uint8_t* word);
