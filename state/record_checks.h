// The load-time checks of stored records: the fields that index arrays or
// bound loops must be in range before a stored record replaces the live one.
#pragma once

#include "state/records.h"

// Called by LoadRecords on a stored GameState before it is taken. True when
// every field that the game uses as an index, a count or a loop bound is in
// the range the game itself produces; other fields are not judged, so a
// sound stored game resumes exactly as it was saved.
bool GameStateIsSound(const GameState& state);

// Called by LoadRecords on a stored Preferences before it is taken: cuts
// every high-score name that lacks its terminating zero to 9 code units.
// Touches nothing else.
void MendHighScoreNames(Preferences& prefs);
