// The word list packed for the web page, and the filter made from it.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "dictionary/word_list_pack.h"
#include "tests/support/reference_word_filter.h"

namespace {

// Checks the packed word list by its exact bytes, by the filter unpacked from it, and by the input
// that packing and unpacking refuse. Small cases spell out bytes with Header and Packed and
// compare filters with ReferenceFilter, which sets bits from plain hashes. One test takes the real
// word list and compares with the filter file of the build, so that file must exist before the
// test runs.
const std::string WordList = TESSALOOM_SOURCE_DIR "/resources/words/words.txt";
const std::string BuiltFilter = TESSALOOM_BINARY_DIR "/tools/wordfilter/word_filter.bin";

std::vector<uint8_t> Header(uint32_t n) {
    // The bit count goes high byte first: 100000 is 0x186A0 and becomes 0, 1, 0x86, 0xA0.
    return {'T', 'L', 'W', 'P', uint8_t(n >> 24), uint8_t(n >> 16), uint8_t(n >> 8), uint8_t(n)};
}

std::vector<uint8_t> Packed(uint32_t n, const std::string& body) {
    std::vector<uint8_t> bytes = Header(n);
    bytes.insert(bytes.end(), body.begin(), body.end());
    return bytes;
}

// A filter of n bits with the four bits of each word set, by the plain
// reference hashes.
std::vector<uint8_t> ReferenceFilter(uint32_t n, const std::vector<std::string>& words) {
    std::vector<uint8_t> filter = {uint8_t(n >> 24), uint8_t(n >> 16), uint8_t(n >> 8), uint8_t(n)};
    // The bits round up to whole bytes, zeroed by resize: 1040003 bits take 130001 bytes after the
    // four of the count.
    filter.resize(4 + (n + 7) / 8);
    for (const std::string& w : words) {
        for (uint32_t h : {reference::WordHash1(w), reference::WordHash2(w), reference::WordHash3(w),
                           reference::WordHash4(w)}) {
            // The lowest bit of a byte comes first: with n above 902, a hash of 902 sets bit 6 of
            // byte 4 + 112.
            filter[4 + (h % n) / 8] |= uint8_t(1u << (h % n % 8));
        }
    }
    return filter;
}

TEST(WordListPack, WritesEachWordAsWhatItChangesOfTheOneBefore) {
    const std::vector<std::string> words = {"dog", "cats", "catalogues", "cat", "b", "cat"};
    // Sorted, repeats gone, cut to 8 bytes: b cat catalogu cats dog.
    const std::vector<uint8_t> expected =
        Packed(1000000, std::string("\0b", 2) + "\1cat" + std::string("\0alogu", 6) + "\5s" + "\4dog");
    // A count of letters to drop from the word before comes first, then the new letters: \5 cuts
    // catalogu to cat, and s makes it cats.
    EXPECT_EQ(PackWordList(words, 1000000), expected);
    EXPECT_TRUE(IsPackedWordList(expected));

    EXPECT_EQ(FilterOfPackedWordList(expected),
              ReferenceFilter(1000000, {"b", "cat", "catalogu", "cats", "dog"}));
}

TEST(WordListPack, TheGamesListGivesTheBuildsFilterByteForByte) {
    std::ifstream in(WordList);
    ASSERT_TRUE(in) << WordList;
    std::vector<std::string> words;
    for (std::string word; std::getline(in, word);) words.push_back(word);
    std::ifstream built_in(BuiltFilter, std::ios::binary);
    ASSERT_TRUE(built_in) << BuiltFilter;
    const std::vector<uint8_t> built((std::istreambuf_iterator<char>(built_in)), std::istreambuf_iterator<char>());
    ASSERT_EQ(built.size(), 4u + 130001u);

    const std::vector<uint8_t> packed = PackWordList(words, 1040003);
    EXPECT_EQ(FilterOfPackedWordList(packed), built);
    // What it is for: fewer bytes than the filter, before any compression.
    EXPECT_LT(packed.size(), words.size() * 4);
}

TEST(WordListPack, RefusesWhatCannotBePacked) {
    // Bytes 0 to 8 serve as drop counts, so a letter of value 0 or 8 would read as the start of
    // the next word. An empty word would append nothing.
    const std::vector<std::vector<std::string>> lists = {{"cat", ""}, {"cat", "ca\x08t"}, {std::string("a\0b", 3)}};
    for (const auto& list : lists) EXPECT_TRUE(PackWordList(list, 1040003).empty());
    EXPECT_TRUE(PackWordList({{"cat"}}, 99999).empty());
    EXPECT_TRUE(PackWordList({{"cat"}}, 2000001).empty());
    // An empty list is no failure: a bare header comes back, where a refusal gives no bytes.
    EXPECT_EQ(PackWordList({}, 100000), Header(100000));
}

TEST(WordListPack, RefusesADamagedList) {
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    std::vector<uint8_t> bad_magic = Packed(100000, std::string("\0cat", 4));
    bad_magic[3] = 'X';
    // Each entry breaks one rule of the format; \4, for instance, drops four letters of the three
    // in cat.
    const Case cases[] = {
        {"a bad magic", bad_magic},
        {"a header cut short", {'T', 'L', 'W', 'P', 0, 1, 0x86}},
        {"too few bits", Packed(99999, std::string("\0cat", 4))},
        {"too many bits", Packed(2000001, std::string("\0cat", 4))},
        {"a drop longer than the word before", Packed(100000, std::string("\0cat", 4) + "\4s")},
        {"a word that appends nothing", Packed(100000, std::string("\0cat", 4) + "\1\1s")},
        {"a last word that appends nothing", Packed(100000, std::string("\0cat", 4) + "\2")},
        {"a word past 8 bytes", Packed(100000, std::string("\0abcdefgh", 9) + std::string("\0i", 2))},
        {"no drop before the first word", Packed(100000, "cat")},
    };
    for (const Case& c : cases) EXPECT_TRUE(FilterOfPackedWordList(c.bytes).empty()) << c.what;

    // Nothing after the header: a filter with no word.
    EXPECT_EQ(FilterOfPackedWordList(Header(100000)), ReferenceFilter(100000, {}));
}

}  // namespace
