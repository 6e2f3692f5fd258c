// The game's one bound word filter: the resource in place, never copied.
#include "dictionary/word_filter.h"

#include "dictionary/filter_image.h"
#include "platform/system/resources.h"

namespace {

constexpr const char* FilterResourceType = "1000";
constexpr int FilterResourceId = 106;

}  // namespace

namespace word_filter_detail {
FilterImage BoundFilter;
}
using word_filter_detail::BoundFilter;

bool BindWordFilter(std::span<const uint8_t> bytes) {
    FilterImage image;
    bool ok = ReadFilterImage(bytes, image);
    BoundFilter = image;  // an empty image on failure: unbound
    return ok;
}

bool LoadWordFilter() {
    std::span<const uint8_t> bytes = platform::FindResource(FilterResourceType, FilterResourceId);
    if (bytes.empty()) {
        BoundFilter = FilterImage{};
        return true;  // the game runs on, refusing every word
    }
    return BindWordFilter(bytes);
}
