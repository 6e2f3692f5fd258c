// The daily game's result line, its kept results and the streak counted from them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/daily/daily_result.h"

namespace {

// Builds results by hand and checks the line shown for one, the text that keeps many, the rule for
// a second game on the same day and the streak. This helper leaves the word count and longest word
// at their defaults, which the kept text writes as 0 0. The kept results are a plain vector that
// each test passes to the functions, so no test depends on another.
DailyResult Result(DailyDate date, int level, int32_t round = 1, uint32_t points = 0) {
    DailyResult result;
    result.Date = date;
    result.Level = level;
    result.Round = round;
    result.Points = points;
    return result;
}

TEST(DailyResultLine, SaysTheDateLevelRoundPointsWordsAndLongestWord) {
    DailyResult result = Result({2027, 1, 2}, 2, 3, 412);
    result.Words = 17;
    result.Longest = 7;
    EXPECT_EQ(DailyResultLine(result), "Tessaloom daily 2027-01-02 Hard: round 3, 412 points, 17 words, longest 7 letters");
    result.Level = 0;
    result.Date = {2027, 11, 9};
    EXPECT_EQ(DailyResultLine(result), "Tessaloom daily 2027-11-09 Easy: round 3, 412 points, 17 words, longest 7 letters");
}

TEST(KeptResults, GoBackAndForthAsTextAndADamagedLineIsLeftOut) {
    std::vector<DailyResult> kept = {Result({2027, 1, 2}, 1, 3, 412), Result({2027, 1, 3}, 0, 1, 0)};
    kept[0].Words = 17;
    kept[0].Longest = 7;
    const std::string text = FormatKeptResults(kept);
    EXPECT_EQ(text, "2027-01-02 Medium 3 412 17 7\n2027-01-03 Easy 1 0 0 0\n");

    // The damaged lines stand before the sound ones, so a parser that stopped at the first bad
    // line would return nothing.
    const std::string damaged = "2027-02-30 Medium 1 2 3 4\n"   // no such day
                                "2027-01-04 Harder 1 2 3 4\n"   // no such level
                                "2027-01-04 Hard 0 2 3 4\n"     // no round 0
                                "2027-01-04 Hard 1 2 -3 4\n"
                                "2027-01-04 Hard 1 2 3\n"
                                "2027-01-04  Hard 1 2 3 4\n"
                                "\n" +
                                text + "2027-01-05 Hard 2 99 4 5";  // the last line without its newline
    const std::vector<DailyResult> read = ParseKeptResults(damaged);
    // Two results come from text and the third from the line without its newline.
    ASSERT_EQ(read.size(), 3u);
    // Getting the same text back shows that the order is kept and that no damaged line left
    // anything in these two.
    EXPECT_EQ(FormatKeptResults({read[0], read[1]}), text);
    EXPECT_EQ(read[2].Date, (DailyDate{2027, 1, 5}));
    EXPECT_EQ(read[2].Points, 99u);
    EXPECT_EQ(read[2].Longest, 5);
}

TEST(KeptResults, OnlyTheFirstGameOfADateAndLevelIsKept) {
    std::vector<DailyResult> kept;
    EXPECT_TRUE(KeepFirstResult(kept, Result({2027, 1, 2}, 1, 2, 100)));
    // The later game has 900 points against 100 and is still refused: what counts is being first,
    // not being better.
    EXPECT_FALSE(KeepFirstResult(kept, Result({2027, 1, 2}, 1, 5, 900)));
    EXPECT_TRUE(KeepFirstResult(kept, Result({2027, 1, 2}, 2, 1, 10)));
    EXPECT_TRUE(KeepFirstResult(kept, Result({2027, 1, 3}, 1, 1, 10)));
    ASSERT_EQ(kept.size(), 3u);
    EXPECT_EQ(kept[0].Points, 100u);
}

TEST(DailyStreak, CountsDaysInARowEndingOnTheDateAcrossMonthsAndYears) {
    // 29 December is missing, which cuts 28 December off from the days after it. Levels are mixed
    // on purpose, as a day counts whatever its level.
    const std::vector<DailyResult> kept = {
        Result({2026, 12, 28}, 1), Result({2026, 12, 30}, 1), Result({2026, 12, 31}, 0),
        Result({2027, 1, 1}, 1),   Result({2027, 1, 1}, 2),   Result({2027, 1, 2}, 2),
        Result({2027, 2, 28}, 1),  Result({2027, 3, 1}, 1),
    };
    EXPECT_EQ(DailyStreak(kept, {2027, 1, 2}), 4);  // from 30 December; two levels on 1 January count once
    EXPECT_EQ(DailyStreak(kept, {2026, 12, 28}), 1);
    // 3 January has no result, so the streak is 0 although the four days before it are in a row.
    EXPECT_EQ(DailyStreak(kept, {2027, 1, 3}), 0);
    EXPECT_EQ(DailyStreak(kept, {2027, 3, 1}), 2);  // no leap day in 2027
    EXPECT_EQ(DailyStreak({}, {2027, 1, 2}), 0);
}

}  // namespace
