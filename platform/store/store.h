// The per-user store, our stand-in for the handheld's registry: a key is a
// folder under the user's configuration root, a value is a file in it
// holding exactly the value's bytes, named after the value.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace platform {

// Sets the folder that stands for the user's "Software" key. Empty (the
// start) means ${XDG_CONFIG_HOME:-$HOME/.config}. Called by tests and by the
// headless driver (--store DIR) before anything opens a key.
void SetStoreRoot(std::string_view path);

// The folder the root stands for now, or empty when none can be found (no
// XDG_CONFIG_HOME and no HOME).
std::string StoreRoot();

// An open key: the folder of its values.
struct StoreKey {
    std::string Folder;
};

// Opens `path` ("Software\Maker\Program": the leading "Software\" is the
// root, each further backslash a folder), creating its missing folders
// (mode 0700). False when a folder cannot be made or a part of the path is
// empty, "." or ".." or holds '/'; `key` is then left unusable.
bool OpenStoreKey(std::string_view path, StoreKey& key);

// Reads value `name` into `out` only when its stored size is exactly
// out.size(), and answers whether it did; `stored_size`, when given, receives
// the size found (0 for a missing value). On false `out` may hold part of
// the value, so read into a scratch buffer.
bool ReadStoreValue(const StoreKey& key, std::string_view name, std::span<uint8_t> out,
                    uint64_t* stored_size = nullptr);

// Replaces value `name` with `bytes` atomically: a temporary file in the
// key's folder is written whole and flushed, then renamed over the value and
// the folder flushed. On false (full disk, no permission, a folder in the
// way) the earlier value is untouched.
bool WriteStoreValue(const StoreKey& key, std::string_view name, std::span<const uint8_t> bytes);

// A value name our own code may use: not empty, no '/', no "..".
bool IsStoreValueName(std::string_view name);

}  // namespace platform
