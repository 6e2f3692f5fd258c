// The program's word filter against the word list and the tool that builds it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <regex>
#include <iterator>
#include <string>
#include <vector>

#include "dictionary/word_filter.h"
#include "platform/system/resources.h"

namespace {

// These tests check the filter resource built into the program in two ways: by looking words up
// through LoadWordFilter and LookUpWord, and by running the build tool as a child process and
// comparing its printed text or output file. Lookups answer from whichever filter was bound last,
// so each test that looks words up loads the filter first. Both paths are fixed at compile time,
// so the tool must already be built when the tests run.
const std::string Tool = TESSALOOM_BINARY_DIR "/tools/wordfilter/tessaloom-wordfilter";
const std::string WordList = TESSALOOM_SOURCE_DIR "/resources/words/words.txt";

// Only standard output is captured and the exit status is dropped, so a failed run shows up as
// missing text. The arguments go through the shell, so callers quote their paths.
std::string RunTool(const std::string& arguments) {
    std::string command = "'" + Tool + "' " + arguments;
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return out;
    char buffer[256];
    while (fgets(buffer, sizeof buffer, pipe) != nullptr) out += buffer;
    pclose(pipe);
    return out;
}

TEST(WordList, EveryListedWordIsInTheProgramsFilter) {
    std::span<const uint8_t> resource = platform::FindResource("1000", 106);
    // A four-byte bit count, high byte first, then the bits: 1040003 / 8 rounds up to 130001
    // bytes.
    ASSERT_EQ(resource.size(), 4u + 130001u);
    EXPECT_EQ((resource[0] << 24) | (resource[1] << 16) | (resource[2] << 8) | resource[3], 1040003);
    ASSERT_TRUE(LoadWordFilter());

    std::ifstream in(WordList);
    ASSERT_TRUE(in) << WordList;
    std::string word;
    size_t count = 0;
    while (std::getline(in, word)) {
        std::u16string wide(word.begin(), word.end());
        ASSERT_TRUE(LookUpWord(wide.c_str())) << word;
        ++count;
    }
    // Keeps an empty or cut-off list from passing because the loop had little to check.
    EXPECT_GT(count, 50000u);
    // A filter can accept an unlisted word by chance, so this holds for this word with the present
    // bits, not for unlisted words in general.
    EXPECT_FALSE(LookUpWord(u"qzxv"));
}

TEST(WordList, EverydaySpellingsAreWords) {
    // Common spellings that the standard lists leave to their variants.
    const char16_t* const everyday[] = {
        u"donut",  u"hewn",    u"shorn",    u"mown",   u"snuck",    u"dwarves", u"zeroes",
        u"kneeled", u"syllabi", u"vortices", u"mangos", u"tornados", u"abided",
    };
    ASSERT_TRUE(LoadWordFilter());
    for (const char16_t* word : everyday) {
        EXPECT_TRUE(LookUpWord(word)) << std::string(word, word + std::char_traits<char16_t>::length(word));
    }
}

TEST(WordList, AcceptsTheWordsOfACommonDesktopDictionary) {
    // Debian's small American dictionary (wamerican-small): the words a
    // player may type, whatever the list this game was built from.
    const char* path = "/usr/share/dict/american-english-small";
    std::ifstream in(path);
    ASSERT_TRUE(in) << path << " is missing (scripts/install-deps installs it)";
    ASSERT_TRUE(LoadWordFilter());
    // The whole line must match, so capitals, apostrophes and lengths outside 3 to 8 are skipped.
    const std::regex playable("[a-z]{3,8}");
    size_t total = 0;
    size_t accepted = 0;
    for (std::string word; std::getline(in, word);) {
        if (!std::regex_match(word, playable)) continue;
        ++total;
        std::u16string wide(word.begin(), word.end());
        if (LookUpWord(wide.c_str())) ++accepted;
    }
    ASSERT_GT(total, 20000u);
    // With 20001 playable words, at least 19901 must be accepted.
    EXPECT_GE(static_cast<double>(accepted), 0.995 * static_cast<double>(total))
        << accepted << " of " << total << " accepted";
}

TEST(WordList, ToolRebuildsTheProgramsFilterByteForByte) {
    // A name of this process alone: several builds may run these tests at once.
    std::string out = testing::TempDir() + "/rebuilt_filter." + std::to_string(getpid()) + ".bin";
    std::string report = RunTool("build '" + WordList + "' '" + out + "'");
    EXPECT_NE(report.find("false positives:"), std::string::npos) << report;
    std::ifstream in(out, std::ios::binary);
    ASSERT_TRUE(in);
    std::vector<uint8_t> rebuilt((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::span<const uint8_t> resource = platform::FindResource("1000", 106);
    // Given both ends, std::equal also fails on a difference in length.
    EXPECT_TRUE(std::equal(rebuilt.begin(), rebuilt.end(), resource.begin(), resource.end()));
    std::remove(out.c_str());
}

TEST(WordList, ToolPrintsHashesAndAnswers) {
    // The last number is the hash modulo 1040003; 0x386 is below that, so it stays 902.
    EXPECT_EQ(RunTool("hash abc"),
              "WordHash1 0xF84B4C95 472358\n"
              "WordHash2 0x5AEE8FBA 939404\n"
              "WordHash3 0x00000386 902\n"
              "WordHash4 0xB7A17E7C 325318\n");
    EXPECT_EQ(RunTool("lookup aardvark"), "yes\n");
    EXPECT_EQ(RunTool("lookup qzxv"), "no\n");
}

}  // namespace
