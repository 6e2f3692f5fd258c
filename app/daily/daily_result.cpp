// The result line, the kept results and the streak.
#include "app/daily/daily_result.h"

#include <charconv>
#include <set>

namespace {

// The range is that of Number: a minus sign is accepted for the signed fields, so ParseResultLine
// checks those afterwards, and refused for the unsigned Points.
template <typename Number>
bool ReadNumber(std::string_view text, Number& out) {
    if (text.empty()) return false;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size();
}

// The space-separated fields of a line.
std::vector<std::string_view> Fields(std::string_view line) {
    std::vector<std::string_view> fields;
    size_t start = 0;
    // The bound includes line.size(), so a trailing space yields an empty last field and an empty
    // line yields one empty field; neither is silently swallowed, and the count of six stays
    // strict.
    while (start <= line.size()) {
        const size_t space = line.find(' ', start);
        const size_t end = space == std::string_view::npos ? line.size() : space;
        fields.push_back(line.substr(start, end - start));
        start = end + 1;
    }
    return fields;
}

bool ParseResultLine(std::string_view line, DailyResult& out) {
    const std::vector<std::string_view> fields = Fields(line);
    if (fields.size() != 6) return false;
    DailyResult result;
    if (!ParseDailyDate(fields[0], result.Date)) return false;
    // The default Level of 1 would let an unknown name pass as Medium, so -1 marks that no name
    // matched.
    result.Level = -1;
    for (int level = 0; level < 3; ++level) {
        if (fields[1] == DailyLevelName(level)) result.Level = level;
    }
    if (result.Level < 0) return false;
    if (!ReadNumber(fields[2], result.Round) || !ReadNumber(fields[3], result.Points) ||
        !ReadNumber(fields[4], result.Words) || !ReadNumber(fields[5], result.Longest)) {
        return false;
    }
    if (result.Round < 1 || result.Words < 0 || result.Longest < 0) return false;
    out = result;
    return true;
}

}  // namespace

// These names are also the stored form: ParseResultLine matches them exactly, so changing one
// makes lines already kept under the old name drop out on reading.
std::string_view DailyLevelName(int level) {
    switch (level) {
    case 0: return "Easy";
    case 1: return "Medium";
    case 2: return "Hard";
    default: return {};
    }
}

std::string DailyResultLine(const DailyResult& result) {
    return "Tessaloom daily " + FormatDailyDate(result.Date) + ' ' + std::string(DailyLevelName(result.Level)) +
           ": round " + std::to_string(result.Round) + ", " + std::to_string(result.Points) + " points, " +
           std::to_string(result.Words) + " words, longest " + std::to_string(result.Longest) + " letters";
}

// A level outside 0 to 2 would write an empty name, leaving an empty second field that
// ParseResultLine refuses.
std::string FormatKeptResults(const std::vector<DailyResult>& kept) {
    std::string text;
    for (const DailyResult& result : kept) {
        text += FormatDailyDate(result.Date) + ' ' + std::string(DailyLevelName(result.Level)) + ' ' +
                std::to_string(result.Round) + ' ' + std::to_string(result.Points) + ' ' +
                std::to_string(result.Words) + ' ' + std::to_string(result.Longest) + '\n';
    }
    return text;
}

std::vector<DailyResult> ParseKeptResults(std::string_view text) {
    std::vector<DailyResult> kept;
    while (!text.empty()) {
        const size_t newline = text.find('\n');
        const std::string_view line = text.substr(0, newline);
        DailyResult result;
        if (ParseResultLine(line, result)) kept.push_back(result);
        // A last line without its newline has been parsed by now; substr took the rest of the
        // text.
        if (newline == std::string_view::npos) break;
        text.remove_prefix(newline + 1);
    }
    return kept;
}

// Games of one date at different levels are kept side by side; a repeat leaves the list unchanged.
bool KeepFirstResult(std::vector<DailyResult>& kept, const DailyResult& result) {
    for (const DailyResult& earlier : kept) {
        if (earlier.Date == result.Date && earlier.Level == result.Level) return false;
    }
    kept.push_back(result);
    return true;
}

// The set merges results of several levels on one day, so a day counts once. With 1, 2 and 4 March
// kept, the streak is 2 for a last day of 2 March and 1 for 4 March.
int DailyStreak(const std::vector<DailyResult>& kept, const DailyDate& last) {
    std::set<int64_t> days;
    for (const DailyResult& result : kept) days.insert(DayNumber(result.Date));
    int streak = 0;
    for (int64_t day = DayNumber(last); days.count(day) != 0; --day) ++streak;
    return streak;
}
