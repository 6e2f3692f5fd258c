// A stored value read whole: its size first, then the bytes.
#include "platform/store/store_read_whole.h"

#include <span>

namespace platform {

StoreRead ReadWholeStoreValue(const StoreKey& key, std::string_view name, uint64_t most, std::vector<uint8_t>& out) {
    out.clear();
    uint64_t size = 0;
    const StoreRead first = ReadStoreValue(key, name, std::span<uint8_t>(), &size);
    if (first == StoreRead::Taken || first == StoreRead::Missing) return first;  // Taken: an empty value
    if (first != StoreRead::OtherSize || size > most) return StoreRead::Unreadable;
    out.resize(size);
    if (ReadStoreValue(key, name, out) == StoreRead::Taken) return StoreRead::Taken;
    out.clear();
    return StoreRead::Unreadable;
}

}  // namespace platform
