// The word filter: its hashes, binding a resource, and lookups.
#include <gtest/gtest.h>

#include <vector>

#include "dictionary/filter_image.h"
#include "dictionary/word_filter.h"
#include "dictionary/word_hash.h"
#include "platform/system/resources.h"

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
    for (int i = 0; i < WordHashCount; ++i) {
        SCOPED_TRACE(WordHashNames[i]);
        EXPECT_EQ(WordHashes[i](Bytes("abc")), hashes[i]);
        EXPECT_EQ(WordHashes[i](Bytes("abc")) % 1040003u, bits[i]);
    }
}

TEST(WordHash, UpperCaseChangesOnlyTheCaseSensitiveHashes) {
    EXPECT_EQ(WordHash1(Bytes("CAT")), WordHash1(Bytes("cat")));
    EXPECT_EQ(WordHash3(Bytes("CAT")), WordHash3(Bytes("cat")));
    EXPECT_NE(WordHash2(Bytes("CAT")), WordHash2(Bytes("cat")));
    EXPECT_NE(WordHash4(Bytes("CAT")), WordHash4(Bytes("cat")));
    // 'Z' and a non-letter share the first table slot, so only WordHash1 agrees.
    EXPECT_EQ(WordHash1(Bytes("zz")), WordHash1(Bytes("@@")));
    EXPECT_NE(WordHash3(Bytes("zz")), WordHash3(Bytes("@@")));
}

TEST(WordHash, RotationsWrapAroundTheWord) {
    // Past seven letters the rotations of WordHash1 (by 5) and WordHash4 (by
    // -5) wrap below zero or past 31; an oracle with 64-bit rotation agrees.
    const char* word = "abcdefghijklmnop";
    uint64_t h = 0xD5A9BE7C;
    int r = 24;
    for (const char* p = word; *p; ++p) {
        uint64_t b = static_cast<uint8_t>(*p);
        h ^= ((b << r) | (b >> ((32 - r) % 32))) & 0xFFFFFFFFu;
        r = (r + 27) % 32;
    }
    EXPECT_EQ(WordHash4(Bytes(word)), static_cast<uint32_t>(h));
    EXPECT_EQ(WordHash1(Bytes("")), 0x7EDB5AF6u);
    EXPECT_EQ(WordHash2(Bytes("")), 0x5AF67EDBu);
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
    uint8_t narrow[MaxLookUpLength + 1];
    NarrowWord(u"abcdefghijk", narrow);
    EXPECT_STREQ(reinterpret_cast<const char*>(narrow), "abcdefgh");
}

TEST(WordFilter, CodeUnitsCountByTheirLowByte) {
    std::vector<uint8_t> filter = MakeFilter(100000, {"abc"});
    ASSERT_TRUE(BindWordFilter(filter));
    EXPECT_TRUE(LookUpWord(u"ab\u0163"));  // U+0163 tests like "c"
    EXPECT_TRUE(LookUpWord(u"\u0161\u0262c"));
    // A code unit whose low byte is zero ends the 8-bit word there.
    uint8_t narrow[MaxLookUpLength + 1];
    NarrowWord(u"ab\u0100c", narrow);
    EXPECT_STREQ(reinterpret_cast<const char*>(narrow), "ab");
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
