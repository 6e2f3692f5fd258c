// Reading a stored value whole, whatever its size (the replay's start state,
// the daily game's text values), where the records are read at their size.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/store/store.h"

namespace platform {

// Value `name` of `key` into `out`, of any size up to `most` bytes: Taken
// (an empty value too), Missing, or Unreadable for one that cannot be read,
// is larger than `most` or changes its size while it is read.
StoreRead ReadWholeStoreValue(const StoreKey& key, std::string_view name, uint64_t most, std::vector<uint8_t>& out);

}  // namespace platform
