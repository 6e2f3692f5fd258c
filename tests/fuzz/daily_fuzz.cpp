// Fuzz target: any bytes as the daily game's two text values, the progress
// and the kept results, read as start-up and a game's end read them.
#include "fuzz_targets.h"

#include <string>
#include <string_view>
#include <vector>

#include "app/daily/daily_progress.h"
#include "app/daily/daily_result.h"

// Feeds one text to both daily parsers and checks that what they accept keeps its rules. A refused
// progress does not end the run, so the kept results are tried on the same bytes, first entry by
// entry and then as a whole.
void FuzzDailyRecords(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);

    DailyProgress progress;
    if (ParseDailyProgress(text, progress)) {
        FuzzCheck(IsCalendarDate(progress.Date), "a progress is for a calendar date");
        FuzzCheck(progress.Words >= 0 && progress.Longest >= 0, "a progress counts from 0");
        DailyProgress again;
        FuzzCheck(ParseDailyProgress(FormatDailyProgress(progress), again) && again.Date == progress.Date &&
                      again.Words == progress.Words && again.Longest == progress.Longest,
                  "a progress reads back as written");
    }

    const std::vector<DailyResult> kept = ParseKeptResults(text);
    for (const DailyResult& result : kept) {
        FuzzCheck(IsCalendarDate(result.Date), "a kept result has a calendar date");
        FuzzCheck(!DailyLevelName(result.Level).empty(), "a kept result has a level");
        FuzzCheck(result.Round >= 1 && result.Words >= 0 && result.Longest >= 0, "a kept result counts from 0");
        // The day asked about is itself kept, so a streak below 1 or above the number kept is a
        // failure.
        const int streak = DailyStreak(kept, result.Date);
        FuzzCheck(streak >= 1 && static_cast<size_t>(streak) <= kept.size(), "a kept day is a streak of 1 or more");
    }
    const std::string written = FormatKeptResults(kept);
    // Compares the second writing with the first, since the input itself need not be in the
    // written form.
    FuzzCheck(FormatKeptResults(ParseKeptResults(written)) == written, "kept results read back as written");
}
