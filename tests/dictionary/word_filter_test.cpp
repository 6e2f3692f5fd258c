// The word filter: its hashes, binding a resource, and lookups.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "dictionary/filter_image.h"
#include "dictionary/word_filter.h"
#include "dictionary/word_hash.h"
#include "platform/system/resources.h"
#include "tests/support/reference_word_filter.h"

namespace {

const uint8_t* Bytes(const char* s) { return reinterpret_cast<const uint8_t*>(s); }

// A filter resource of n bits holding `words`, with `extra` bytes more (or
// fewer, when negative) than the bits need.
std::vector<uint8_t> MakeFilter(uint32_t n, std::initializer_list<const char*> words, int extra = 0) {
    std::vector<uint8_t> out(4 + FilterArrayBytes(n));
    out[0] = static_cast<uint8_t>(n >> 24);
    out[1] = static_cast<uint8_t>(n >> 16);
    out[2] = static_cast<uint8_t>(n >> 8);
    out[3] = static_cast<uint8_t>(n);
    std::span<uint8_t> bits(out.data() + 4, FilterArrayBytes(n));
    for (const char* w : words) AddWordToFilter(bits, n, Bytes(w));
    out.resize(static_cast<size_t>(static_cast<long>(out.size()) + extra));
    return out;
}

TEST(WordHash, AbcGivesTheKnownHashesAndBits) {
    const uint32_t hashes[] = {0xF84B4C95, 0x5AEE8FBA, 0x00000386, 0xB7A17E7C};
    const uint32_t bits[] = {472358, 939404, 902, 325318};
    const WordHashes got = HashWord(Bytes("abc"));
    const uint64_t inverse = RemainderInverse(1040003);
    for (int i = 0; i < WordHashCount; ++i) {
        SCOPED_TRACE(WordHashNames[i]);
        EXPECT_EQ(got.Value[i], hashes[i]);
        EXPECT_EQ(RemainderOf(got.Value[i], 1040003, inverse), bits[i]);
    }
}

TEST(WordHash, OnePassAgreesWithEachHashWrittenOutAlone) {
    // Upper case (WordHash1 and 3 fold it, 2 and 4 do not), 'Z' and
    // non-letters (sharing slot 0 of WordHash1), bytes above 0x7F, words long
    // enough for the rotations to wrap past 31 or below 0, and longer ones, of
    // which the first 8 bytes count.
    const char* const words[] = {
        "",      "a",         "cat",        "CAT",    "zz",       "@@",        "quiz",     "\x80\xff\xdf\x60",
        "{|}~",  "abcdefgh",  "zyxwvuts",   "AbCdEf", "aaaaaaaa", "abcdefghijklmnop", "zzzzzzz", "\x01\x02\x03",
        "the quick brown fox jumps over the lazy dog",
    };
    for (const char* word : words) {
        SCOPED_TRACE(word);
        const std::string counted = std::string(word).substr(0, 8);
        const WordHashes got = HashWord(Bytes(word));
        EXPECT_EQ(got.Value[0], reference::WordHash1(counted));
        EXPECT_EQ(got.Value[1], reference::WordHash2(counted));
        EXPECT_EQ(got.Value[2], reference::WordHash3(counted));
        EXPECT_EQ(got.Value[3], reference::WordHash4(counted));
    }
    EXPECT_EQ(HashWord(Bytes("CAT")).Value[0], HashWord(Bytes("cat")).Value[0]);
    EXPECT_NE(HashWord(Bytes("CAT")).Value[1], HashWord(Bytes("cat")).Value[1]);
    EXPECT_EQ(HashWord(Bytes("")).Value[0], 0x7EDB5AF6u);
    EXPECT_EQ(HashWord(Bytes("")).Value[1], 0x5AF67EDBu);
}

TEST(WordHash, ReadsNothingPastTheTerminatorAndIgnoresWhatFollows) {
    // Each word in a heap block of exactly its length and terminator (the
    // address sanitizer stops a read past it), of every length a lookup
    // counts, odd and even; then the same word followed by other letters
    // after its terminator, which must change nothing.
    const std::string letters = "qwertyui";
    for (size_t length = 0; length <= letters.size(); ++length) {
        SCOPED_TRACE(length);
        const std::string word = letters.substr(0, length);
        auto exact = std::make_unique<char16_t[]>(length + 1);
        std::copy(word.begin(), word.end(), exact.get());
        exact[length] = 0;
        std::u16string roomy(16, u'z');
        std::copy(word.begin(), word.end(), roomy.begin());
        roomy[length] = 0;
        for (const char16_t* text : {static_cast<const char16_t*>(exact.get()), roomy.c_str()}) {
            const WordHashes got = HashWord(text);
            EXPECT_EQ(got.Value[0], reference::WordHash1(word));
            EXPECT_EQ(got.Value[1], reference::WordHash2(word));
            EXPECT_EQ(got.Value[2], reference::WordHash3(word));
            EXPECT_EQ(got.Value[3], reference::WordHash4(word));
        }
    }
}

TEST(WordHash, RemainderByMultiplicationIsExact) {
    // Errors of a remainder found by multiplying would show where the quotient
    // steps: so every step of the 32-bit range is tried, on both sides, for
    // the smallest and largest N a filter may have, the program's, powers of
    // two and other awkward divisors.
    const uint32_t divisors[] = {2, 3, 7, 641, 65535, 65536, 99991, 100000, 131072, 1040003, 1048575, 2000000};
    for (uint32_t n : divisors) {
        SCOPED_TRACE(n);
        const uint64_t inverse = RemainderInverse(n);
        const uint64_t step = n < 100000 ? uint64_t{n} * 40009 : n;  // small n: a sample of the steps
        uint64_t wrong = 0;
        for (uint64_t q = 0; q <= 0xFFFFFFFFull; q += step) {
            for (uint64_t h = q == 0 ? 0 : q - 1; h <= q + 1 && h <= 0xFFFFFFFFull; ++h) {
                const uint32_t v = static_cast<uint32_t>(h);
                wrong += RemainderOf(v, n, inverse) != v % n;
            }
        }
        EXPECT_EQ(RemainderOf(0xFFFFFFFFu, n, inverse), 0xFFFFFFFFu % n);
        std::mt19937 random(n);
        for (int i = 0; i < 100000; ++i) {
            const uint32_t v = static_cast<uint32_t>(random());
            wrong += RemainderOf(v, n, inverse) != v % n;
        }
        EXPECT_EQ(wrong, 0u);
    }
}

TEST(WordFilter, FindsItsWordsAndRefusesOthers) {
    std::vector<uint8_t> filter = MakeFilter(100000, {"cat", "quit", "abcdefgh"});
    ASSERT_TRUE(BindWordFilter(filter));
    EXPECT_TRUE(LookUpWord(u"cat"));
    EXPECT_TRUE(LookUpWord(u"quit"));
    EXPECT_FALSE(LookUpWord(u"dog"));
    EXPECT_FALSE(LookUpWord(u"CAT"));     // stored in lower case only
    EXPECT_FALSE(LookUpWord(u"abcdefg")); // a prefix is another word
    EXPECT_FALSE(LookUpWord(u""));
}

TEST(WordFilter, OnlyTheFirstEightCodeUnitsCount) {
    std::vector<uint8_t> filter = MakeFilter(100000, {"abcdefgh"});
    ASSERT_TRUE(BindWordFilter(filter));
    EXPECT_TRUE(LookUpWord(u"abcdefgh"));
    EXPECT_TRUE(LookUpWord(u"abcdefghi"));
    EXPECT_TRUE(LookUpWord(u"abcdefghijklmnopqrstuvwxyz"));
    EXPECT_FALSE(LookUpWord(u"abcdefgz"));
}

TEST(WordFilter, CodeUnitsCountByTheirLowByte) {
    std::vector<uint8_t> filter = MakeFilter(100000, {"abc", "ab"});
    ASSERT_TRUE(BindWordFilter(filter));
    EXPECT_TRUE(LookUpWord(u"ab\u0163"));  // U+0163 tests like "c"
    EXPECT_TRUE(LookUpWord(u"\u0161\u0262c"));
    // A code unit whose low byte is zero ends the 8-bit word there.
    EXPECT_TRUE(LookUpWord(u"ab\u0100c"));
    EXPECT_FALSE(LookUpWord(u"ab\u0101c"));
}

TEST(WordFilter, BitCountMustBeInRangeAndBacked) {
    struct Case {
        uint32_t n;
        int extra;
        bool accepted;
    };
    const Case cases[] = {
        {99999, 0, false},  {100000, 0, true},  {2000000, 0, true}, {2000001, 0, false},
        {100000, -1, false},  // one byte short of its bits
        {100000, 5, true},    // trailing bytes are harmless
        {0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "N=" << c.n << " extra=" << c.extra);
        std::vector<uint8_t> filter = MakeFilter(c.n, {"cat"}, c.extra);
        EXPECT_EQ(BindWordFilter(filter), c.accepted);
        EXPECT_EQ(LookUpWord(u"cat"), c.accepted);  // a refused filter is unbound
    }
    const uint8_t stub[] = {0x00, 0x01, 0x86};  // not even a whole header
    EXPECT_FALSE(BindWordFilter(stub));
    EXPECT_FALSE(LookUpWord(u"cat"));
}

TEST(WordFilter, ResourceDecidesWhatStartUpBinds) {
    std::vector<uint8_t> good = MakeFilter(100000, {"cat"});
    std::vector<uint8_t> too_big = MakeFilter(2000001, {"cat"});
    const uint8_t other[] = {1};
    const platform::ResourceEntry with_filter[] = {{"1000", 106, good}};
    const platform::ResourceEntry with_bad_filter[] = {{"1000", 106, too_big}};
    const platform::ResourceEntry without_filter[] = {{"1000", 107, other}};

    platform::OverrideResources(with_filter);
    EXPECT_TRUE(LoadWordFilter());
    EXPECT_TRUE(LookUpWord(u"cat"));

    platform::OverrideResources(with_bad_filter);
    EXPECT_FALSE(LoadWordFilter());
    EXPECT_FALSE(LookUpWord(u"cat"));

    // Missing: start-up goes on, and with no bits every word is refused.
    platform::OverrideResources(with_filter);
    ASSERT_TRUE(LoadWordFilter());
    platform::OverrideResources(without_filter);
    EXPECT_TRUE(LoadWordFilter());
    EXPECT_FALSE(LookUpWord(u"cat"));
    platform::OverrideResources({});
}

}  // namespace
