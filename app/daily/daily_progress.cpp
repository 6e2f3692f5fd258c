// The stored progress of a daily game.
#include "app/daily/daily_progress.h"

#include <charconv>

namespace {

// A number from 0 to INT32_MAX filling `text` exactly.
bool ReadCount(std::string_view text, int32_t& out) {
    // from_chars would take a minus sign itself, so signs are refused here and even "-0" fails.
    if (text.empty() || text[0] == '-' || text[0] == '+') return false;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    // A number too large for int32_t sets error; trailing characters, as in "12x", leave end short
    // of the text's end.
    return error == std::errc() && end == text.data() + text.size();
}

}  // namespace

std::string FormatDailyProgress(const DailyProgress& progress) {
    return FormatDailyDate(progress.Date) + ' ' + std::to_string(progress.Words) + ' ' +
           std::to_string(progress.Longest) + '\n';
}

bool ParseDailyProgress(std::string_view text, DailyProgress& out) {
    // Only one newline is dropped; a second would stay in the last field and fail ReadCount, as
    // would a third space.
    if (!text.empty() && text.back() == '\n') text.remove_suffix(1);
    const size_t first = text.find(' ');
    if (first == std::string_view::npos) return false;
    const size_t second = text.find(' ', first + 1);
    if (second == std::string_view::npos) return false;
    DailyProgress progress;
    if (!ParseDailyDate(text.substr(0, first), progress.Date) ||
        !ReadCount(text.substr(first + 1, second - first - 1), progress.Words) ||
        !ReadCount(text.substr(second + 1), progress.Longest)) {
        return false;
    }
    out = progress;
    return true;
}
