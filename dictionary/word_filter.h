// The dictionary: a four-hash bit filter carried as resource (type "1000",
// identifier 106). Bound once at start-up, read on every submitted word.
#pragma once

#include <cstdint>
#include <span>

#include "dictionary/filter_image.h"

// Called once by start-up. Binds the filter resource. False for a resource
// whose bit count is out of range or that is too short for its bits (start-up
// then ends); a missing resource binds nothing and succeeds.
bool LoadWordFilter();

// Binds a filter from bytes that outlive the binding (LoadWordFilter passes
// the resource; tests pass their own). Same answers as LoadWordFilter for a
// present resource; on false nothing is bound.
bool BindWordFilter(std::span<const uint8_t> bytes);

// The filter LoadWordFilter and BindWordFilter bind; only LookUpWord reads it.
// It is here so that a lookup, a few dozen instructions, is inlined where it
// is asked, with no call and no reloading of the image.
namespace word_filter_detail {
extern FilterImage BoundFilter;
}

// Called by scoring for each submitted word. True when the lower-case,
// zero-terminated word is in the filter (its first 8 code units count, by
// their low byte). With no filter bound every word is refused. No allocation.
inline bool LookUpWord(const char16_t* word) {
    // One pass over the code units, straight from the text: no copy.
    return FilterHasHashes(word_filter_detail::BoundFilter, HashWord(word));
}
