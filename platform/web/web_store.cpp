// The per-user store in the browser's local storage: one item a value, named
// by the key's path and the value's name ("Software\Maker\Program\Name"),
// holding the value's exact bytes in base64. A store root set for tests
// prefixes the names.
//
// Local storage writes an item whole or not at all, so a value is replaced
// atomically, as the file store does by renaming; a full storage fails the
// write (ENOSPC) and keeps the earlier value. An item that is not base64 is
// not a value of ours: it reads as missing and the next save replaces it.
// A page watching a replay keeps its store in memory instead, so the
// player's own values are never read or written.
#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

#include <algorithm>
#include <cerrno>
#include <map>
#include <vector>

#include "platform/store/store.h"
#include "platform/web/web_backend.h"

namespace platform {
namespace {

std::string store_root;  // a prefix of the item names; empty: none
std::map<std::string, int, std::less<>> read_failures;  // tests only
bool in_memory = false;
std::map<std::string, std::vector<uint8_t>, std::less<>> memory_items;  // the items when in_memory

constexpr std::string_view SoftwarePrefix = "Software\\";

bool IsUsablePart(std::string_view part) {
    return !part.empty() && part != "." && part != ".." && part.find('/') == std::string_view::npos &&
           part.find('\0') == std::string_view::npos;
}

// The stored length; -1 for a missing item, -2 when the storage cannot be
// read. The bytes are copied only when the length is exactly `size`.
EM_JS(int, ReadItem, (const char* name, uint8_t* out, int size),
      { return TessaloomPage.storeRead(UTF8ToString(name), HEAPU8.subarray(out, out + size)); });

// 0 when written; 1 when the storage is full, 2 when it refuses.
EM_JS(int, WriteItem, (const char* name, const uint8_t* bytes, int size),
      { return TessaloomPage.storeWrite(UTF8ToString(name), HEAPU8.subarray(bytes, bytes + size)); });

std::string ItemName(const StoreKey& key, std::string_view name) {
    return key.Folder + '\\' + std::string(name);
}

void Fail(StoreFailure* failure, std::string path, int error) {
    if (failure == nullptr) return;
    failure->Path = std::move(path);
    failure->Error = error;
}

}  // namespace

void SetStoreRoot(std::string_view path) { store_root = path; }

std::string StoreRoot() { return store_root.empty() ? std::string("localStorage") : store_root; }

bool IsStoreValueName(std::string_view name) {
    return !name.empty() && name.find('/') == std::string_view::npos &&
           name.find("..") == std::string_view::npos && name.find('\0') == std::string_view::npos &&
           name.find('\\') == std::string_view::npos;
}

bool OpenStoreKey(std::string_view path, StoreKey& key, StoreFailure* failure) {
    key.Folder.clear();
    const std::string asked(path);
    if (path.starts_with(SoftwarePrefix)) path.remove_prefix(SoftwarePrefix.size());
    std::string folder = store_root.empty() ? std::string("Software") : store_root + "\\Software";
    while (!path.empty()) {
        const size_t cut = path.find('\\');
        const std::string_view part = path.substr(0, cut);
        if (!IsUsablePart(part)) {
            Fail(failure, asked, EINVAL);
            return false;
        }
        folder += '\\';
        folder += part;
        path = cut == std::string_view::npos ? std::string_view{} : path.substr(cut + 1);
    }
    key.Folder = folder;
    return true;
}

StoreRead ReadStoreValue(const StoreKey& key, std::string_view name, std::span<uint8_t> out,
                         uint64_t* stored_size, StoreFailure* failure) {
    if (stored_size != nullptr) *stored_size = 0;
    if (key.Folder.empty() || !IsStoreValueName(name)) return StoreRead::Missing;
    const std::string item = ItemName(key, name);
    if (auto forced = read_failures.find(name); forced != read_failures.end()) {
        Fail(failure, item, forced->second);
        return StoreRead::Unreadable;
    }
    int found = -1;
    if (in_memory) {
        if (auto kept = memory_items.find(item); kept != memory_items.end()) {
            found = static_cast<int>(kept->second.size());
            if (kept->second.size() == out.size()) std::copy(kept->second.begin(), kept->second.end(), out.begin());
        }
    } else {
        found = ReadItem(item.c_str(), out.data(), static_cast<int>(out.size()));
    }
    if (found == -1) return StoreRead::Missing;
    if (found < 0) {
        Fail(failure, item, EACCES);
        return StoreRead::Unreadable;
    }
    if (stored_size != nullptr) *stored_size = static_cast<uint64_t>(found);
    return static_cast<size_t>(found) == out.size() ? StoreRead::Taken : StoreRead::OtherSize;
}

bool WriteStoreValue(const StoreKey& key, std::string_view name, std::span<const uint8_t> bytes,
                     StoreFailure* failure) {
    if (key.Folder.empty() || !IsStoreValueName(name)) {
        Fail(failure, key.Folder + '\\' + std::string(name), EINVAL);
        return false;
    }
    const std::string item = ItemName(key, name);
    if (in_memory) {
        memory_items[item].assign(bytes.begin(), bytes.end());
        return true;
    }
    const int result = WriteItem(item.c_str(), bytes.data(), static_cast<int>(bytes.size()));
    if (result == 0) return true;
    Fail(failure, item, result == 1 ? ENOSPC : EACCES);
    return false;
}

void KeepStoreInMemory() {
    in_memory = true;
    memory_items.clear();
}

void SetStoreReadFailure(std::string_view name, int error) {
    if (error == 0) read_failures.erase(std::string(name));
    else read_failures[std::string(name)] = error;
}

}  // namespace platform
