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

// Why a store operation failed: the file or folder it stopped at and the
// error number (as errno).
struct StoreFailure {
    std::string Path;
    int Error = 0;
};

// Opens `path` ("Software\Maker\Program": the leading "Software\" is the
// root, each further backslash a folder), creating its missing folders
// (mode 0700). False when a folder cannot be made or a part of the path is
// empty, "." or ".." or holds '/'; `key` is then left unusable and
// `failure`, when given, says why.
bool OpenStoreKey(std::string_view path, StoreKey& key, StoreFailure* failure = nullptr);

// What a read found.
enum class StoreRead {
    Taken,       // the value has exactly the size asked: `out` holds it
    Missing,     // there is no such value (or no usable key)
    OtherSize,   // the value has another size, given in `stored_size`
    Unreadable,  // the value is there but cannot be read (no permission, an
                 // I/O error, not a file): `failure` says why
};

// Reads value `name` into `out` only when its stored size is exactly
// out.size(). `stored_size`, when given, receives the size found (0 for a
// missing or unreadable value). Unless Taken, `out` may hold part of the
// value, so read into a scratch buffer.
StoreRead ReadStoreValue(const StoreKey& key, std::string_view name, std::span<uint8_t> out,
                         uint64_t* stored_size = nullptr, StoreFailure* failure = nullptr);

// Replaces value `name` with `bytes` atomically: the value's one temporary
// file, ".NAME.new" in the key's folder, is made anew (whatever stood at that
// name is removed first, never written through: a link is unlinked, an empty
// folder removed, a folder with files in it moved aside to
// ".NAME.new-aside-XXXXXX"), written whole and flushed, then renamed over
// the value and the folder flushed. On false (full disk, no permission, a
// folder in the way of the value, another process saving the same value)
// the earlier value is untouched, no temporary file is left, and `failure`,
// when given, names the value and the reason. A process killed in the middle
// leaves at most that one temporary file, which the next write removes.
bool WriteStoreValue(const StoreKey& key, std::string_view name, std::span<const uint8_t> bytes,
                     StoreFailure* failure = nullptr);

// A value name our own code may use: not empty, no '/', no "..".
bool IsStoreValueName(std::string_view name);

// Tests only: every read of value `name` fails as an unreadable one with
// `error` (as errno), whatever the file's mode; `error` 0 ends it. Modes do
// not bind root, so this is how a test run as root sees such a value.
void SetStoreReadFailure(std::string_view name, int error);

}  // namespace platform
