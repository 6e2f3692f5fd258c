// The high-score table as the table dialog lists it: the texts of an entry's
// four columns, and the list filled from one level's table.
#pragma once

#include <cstdint>
#include <string>

#include "platform/window/window.h"
#include "state/records.h"

// "--" for an empty name, else the name (at most its 10 stored code units,
// up to the first zero).
std::u16string HighScoreNameText(const HighScoreEntry& entry);
// "--" for 0; the number up to 99999; from 100000 on, the thousands rounded
// half up followed by "k" (100500 shows as "101k").
std::u16string HighScoreScoreText(uint32_t score);
// "--" for 0, else the number.
std::u16string HighScoreRoundText(int32_t round);
// "--" when Year is 0; else month/day/year modulo 100 in two digits
// ("7/28/04").
std::u16string HighScoreDateText(const HighScoreEntry& entry);

// Writes the five entries of `level`'s table of Prefs into rows 0, 2, 4, 6
// and 8 of the list view, column by column; the rows between are left as
// they are. Nothing for a level outside 0..2. Called by the table dialog.
void FillHighScoreList(platform::Window* list, int32_t level);
