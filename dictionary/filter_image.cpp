// Reading the word filter's stored form, and setting bits in a new one.
#include "dictionary/filter_image.h"

bool ReadFilterImage(std::span<const uint8_t> bytes, FilterImage& image) {
    if (bytes.size() < 4) return false;
    const uint32_t n = ReadBitCount(bytes.data());
    if (n < MinFilterBits || n > MaxFilterBits) return false;
    // A short resource would let a lookup read past its end.
    if (bytes.size() - 4 < FilterArrayBytes(n)) return false;
    image.BitCount = n;
    image.BitCountInverse = RemainderInverse(n);
    image.Bits = bytes.data() + 4;
    return true;
}

void AddWordToFilter(std::span<uint8_t> bits, uint32_t n, const uint8_t* word) {
    if (n == 0 || bits.size() < FilterArrayBytes(n)) return;
    for (uint32_t h : HashWord(word).Value) {
        uint32_t bit = h % n;
        bits[bit / 8] = static_cast<uint8_t>(bits[bit / 8] | (1u << (bit % 8)));
    }
}
