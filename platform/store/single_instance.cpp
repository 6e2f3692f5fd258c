// Single instance over a lock and a Unix-domain socket, both private to the
// user and keyed on the store's folder.
//
// The lock decides who the instance is (flock is released by the kernel when
// a process dies, so a crash never leaves a false claim); the socket only
// carries the request. Whoever holds the lock may remove a socket file left
// behind by a dead instance.
//
// The lock is taken on the store's folder itself, which no cleaner of /tmp
// removes and which every spelling of the path reaches; a lock file beside
// the socket is taken as well, so a store folder that cannot be locked (it
// cannot be made, or is not ours) still has a claim.
#include "platform/store/single_instance.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/system/debug.h"

namespace platform {
namespace {

int folder_lock_fd = -1;  // the store folder, locked
int file_lock_fd = -1;    // the lock file beside the socket, locked
bool claimed = false;
int listen_fd = -1;
std::string claimed_path;  // the socket path the lock stands for

// How long a second start keeps trying to reach the instance that holds the
// claim: it may be starting (claimed, not yet listening) or frozen.
constexpr int ReachDeadlineMs = 1000;

// A folder only this user can enter: owned by us, a real directory, no
// access for group or others.
bool IsPrivateFolder(const std::string& path) {
    struct stat info;
    if (lstat(path.c_str(), &info) != 0) return false;
    return S_ISDIR(info.st_mode) && info.st_uid == getuid() && (info.st_mode & 077) == 0;
}

// $XDG_RUNTIME_DIR when it is sound, else /tmp/tessaloom-UID made 0700.
std::string RuntimeFolder() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && runtime[0] == '/' && IsPrivateFolder(runtime)) return runtime;
    std::string fallback = "/tmp/tessaloom-" + std::to_string(getuid());
    if (mkdir(fallback.c_str(), 0700) != 0 && errno != EEXIST) return {};
    return IsPrivateFolder(fallback) ? fallback : std::string();
}

// The store folder as an absolute path, resolved when it exists, so that two
// spellings of one folder meet and two folders never do.
std::string CanonicalFolder(std::string_view storeFolder) {
    std::string root(storeFolder);
    char resolved[PATH_MAX];
    if (realpath(root.c_str(), resolved)) return resolved;
    if (!root.empty() && root[0] != '/') {
        char cwd[PATH_MAX];
        if (getcwd(cwd, sizeof cwd)) root = std::string(cwd) + "/" + root;
    }
    return root;
}

uint64_t Fnv1a64(std::string_view text) {
    uint64_t hash = 1469598103934665603ull;
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}

bool MakeAddress(const std::string& path, sockaddr_un& address) {
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path) return false;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return true;
}

std::string LockPath(const std::string& socketPath) {
    return socketPath.substr(0, socketPath.size() - 5) + ".lock";  // ".sock" -> ".lock"
}

// Locks the store's folder without waiting: the open folder, -2 when
// another process holds it, -1 when it cannot be locked.
int LockFolder(const std::string& folder) {
    int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat info;
    if (fstat(fd, &info) != 0 || info.st_uid != getuid()) {
        close(fd);
        return -1;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        int error = errno;
        close(fd);
        return error == EWOULDBLOCK ? -2 : -1;
    }
    return fd;
}

// Locks the lock file beside the socket without waiting: its descriptor,
// -2 when another process holds it, -1 when it cannot be used.
//
// The holder removes the lock file when it stops, so files do not pile up
// in the runtime folder. A process that opened the file just before it was
// removed may then lock a file nobody else sees: after locking, the file
// at the path must still be the one locked, or it tries again.
int LockFile(const std::string& lockPath) {
    for (int attempt = 0; attempt < 8; ++attempt) {
        int fd = open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd < 0) return -1;
        struct stat locked;
        if (fstat(fd, &locked) != 0 || !S_ISREG(locked.st_mode) || locked.st_uid != getuid()) {
            close(fd);
            return -1;
        }
        if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
            int error = errno;
            close(fd);
            return error == EWOULDBLOCK ? -2 : -1;
        }
        struct stat current;
        if (stat(lockPath.c_str(), &current) == 0 && current.st_dev == locked.st_dev &&
            current.st_ino == locked.st_ino) {
            return fd;
        }
        close(fd);  // removed by a stopping holder meanwhile: once more
    }
    return -1;
}

