// The program's word filter against the word list and the tool that builds it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <random>
#include <regex>
#include <iterator>
#include <string>
#include <vector>

#include "dictionary/word_filter.h"
#include "platform/system/resources.h"
#include "tests/support/reference_word_filter.h"

namespace {

const std::string Tool = TESSALOOM_BINARY_DIR "/tools/wordfilter/tessaloom-wordfilter";
const std::string WordList = TESSALOOM_SOURCE_DIR "/resources/words/words.txt";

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
    EXPECT_GT(count, 50000u);
    EXPECT_FALSE(LookUpWord(u"qzxv"));
}

TEST(WordList, AnswersAsThePlainLookupDoes) {
    // Every listed word, and a million texts mostly not in the list: letters
    // a-z of 3 to 8, and now and then any code units (capitals, high bytes,
    // zero low bytes) and lengths past the counted eight.
    std::span<const uint8_t> filter = platform::FindResource("1000", 106);
    ASSERT_TRUE(LoadWordFilter());
    std::ifstream in(WordList);
    ASSERT_TRUE(in) << WordList;
    size_t listed = 0;
    for (std::string word; std::getline(in, word);) {
        std::u16string wide(word.begin(), word.end());
        ASSERT_EQ(LookUpWord(wide.c_str()), reference::FilterHasWord(filter, wide)) << word;
        ++listed;
    }
    ASSERT_GT(listed, 50000u);
    std::mt19937 random(11);
    size_t found = 0;
    for (int i = 0; i < 1000000; ++i) {
        std::u16string text;
        if (i % 16 != 0) {
            text.resize(3 + random() % 6);
            for (char16_t& c : text) c = static_cast<char16_t>(u'a' + random() % 26);
        } else {
            text.resize(random() % 12);
            for (char16_t& c : text) c = static_cast<char16_t>(1 + random() % 0xFFFF);
        }
        const bool got = LookUpWord(text.c_str());
        if (got != reference::FilterHasWord(filter, text)) {
            FAIL() << "text " << i << " answered " << got;
        }
        found += got;
    }
    // Two lookups that said yes to everything would agree too: the random
    // texts are mostly refused (about 1 % are words or false passes).
    EXPECT_LT(found, 100000u);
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
    EXPECT_TRUE(std::equal(rebuilt.begin(), rebuilt.end(), resource.begin(), resource.end()));
    std::remove(out.c_str());
}

TEST(WordList, ToolPrintsHashesAndAnswers) {
    EXPECT_EQ(RunTool("hash abc"),
              "WordHash1 0xF84B4C95 472358\n"
              "WordHash2 0x5AEE8FBA 939404\n"
              "WordHash3 0x00000386 902\n"
              "WordHash4 0xB7A17E7C 325318\n");
    EXPECT_EQ(RunTool("lookup aardvark"), "yes\n");
    EXPECT_EQ(RunTool("lookup qzxv"), "no\n");
}

}  // namespace
