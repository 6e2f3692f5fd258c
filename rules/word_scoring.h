// What an accepted word is worth, and what submitting one does to the round.
// Called by the board tap (SubmitWord) and the status line (WordPoints).
#pragma once

#include <cstdint>

// Points per letter, A first.
extern const int32_t LetterValues[26];

// Letters of CurrentWord times the sum of their values (a Q tile is "QU").
uint32_t WordPoints();

// word: the lower-case copy of CurrentWord, zero-terminated, at most 8
// letters; CurrentWord is still intact. Looks it up and scores, times,
// clears and measures it, or refuses it.
void SubmitWord(const char16_t* word);
