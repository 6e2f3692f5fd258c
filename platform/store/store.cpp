// The per-user store on POSIX files: a folder per key, a file per value,
// every write a whole-file replacement.
#include "platform/store/store.h"

#include <cerrno>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

std::string store_root;  // empty: the XDG default

std::string read_failure_name;  // tests only: SetStoreReadFailure
int read_failure_error = 0;

constexpr std::string_view SoftwarePrefix = "Software\\";

bool IsUsableFolderName(std::string_view part) {
    return !part.empty() && part != "." && part != ".." && part.find('/') == std::string_view::npos &&
           part.find('\0') == std::string_view::npos;
}

bool Fail(StoreFailure* failure, std::string path, int error) {
    if (failure != nullptr) {
        failure->Path = std::move(path);
        failure->Error = error;
    }
    return false;
}

// Creates one folder when missing; an existing folder is left as it is.
// errno says why on false.
bool EnsureFolder(const std::string& folder) {
    if (mkdir(folder.c_str(), 0700) == 0) return true;
    if (errno != EEXIST) return false;
    struct stat info;
    if (stat(folder.c_str(), &info) != 0) return false;
    if (S_ISDIR(info.st_mode)) return true;
    errno = ENOTDIR;
    return false;
}

// Creates every missing folder of an absolute or relative path, parents first.
bool EnsureFolders(const std::string& path, StoreFailure* failure) {
    for (size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1)) {
        if (!EnsureFolder(path.substr(0, slash))) return Fail(failure, path.substr(0, slash), errno);
    }
    return EnsureFolder(path) || Fail(failure, path, errno);
}

// errno says why on false.
bool WriteAll(int fd, std::span<const uint8_t> bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n == 0) errno = ENOSPC;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// errno says why on false; a file that ends early is an I/O error.
bool ReadAll(int fd, std::span<uint8_t> out) {
    size_t done = 0;
    while (done < out.size()) {
        ssize_t n = read(fd, out.data() + done, out.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n == 0) errno = EIO;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// Frees the value's temporary name of whatever stands there, so that the
// save can make its own file there exclusively and never writes through
// something it did not make (a hard link or a symlink to another file).
// A regular file is a save killed part way, unless another process holds
// its lock (EBUSY: it is saving this value now); removing one takes its lock
// first, and the name must still be the file locked. A link or anything else
// that is not a folder is only unlinked; an empty folder is removed; a
// folder with something in it is moved aside, whole, into a fresh
// ".NAME.new-aside-XXXXXX", since it may hold someone's files. False with
// errno when the name cannot be freed.
bool FreeTemporaryName(const std::string& temp) {
    struct stat found;
    if (lstat(temp.c_str(), &found) != 0) return errno == ENOENT;
    if (S_ISDIR(found.st_mode)) {
        if (rmdir(temp.c_str()) == 0 || errno == ENOENT) return true;
        if (errno != ENOTEMPTY && errno != EEXIST) return false;
        std::string aside = temp + "-aside-XXXXXX";
        if (mkdtemp(aside.data()) == nullptr) return false;
        if (rename(temp.c_str(), aside.c_str()) == 0) return true;
        const int error = errno;
        rmdir(aside.c_str());
        errno = error;
        return false;
    }
    if (!S_ISREG(found.st_mode)) return unlink(temp.c_str()) == 0 || errno == ENOENT;
    // Read-only and non-blocking: opening to take the lock neither changes
    // the file nor waits, whatever was swapped in since the lstat.
    int fd = open(temp.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT || errno == ELOOP) return true;  // changed meanwhile: looked at again
        // A file we may not even read cannot be a save of ours in progress.
        return errno == EACCES && (unlink(temp.c_str()) == 0 || errno == ENOENT);
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno == EWOULDBLOCK ? EBUSY : errno;
        close(fd);
        errno = error;
        return false;
    }
    struct stat locked, current;
    bool ok = true;
    if (fstat(fd, &locked) == 0 && lstat(temp.c_str(), &current) == 0 && current.st_dev == locked.st_dev &&
        current.st_ino == locked.st_ino) {
        ok = unlink(temp.c_str()) == 0 || errno == ENOENT;
    }
    const int error = errno;
    close(fd);
    errno = error;
    return ok;
}

// Makes and locks the value's one temporary file, new and empty. Every
// writer takes a file's lock before it removes or renames it, so once this
// one holds the lock of the file at the name nobody else moves it. -1 with
// errno on failure (EBUSY: another process is saving this value).
int MakeTemporary(const std::string& temp) {
    for (int attempt = 0; attempt < 8; ++attempt) {
        if (!FreeTemporaryName(temp)) return -1;
        int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno == EEXIST) continue;  // another writer's, made just now
            return -1;
        }
        // Before this lock another writer may take the new file for a stale
        // one and remove it: the name must still be this file.
        struct stat made, current;
        if (flock(fd, LOCK_EX | LOCK_NB) == 0 && fstat(fd, &made) == 0 && lstat(temp.c_str(), &current) == 0 &&
            current.st_dev == made.st_dev && current.st_ino == made.st_ino) {
            return fd;
        }
        close(fd);
    }
    errno = EBUSY;
    return -1;
}

