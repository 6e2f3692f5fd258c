// The dictionary: a four-hash bit filter carried as resource (type "1000",
// identifier 106). Bound once at start-up, read on every submitted word.
#pragma once

#include <cstdint>

// Binds the filter resource. False only for a resource whose bit count is out
// of range (start-up then ends); a missing resource binds nothing and succeeds.
bool LoadWordFilter();

// True when the lower-case, zero-terminated word is in the filter (its first 8
// code units count). With no filter bound every word is refused.
bool LookUpWord(const char16_t* word);
