// Word filters for the logic tests, bound through BindWordFilter.
#pragma once

#include <cstdint>
#include <initializer_list>

namespace testdict {

// The game's own filter resource, built from the real word list.
bool UseRealDictionary();
// Exactly these lower-case words (and the filter's rare false positives).
void UseWords(std::initializer_list<const char*> words);
// Every word is accepted.
void UseAcceptAll();
// A seeded filter that accepts about half of all strings, for random play.
void UseCoinFlip(uint32_t seed);

}  // namespace testdict
