// The daily game's dates and seed: what is a date, its days, the formula.
#include <gtest/gtest.h>

#include "app/daily/daily_date.h"
#include "app/daily/daily_seed.h"

namespace {

// Checks date parsing, day numbering and the daily seed against fixed tables. An accepted text
// must come back unchanged from FormatDailyDate, so parser and formatter hold each other to the
// same form. Day numbers and seeds are compared with values worked out apart from the tested code.
TEST(DailyDate, OnlyTenCharactersNamingACalendarDayAreADate) {
    struct Case {
        const char* Text;
        bool IsDate;
    };
    // 1900 is divisible by 100 but not by 400, so it has no 29 February, while 2000 has one.
    const Case cases[] = {
        {"2027-01-02", true},  {"2028-02-29", true},   {"2000-02-29", true},   {"0001-01-01", true},
        {"9999-12-31", true},  {"2027-02-30", false},  {"2027-02-29", false},  {"1900-02-29", false},
        {"2027-04-31", false}, {"2027-13-01", false},  {"2027-00-10", false},  {"2027-01-00", false},
        {"0000-01-01", false}, {"2027-1-02", false},   {"2027-01-2", false},   {" 2027-01-02", false},
        {"2027-01-02 ", false}, {"2027/01/02", false}, {"+027-01-02", false},  {"2027-0a-02", false},
        {"", false},           {"20270102", false},
    };
    for (const Case& c : cases) {
        // No text in the table names 7-7-7, so a refused text that writes even one field shows.
        DailyDate date{7, 7, 7};
        EXPECT_EQ(ParseDailyDate(c.Text, date), c.IsDate) << c.Text;
        if (c.IsDate) {
            EXPECT_EQ(FormatDailyDate(date), c.Text);
        } else {
            EXPECT_EQ(date, (DailyDate{7, 7, 7})) << c.Text << " left its mark";
        }
    }
}

TEST(DailyDate, DayNumbersCountDaysAcrossMonthsYearsAndLeapDays) {
    // Days since 1970-01-01, counted by Python's datetime.date.
    EXPECT_EQ(DayNumber({1970, 1, 1}), 0);
    EXPECT_EQ(DayNumber({2027, 1, 2}), 20820);
    // Days before 1970 count below zero.
    EXPECT_EQ(DayNumber({1, 1, 1}), -719162);
    EXPECT_EQ(DayNumber({9999, 12, 31}), 2932896);
    EXPECT_EQ(DayNumber({2028, 3, 1}) - DayNumber({2028, 2, 28}), 2);
    EXPECT_EQ(DayNumber({2027, 3, 1}) - DayNumber({2027, 2, 28}), 1);
    EXPECT_EQ(DayNumber({2027, 1, 1}) - DayNumber({2026, 12, 31}), 1);
}

TEST(DailySeed, IsTheFnv1aHashOfTheDateAndTheLevelDigit) {
    // FNV-1a of "YYYY-MM-DD/L", computed apart (Python).
    EXPECT_EQ(DailySeed({2027, 1, 2}, 1), 3982872161u);
    // One day or one level more must give another seed.
    EXPECT_EQ(DailySeed({2027, 1, 3}, 1), 4040993894u);
    EXPECT_EQ(DailySeed({2027, 1, 2}, 0), 3966094542u);
    EXPECT_EQ(DailySeed({2027, 1, 2}, 2), 3932539304u);
}

}  // namespace
