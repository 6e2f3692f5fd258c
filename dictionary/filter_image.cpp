// Reading and testing the word filter's bit array.
#include "dictionary/filter_image.h"

#include "dictionary/word_hash.h"

bool ReadFilterImage(std::span<const uint8_t> bytes, FilterImage& image) {
    if (bytes.size() < 4) return false;
    uint32_t n = (static_cast<uint32_t>(bytes[0]) << 24) | (static_cast<uint32_t>(bytes[1]) << 16) |
                 (static_cast<uint32_t>(bytes[2]) << 8) | static_cast<uint32_t>(bytes[3]);
    if (n < MinFilterBits || n > MaxFilterBits) return false;
    // A short resource would let a lookup read past its end.
    if (bytes.size() - 4 < FilterArrayBytes(n)) return false;
    image.BitCount = n;
    image.Bits = bytes.data() + 4;
    return true;
}

void NarrowWord(const char16_t* word, uint8_t (&out)[MaxLookUpLength + 1]) {
    int length = 0;
    while (length < MaxLookUpLength && word[length] != 0) {
        out[length] = static_cast<uint8_t>(word[length] & 0xFF);
        ++length;
    }
    out[length] = 0;
}

bool FilterHasWord(const FilterImage& image, const uint8_t* word) {
    if (image.BitCount == 0 || image.Bits == nullptr) return false;
    for (WordHashFunction hash : WordHashes) {
        uint32_t bit = hash(word) % image.BitCount;
        if ((image.Bits[bit / 8] & (1u << (bit % 8))) == 0) return false;
    }
    return true;
}

void AddWordToFilter(std::span<uint8_t> bits, uint32_t n, const uint8_t* word) {
    if (n == 0 || bits.size() < FilterArrayBytes(n)) return;
    for (WordHashFunction hash : WordHashes) {
        uint32_t bit = hash(word) % n;
        bits[bit / 8] = static_cast<uint8_t>(bits[bit / 8] | (1u << (bit % 8)));
    }
}
