// The per-user store on POSIX files: a folder per key, a file per value,
// every write a whole-file replacement.
#include "platform/store/store.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

std::string store_root;  // empty: the XDG default

constexpr std::string_view SoftwarePrefix = "Software\\";

bool IsUsableFolderName(std::string_view part) {
    return !part.empty() && part != "." && part != ".." && part.find('/') == std::string_view::npos &&
           part.find('\0') == std::string_view::npos;
}

// Creates one folder when missing; an existing folder is left as it is.
bool EnsureFolder(const std::string& folder) {
    if (mkdir(folder.c_str(), 0700) == 0) return true;
    if (errno != EEXIST) return false;
    struct stat info;
    return stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Creates every missing folder of an absolute or relative path, parents first.
bool EnsureFolders(const std::string& path) {
    for (size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1)) {
        if (!EnsureFolder(path.substr(0, slash))) return false;
    }
    return EnsureFolder(path);
}

bool WriteAll(int fd, std::span<const uint8_t> bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

bool ReadAll(int fd, std::span<uint8_t> out) {
    size_t done = 0;
    while (done < out.size()) {
        ssize_t n = read(fd, out.data() + done, out.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

bool SyncFolder(const std::string& folder) {
    int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = fsync(fd) == 0;
    close(fd);
    return ok;
}

}  // namespace

void SetStoreRoot(std::string_view path) { store_root = path; }

std::string StoreRoot() {
    if (!store_root.empty()) return store_root;
    // XDG: a relative XDG_CONFIG_HOME is invalid and ignored.
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (config != nullptr && config[0] == '/') return config;
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] != 0) return std::string(home) + "/.config";
    return {};
}

bool IsStoreValueName(std::string_view name) {
    return !name.empty() && name.find('/') == std::string_view::npos &&
           name.find("..") == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

bool OpenStoreKey(std::string_view path, StoreKey& key) {
    key.Folder.clear();
    std::string folder = StoreRoot();
    if (folder.empty()) return false;
    if (path.starts_with(SoftwarePrefix)) path.remove_prefix(SoftwarePrefix.size());
    while (!path.empty()) {
        size_t cut = path.find('\\');
        std::string_view part = path.substr(0, cut);
        if (!IsUsableFolderName(part)) return false;
        folder += '/';
        folder += part;
        path = cut == std::string_view::npos ? std::string_view{} : path.substr(cut + 1);
    }
    if (!EnsureFolders(folder)) return false;
    key.Folder = folder;
    return true;
}

bool ReadStoreValue(const StoreKey& key, std::string_view name, std::span<uint8_t> out,
                    uint64_t* stored_size) {
    if (stored_size != nullptr) *stored_size = 0;
    if (key.Folder.empty() || !IsStoreValueName(name)) return false;
    std::string path = key.Folder + '/' + std::string(name);
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat info;
    bool ok = fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    if (ok && stored_size != nullptr) *stored_size = static_cast<uint64_t>(info.st_size);
    ok = ok && static_cast<uint64_t>(info.st_size) == out.size() && ReadAll(fd, out);
    close(fd);
    return ok;
}

bool WriteStoreValue(const StoreKey& key, std::string_view name, std::span<const uint8_t> bytes) {
    if (key.Folder.empty() || !IsStoreValueName(name)) return false;
    std::string path = key.Folder + '/' + std::string(name);
    std::string temp = key.Folder + "/." + std::string(name) + ".XXXXXX";
    int fd = mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = WriteAll(fd, bytes) && fsync(fd) == 0;
    ok = close(fd) == 0 && ok;
    ok = ok && rename(temp.c_str(), path.c_str()) == 0;
    if (!ok) {
        unlink(temp.c_str());
        return false;
    }
    // The value is in place; a failed folder flush only weakens durability.
    SyncFolder(key.Folder);
    return true;
}

}  // namespace platform