// Takes the store's claim without waiting. 1 taken (or already ours),
// 0 held by another process, -1 neither lock can be used.
int TakeClaim(const std::string& storeFolder, const std::string& socketPath) {
    if (claimed) return claimed_path == socketPath ? 1 : -1;
    const int folder = LockFolder(storeFolder);
    if (folder == -2) return 0;
    const int file = socketPath.empty() ? -1 : LockFile(LockPath(socketPath));
    if (file == -2 || (folder < 0 && file < 0)) {
        if (folder >= 0) close(folder);
        return file == -2 ? 0 : -1;
    }
    folder_lock_fd = folder;
    file_lock_fd = file;
    claimed = true;
    claimed_path = socketPath;
    return 1;
}

// One connection to the running instance; the connection is the request.
bool SendRaise(const std::string& socketPath) {
    struct stat info;
    if (lstat(socketPath.c_str(), &info) != 0 || !S_ISSOCK(info.st_mode) || info.st_uid != getuid()) {
        return false;
    }
    sockaddr_un address;
    if (!MakeAddress(socketPath, address)) return false;
    // Non-blocking: a frozen instance whose listen queue is full makes the
    // connect fail at once (EAGAIN) instead of waiting for ever.
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    bool sent = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                send(fd, "raise\n", 6, MSG_NOSIGNAL) == 6;
    close(fd);
    return sent;
}

}  // namespace

std::string InstanceSocketPath(std::string_view storeFolder) {
    std::string folder = RuntimeFolder();
    if (folder.empty()) return {};
    char stem[40];
    std::snprintf(stem, sizeof stem, "/tessaloom-%016llx.sock",
                  static_cast<unsigned long long>(Fnv1a64(CanonicalFolder(storeFolder))));
    std::string path = folder + stem;
    sockaddr_un address;
    return MakeAddress(path, address) ? path : std::string();
}

bool SignalRunningInstance(std::string_view storeFolder) {
    const std::string folder(storeFolder);
    // Empty when no runtime folder is safe or the socket's path is too long
    // for an address: the claim is still taken, the first instance then only
    // cannot be raised.
    const std::string path = InstanceSocketPath(storeFolder);
    if (TakeClaim(folder, path) != 0) return false;  // ours now, or no usable lock: run
    // Another process holds the claim. It listens moments after claiming,
    // and it may be stopping just now, so keep trying both for a while.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ReachDeadlineMs);
    for (;;) {
        if (!path.empty() && SendRaise(path)) return true;
        if (std::chrono::steady_clock::now() >= deadline) break;
        poll(nullptr, 0, 20);
        if (TakeClaim(folder, path) != 0) return false;
    }
    // It runs but does not answer; a second instance still must not run.
    DebugOutput("tessaloom: another instance runs on this store but cannot be reached\n");
    return true;
}

bool ListenAsInstance(std::string_view storeFolder) {
    if (listen_fd >= 0) return true;
    std::string path = InstanceSocketPath(storeFolder);
    sockaddr_un address;
    if (path.empty() || !MakeAddress(path, address) || TakeClaim(std::string(storeFolder), path) != 1) return false;
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    unlink(path.c_str());  // a socket left by a dead instance; we hold the claim
    // The socket file takes its mode from the umask at bind time; start-up is
    // single-threaded, so narrowing it for this one call is safe.
    mode_t previous = umask(077);
    int bound = bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    umask(previous);
    if (bound != 0 || listen(fd, 8) != 0) {
        close(fd);
        return false;
    }
    listen_fd = fd;
    return true;
}

bool PollInstanceRequests() {
    if (listen_fd < 0) return false;
    bool raise = false;
    for (;;) {
        int client = accept4(listen_fd, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) {
            if (errno == EINTR || errno == ECONNABORTED) continue;
            break;  // EAGAIN: nothing more pending
        }
        ucred peer;
        socklen_t size = sizeof peer;
        if (getsockopt(client, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == getuid()) {
            raise = true;
        }
        close(client);
    }
    return raise;
}

int InstanceSocket() { return listen_fd; }

void StopInstance() {
    if (listen_fd >= 0) {
        close(listen_fd);
        listen_fd = -1;
        unlink(claimed_path.c_str());
    }
    if (file_lock_fd >= 0) {
        unlink(LockPath(claimed_path).c_str());  // still holding it: see LockFile
        close(file_lock_fd);
        file_lock_fd = -1;
    }
    if (folder_lock_fd >= 0) {
        close(folder_lock_fd);
        folder_lock_fd = -1;
    }
    claimed = false;
    claimed_path.clear();
}

}  // namespace platform
