// Single instance over a lock file and a Unix-domain socket, both private to
// the user and keyed on the store root.
//
// The lock decides who the instance is (flock is released by the kernel when
// a process dies, so a crash never leaves a false claim); the socket only
// carries the request. Whoever holds the lock may remove a socket file left
// behind by a dead instance.
#include "platform/store/single_instance.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/system/debug.h"

namespace platform {
namespace {

int lock_fd = -1;
int listen_fd = -1;
std::string claimed_path;  // the socket path the lock stands for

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

// The store root as an absolute path, resolved when it exists, so that two
// spellings of one folder meet and two folders never do.
std::string CanonicalRoot(std::string_view storeRoot) {
    std::string root(storeRoot);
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

// Takes the store's lock without waiting. 1 taken (or already ours),
// 0 held by another process, -1 the lock file cannot be used.
//
// The holder removes the lock file when it stops, so files do not pile up
// in the runtime folder. A process that opened the file just before it was
// removed may then lock a file nobody else sees: after locking, the file
// at the path must still be the one locked, or it tries again.
int TakeClaim(const std::string& socketPath) {
    if (lock_fd >= 0) return claimed_path == socketPath ? 1 : -1;
    const std::string lockPath = LockPath(socketPath);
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
            return error == EWOULDBLOCK ? 0 : -1;
        }
        struct stat current;
        if (stat(lockPath.c_str(), &current) == 0 && current.st_dev == locked.st_dev &&
            current.st_ino == locked.st_ino) {
            lock_fd = fd;
            claimed_path = socketPath;
            return 1;
        }
        close(fd);  // removed by a stopping holder meanwhile: once more
    }
    return -1;
}

// One connection to the running instance; the connection is the request.
bool SendRaise(const std::string& socketPath) {
    struct stat info;
    if (lstat(socketPath.c_str(), &info) != 0 || !S_ISSOCK(info.st_mode) || info.st_uid != getuid()) {
        return false;
    }
    sockaddr_un address;
    if (!MakeAddress(socketPath, address)) return false;
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    bool sent = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                send(fd, "raise\n", 6, MSG_NOSIGNAL) == 6;
    close(fd);
    return sent;
}

}  // namespace

std::string InstanceSocketPath(std::string_view storeRoot) {
    std::string folder = RuntimeFolder();
    if (folder.empty()) return {};
    char stem[40];
    std::snprintf(stem, sizeof stem, "/tessaloom-%016llx.sock",
                  static_cast<unsigned long long>(Fnv1a64(CanonicalRoot(storeRoot))));
    std::string path = folder + stem;
    sockaddr_un address;
    return MakeAddress(path, address) ? path : std::string();
}

bool SignalRunningInstance(std::string_view storeRoot) {
    std::string path = InstanceSocketPath(storeRoot);
    if (path.empty()) return false;
    if (TakeClaim(path) != 0) return false;  // ours now, or no usable lock: run
    // Another process holds the claim. It listens moments after claiming,
    // and it may be stopping just now, so keep trying both for a while.
    for (int attempt = 0; attempt < 100; ++attempt) {
        if (SendRaise(path)) return true;
        poll(nullptr, 0, 20);
        if (TakeClaim(path) != 0) return false;
    }
    // It runs but does not answer; a second instance still must not run.
    DebugOutput("tessaloom: another instance runs on this store but cannot be reached\n");
    return true;
}

bool ListenAsInstance(std::string_view storeRoot) {
    if (listen_fd >= 0) return true;
    std::string path = InstanceSocketPath(storeRoot);
    sockaddr_un address;
    if (path.empty() || !MakeAddress(path, address) || TakeClaim(path) != 1) return false;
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
    if (lock_fd >= 0) {
        unlink(LockPath(claimed_path).c_str());  // still holding it: see TakeClaim
        close(lock_fd);
        lock_fd = -1;
    }
    claimed_path.clear();
}

}  // namespace platform
