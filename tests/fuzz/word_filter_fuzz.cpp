// Fuzz target: any bytes as the word filter image, bound in place and asked
// for words built from the same bytes; the program's own filter is bound
// again afterwards.
#include "fuzz_targets.h"

#include <span>

#include "dictionary/filter_image.h"
#include "dictionary/word_filter.h"

void FuzzWordFilter(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> bytes(data, size);
    FilterImage image;
    const bool readable = ReadFilterImage(bytes, image);
    const bool bound = BindWordFilter(bytes);
    FuzzCheck(readable == bound, "binding agrees with reading the image");
    if (readable) {
        FuzzCheck(image.BitCount >= MinFilterBits && image.BitCount <= MaxFilterBits, "bit count in range");
        FuzzCheck(4 + FilterArrayBytes(image.BitCount) <= size, "the bits lie within the bytes");
    }
    // Words of every length up to past the counted eight, from the bytes
    // themselves (so they reach any high byte) and lower-case letters.
    char16_t word[12];
    for (size_t start = 0; start < size && start < 64; start += 3) {
        const size_t length = (start / 3) % 11;
        for (size_t i = 0; i < length; ++i) {
            const uint8_t b = start + i < size ? data[start + i] : 0;
            char16_t c = static_cast<char16_t>(b | (b & 1 ? 0x100 : 0));
            if (start % 2 == 0) c = static_cast<char16_t>(u'a' + b % 26);
            word[i] = c == 0 ? u'x' : c;
        }
        word[length] = 0;
        const bool found = LookUpWord(word);
        if (!bound) FuzzCheck(!found, "nothing bound: every word is refused");
    }
    LoadWordFilter();
}
