// The load-time checks of stored records: the fields that index arrays or
// bound loops must be in range before a stored record replaces the live one,
// and the preferences' choices and dates must be ones the game can show.
#pragma once

#include "state/records.h"

// Called by LoadRecords on a stored GameState before it is taken. True when
// every field that the game uses as an index, a count or a loop bound is in
// the range the game itself produces, and the round (1..MaxHighScoreRound,
// as a high-score entry holds it); other fields are not judged, so a sound
// stored game resumes exactly as it was saved.
bool GameStateIsSound(const GameState& state);

// The largest round a high-score entry holds: the table's Round column
// shows the number whole in five digits (a score past five digits is shown
// in thousands instead), so no entry the game can show holds more.
constexpr int32_t MaxHighScoreRound = 99999;

// Called by LoadRecords on a stored Preferences before it is taken. Each
// field out of the range the game gives it takes its default, and nothing
// else changes, so a sound record keeps every byte:
// - `SoundOn` and `ColourScheme` are 0 or 1 (the positions of the Settings
//   lists); otherwise 1 (sound on) and 0 (Light);
// - a high-score entry's date is all zero (no date) or a day of the
//   calendar: `Year` 1 or later, `Month` 1..12, `Day` within that month
//   (leap years as the Gregorian calendar has them); otherwise all three
//   are 0;
// - an entry's `Round` is 0 (empty) or 1..MaxHighScoreRound; otherwise 0;
// - a name that lacks its terminating zero is cut to 9 code units.
void MendPreferences(Preferences& prefs);
