// Measuring an accepted word against the round's goal.
#pragma once

#include <cstdint>

// word: lower-case, zero-terminated. Uses up quotas or counts a word down;
// true when this word meets the goal. Redraws the goal text when progress was
// made short of the goal. Called only by SubmitWord, after the tiles started
// clearing, with CurrentDC set.
bool CheckGoalProgress(const char16_t* word);