bool IsTemporarySuffix(std::string_view suffix) {
    if (suffix.size() != 6) return false;
    for (char c : suffix) {
        const bool alphanumeric = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (!alphanumeric) return false;
    }
    return true;
}

// Earlier builds wrote each save under a random name (".NAME.XXXXXX"), and a
// save killed part way left that file behind for ever: they go once a
// write of the value has succeeded.
void RemoveRandomTemporaries(const std::string& folder, std::string_view name) {
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr) return;
    // Built by appending: optimised gcc 12 builds misread "." + name as overlapping copies.
    std::string prefix = ".";
    prefix += name;
    prefix += '.';
    while (dirent* entry = readdir(dir)) {
        std::string_view file = entry->d_name;
        if (!file.starts_with(prefix) || !IsTemporarySuffix(file.substr(prefix.size()))) continue;
        const std::string path = folder + '/' + std::string(file);
        struct stat info;
        if (lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode)) unlink(path.c_str());
    }
    closedir(dir);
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

bool OpenStoreKey(std::string_view path, StoreKey& key, StoreFailure* failure) {
    key.Folder.clear();
    std::string folder = StoreRoot();
    if (folder.empty()) return Fail(failure, "$HOME", ENOENT);
    if (path.starts_with(SoftwarePrefix)) path.remove_prefix(SoftwarePrefix.size());
    while (!path.empty()) {
        size_t cut = path.find('\\');
        std::string_view part = path.substr(0, cut);
        if (!IsUsableFolderName(part)) return Fail(failure, folder + '/' + std::string(part), EINVAL);
        folder += '/';
        folder += part;
        path = cut == std::string_view::npos ? std::string_view{} : path.substr(cut + 1);
    }
    if (!EnsureFolders(folder, failure)) return false;
    key.Folder = folder;
    return true;
}

StoreRead ReadStoreValue(const StoreKey& key, std::string_view name, std::span<uint8_t> out,
                         uint64_t* stored_size, StoreFailure* failure) {
    if (stored_size != nullptr) *stored_size = 0;
    if (key.Folder.empty() || !IsStoreValueName(name)) return StoreRead::Missing;
    const std::string path = key.Folder + '/' + std::string(name);
    if (read_failure_error != 0 && name == read_failure_name) {
        Fail(failure, path, read_failure_error);
        return StoreRead::Unreadable;
    }
    // Non-blocking: a FIFO in the value's place must not hang the start.
    int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return StoreRead::Missing;
        Fail(failure, path, errno);
        return StoreRead::Unreadable;
    }
    struct stat info;
    StoreRead result = StoreRead::Unreadable;
    if (fstat(fd, &info) != 0) {
        Fail(failure, path, errno);
    } else if (!S_ISREG(info.st_mode)) {
        Fail(failure, path, S_ISDIR(info.st_mode) ? EISDIR : EINVAL);
    } else {
        if (stored_size != nullptr) *stored_size = static_cast<uint64_t>(info.st_size);
        if (static_cast<uint64_t>(info.st_size) != out.size()) {
            result = StoreRead::OtherSize;
        } else if (ReadAll(fd, out)) {
            result = StoreRead::Taken;
        } else {
            Fail(failure, path, errno);
        }
    }
    close(fd);
    return result;
}

bool WriteStoreValue(const StoreKey& key, std::string_view name, std::span<const uint8_t> bytes,
                     StoreFailure* failure) {
    const std::string path = key.Folder + '/' + std::string(name);
    if (key.Folder.empty() || !IsStoreValueName(name)) return Fail(failure, path, EINVAL);
    const std::string temp = key.Folder + "/." + std::string(name) + ".new";
    int fd = MakeTemporary(temp);
    if (fd < 0) return Fail(failure, path, errno);
    bool ok = WriteAll(fd, bytes) && fsync(fd) == 0;
    ok = ok && rename(temp.c_str(), path.c_str()) == 0;
    if (!ok) {
        const int error = errno;
        unlink(temp.c_str());  // still ours: we hold its lock
        close(fd);
        return Fail(failure, path, error);
    }
    close(fd);
    // The value is in place; a failed folder flush only weakens durability.
    SyncFolder(key.Folder);
    RemoveRandomTemporaries(key.Folder, name);
    return true;
}

void SetStoreReadFailure(std::string_view name, int error) {
    read_failure_name = name;
    read_failure_error = error;
}

}  // namespace platform
