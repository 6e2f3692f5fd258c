// Packing the word list front-coded, and the filter made from it.
#include "dictionary/word_list_pack.h"

#include <algorithm>
#include <cstring>

#include "dictionary/filter_image.h"

namespace {

constexpr size_t HeaderBytes = sizeof PackedWordListMagic + 4;

// Packer and reader share this test, so both split the stream alike: a byte of 8 or less can only
// be a drop count.
bool IsWordByte(uint8_t byte) { return byte > MaxLookUpLength; }

}  // namespace

bool IsPackedWordList(std::span<const uint8_t> bytes) {
    return bytes.size() >= sizeof PackedWordListMagic &&
           std::memcmp(bytes.data(), PackedWordListMagic, sizeof PackedWordListMagic) == 0;
}

std::vector<uint8_t> PackWordList(std::span<const std::string> words, uint32_t n) {
    if (n < MinFilterBits || n > MaxFilterBits) return {};
    std::vector<std::string> forms;
    forms.reserve(words.size());
    for (const std::string& word : words) {
        // Words that agree in their first eight bytes become the same form here, and the duplicate
        // removal below leaves one of them.
        std::string form = word.substr(0, MaxLookUpLength);
        if (form.empty() || !std::all_of(form.begin(), form.end(), [](char c) { return IsWordByte(uint8_t(c)); }))
            return {};
        forms.push_back(std::move(form));
    }
    // Sorting brings shared prefixes together. Removing repeats is needed too: a repeated form
    // would append nothing, which the reader rejects as damage.
    std::sort(forms.begin(), forms.end());
    forms.erase(std::unique(forms.begin(), forms.end()), forms.end());

    std::vector<uint8_t> packed(HeaderBytes);
    std::memcpy(packed.data(), PackedWordListMagic, sizeof PackedWordListMagic);
    WriteBitCount(n, packed.data() + sizeof PackedWordListMagic);
    std::string previous;
    for (const std::string& form : forms) {
        // Sorted and unique: a word never is a prefix of the one before, so
        // it always appends something.
        const size_t kept = static_cast<size_t>(
            std::mismatch(previous.begin(), previous.end(), form.begin(), form.end()).first - previous.begin());
        // After "CARD", "CART" keeps 3 bytes, so a drop of 1 and then "T" are written. The first
        // form has drop 0, as `previous` starts empty.
        packed.push_back(static_cast<uint8_t>(previous.size() - kept));
        packed.insert(packed.end(), form.begin() + static_cast<std::ptrdiff_t>(kept), form.end());
        previous = form;
    }
    return packed;
}

std::vector<uint8_t> FilterOfPackedWordList(std::span<const uint8_t> packed) {
    if (packed.size() < HeaderBytes || !IsPackedWordList(packed)) return {};
    const uint32_t n = ReadBitCount(packed.data() + sizeof PackedWordListMagic);
    if (n < MinFilterBits || n > MaxFilterBits) return {};

    std::vector<uint8_t> filter(4 + FilterArrayBytes(n));
    WriteBitCount(n, filter.data());
    const std::span<uint8_t> bits(filter.data() + 4, FilterArrayBytes(n));
    uint8_t word[MaxLookUpLength + 1] = {};
    size_t length = 0;
    size_t at = HeaderBytes;
    while (at < packed.size()) {
        const size_t drop = packed[at++];
        // Keeps the unsigned length from wrapping. It also catches a word byte where a drop is
        // due, since the length is at most 8.
        if (drop > length) return {};
        length -= drop;
        const size_t start = at;
        while (at < packed.size() && IsWordByte(packed[at])) {
            // Tested before the write, so the last element stays free for the terminator.
            if (length == MaxLookUpLength) return {};
            word[length++] = packed[at++];
        }
        if (at == start) return {};
        // Cuts off what a longer word left behind: "CARDS" with drop 2 and "T" becomes "CART", and
        // the zero replaces the old "S".
        word[length] = 0;
        AddWordToFilter(bits, n, word);
    }
    return filter;
}
