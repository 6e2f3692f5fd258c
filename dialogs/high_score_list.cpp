// Texts of the high-score columns and the filling of the table's list.
#include "dialogs/high_score_list.h"

#include "platform/lists/control_listview.h"

namespace {

// Turns high-score entries into column texts and writes them into a list whose rows and columns
// the caller has already inserted. Each text function tests its own field for the empty value, so
// an entry with an empty name and zero score, round and year shows dashes in all four columns.
// FillHighScoreList reads Prefs afresh on each call, so it must be called again after the table
// changes.
constexpr char16_t None[] = u"--";

std::u16string Decimal(uint64_t value) {
    char16_t digits[20];  // 2^64 has 20 digits
    size_t start = std::size(digits);
    do {
        // Digits come out lowest first, so the buffer fills from its end. Testing after the step
        // makes 0 give "0", not an empty text.
        digits[--start] = char16_t(u'0' + value % 10);
        value /= 10;
    } while (value != 0);
    return std::u16string(digits + start, std::size(digits) - start);
}

}  // namespace

std::u16string HighScoreNameText(const HighScoreEntry& entry) {
    size_t length = 0;
    while (length < std::size(entry.Name) && entry.Name[length] != 0) ++length;
    if (length == 0) return None;
    return std::u16string(entry.Name, length);
}

std::u16string HighScoreScoreText(uint32_t score) {
    if (score == 0) return None;
    if (score < 100000) return Decimal(score);
    // Widened so the scores closest to 2^32 do not wrap to "0k".
    std::u16string text = Decimal((uint64_t(score) + 500) / 1000);
    // For 4294967295 the sum is 4294967795, shown as "4294967k"; in 32 bits it would wrap to 499.
    text += u'k';
    return text;
}

std::u16string HighScoreRoundText(int32_t round) {
    if (round == 0) return None;
    if (round < 0) {
        std::u16string text = u"-";
        // Widened before the sign is turned, because the lowest 32-bit value has no positive
        // counterpart in 32 bits.
        text += Decimal(uint64_t(-int64_t(round)));
        return text;
    }
    return Decimal(uint64_t(round));
}

std::u16string HighScoreDateText(const HighScoreEntry& entry) {
    if (entry.Year == 0) return None;
    const unsigned year = entry.Year % 100;
    // Decimal would drop the leading zero: 2004 gives 4, which must read "04".
    std::u16string yy{char16_t(u'0' + year / 10), char16_t(u'0' + year % 10)};
    std::u16string text = Decimal(entry.Month);
    text += u'/';
    text += Decimal(entry.Day);
    text += u'/';
    text += yy;
    return text;
}

void FillHighScoreList(platform::Window* list, int32_t level) {
    if (level < 0 || level >= HighScoreLevels) return;
    for (int k = 0; k < HighScoresPerLevel; ++k) {
        const HighScoreEntry& entry = Prefs.HighScoreTable[level][k];
        const int row = 2 * k;
        platform::ListViewSetItemText(list, row, 0, HighScoreNameText(entry));
        platform::ListViewSetItemText(list, row, 1, HighScoreScoreText(entry.Score));
        platform::ListViewSetItemText(list, row, 2, HighScoreRoundText(entry.Round));
        platform::ListViewSetItemText(list, row, 3, HighScoreDateText(entry));
    }
}
