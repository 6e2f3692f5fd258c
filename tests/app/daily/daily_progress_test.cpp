// The daily game's stored progress: written and read back, and what is refused.
#include <gtest/gtest.h>

#include "app/daily/daily_progress.h"

namespace {

// Pins the stored form of a day's progress: the date and two numbers parted by single spaces. Each
// refused text must leave the preset 99 words alone, and a formatted record must parse back to the
// same numbers.
TEST(DailyProgress, ReadsBackAsWrittenAndRefusesAnythingElse) {
    const DailyProgress written{{2027, 1, 2}, 17, 7};
    EXPECT_EQ(FormatDailyProgress(written), "2027-01-02 17 7\n");
    struct Case {
        const char* Text;
        bool Taken;
    };
    // The closing newline may be missing but not doubled. 2147483648 is one past the largest
    // signed 32-bit value, so it is refused rather than wrapped.
    const Case cases[] = {
        {"2027-01-02 17 7\n", true},  {"2027-01-02 17 7", true},      {"2027-01-02 0 0\n", true},
        {"2027-02-30 17 7\n", false}, {"2027-01-02 -1 7\n", false},   {"2027-01-02 +1 7\n", false},
        {"2027-01-02 17\n", false},   {"2027-01-02 17 7 1\n", false}, {"2027-01-02  17 7\n", false},
        {"2027-01-02 2147483648 7\n", false}, {"2027-01-02 17 7\n\n", false}, {"", false},
    };
    for (const Case& c : cases) {
        DailyProgress read{{1, 1, 1}, 99, 99};
        EXPECT_EQ(ParseDailyProgress(c.Text, read), c.Taken) << c.Text;
        if (c.Taken) {
            EXPECT_EQ(read.Date, (DailyDate{2027, 1, 2})) << c.Text;
        } else {
            EXPECT_EQ(read.Words, 99) << c.Text << " left its mark";
        }
    }
    DailyProgress read;
    ASSERT_TRUE(ParseDailyProgress(FormatDailyProgress(written), read));
    EXPECT_EQ(read.Words, 17);
    EXPECT_EQ(read.Longest, 7);
}

}  // namespace
