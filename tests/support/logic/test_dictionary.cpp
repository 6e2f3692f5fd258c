// Builds small word filters in the stored form the game binds.
#include "test_dictionary.h"

#include <random>
#include <vector>

#include "dictionary/filter_image.h"
#include "dictionary/word_filter.h"

namespace testdict {
namespace {

constexpr uint32_t Bits = 1040003;
std::vector<uint8_t> image;  // outlives the binding

std::span<uint8_t> FreshImage(uint8_t fill) {
    image.assign(4 + FilterArrayBytes(Bits), fill);
    image[0] = static_cast<uint8_t>(Bits >> 24);
    image[1] = static_cast<uint8_t>(Bits >> 16);
    image[2] = static_cast<uint8_t>(Bits >> 8);
    image[3] = static_cast<uint8_t>(Bits);
    return std::span<uint8_t>(image).subspan(4);
}

}  // namespace

bool UseRealDictionary() { return LoadWordFilter(); }

void UseWords(std::initializer_list<const char*> words) {
    std::span<uint8_t> bits = FreshImage(0);
    for (const char* word : words) AddWordToFilter(bits, Bits, reinterpret_cast<const uint8_t*>(word));
    BindWordFilter(image);
}

void UseAcceptAll() {
    FreshImage(0xFF);
    BindWordFilter(image);
}

void UseCoinFlip(uint32_t seed) {
    std::span<uint8_t> bits = FreshImage(0);
    std::mt19937 random(seed);
    // Each bit set with chance 0.84, so all four of a word's bits with about 0.5.
    std::bernoulli_distribution set(0.84);
    for (uint8_t& byte : bits) {
        for (int b = 0; b < 8; ++b) {
            if (set(random)) byte = static_cast<uint8_t>(byte | (1u << b));
        }
    }
    BindWordFilter(image);
}

}  // namespace testdict
