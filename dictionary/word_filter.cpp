// The game's one bound word filter: the resource in place, never copied.
#include "dictionary/word_filter.h"

#include "dictionary/filter_image.h"
#include "platform/system/resources.h"

namespace {

constexpr const char* FilterResourceType = "1000";
constexpr int FilterResourceId = 106;

FilterImage bound_filter;

}  // namespace

bool BindWordFilter(std::span<const uint8_t> bytes) {
    FilterImage image;
    bool ok = ReadFilterImage(bytes, image);
    bound_filter = image;  // an empty image on failure: unbound
    return ok;
}

bool LoadWordFilter() {
    std::span<const uint8_t> bytes = platform::FindResource(FilterResourceType, FilterResourceId);
    if (bytes.empty()) {
        bound_filter = FilterImage{};
        return true;  // the game runs on, refusing every word
    }
    return BindWordFilter(bytes);
}

bool LookUpWord(const char16_t* word) {
    // One pass over the code units, straight from the text: no copy.
    return FilterHasHashes(bound_filter, HashWord(word));
}
