// Single instance between real processes: the first start claims its store,
// a second start on the same store reaches it, other stores never meet.
#include <gtest/gtest.h>

#include <dirent.h>
#include <grp.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/store/single_instance.h"

namespace {

// A private runtime folder per test, so parallel tests never share sockets.
class SingleInstance : public ::testing::Test {
protected:
    void SetUp() override {
        char runtime[] = "/tmp/tessaloom-rt-XXXXXX";
        ASSERT_NE(mkdtemp(runtime), nullptr);
        runtime_ = runtime;
        saved_runtime_ = std::getenv("XDG_RUNTIME_DIR") ? std::getenv("XDG_RUNTIME_DIR") : "";
        setenv("XDG_RUNTIME_DIR", runtime, 1);
        store_ = runtime_ + "/store";
        mkdir(store_.c_str(), 0700);
    }
    void TearDown() override {
        platform::StopInstance();
        if (saved_runtime_.empty()) unsetenv("XDG_RUNTIME_DIR");
        else setenv("XDG_RUNTIME_DIR", saved_runtime_.c_str(), 1);
        std::string command = "rm -rf '" + runtime_ + "'";
        EXPECT_EQ(std::system(command.c_str()), 0);
    }

    // Starts a child that becomes the instance of `store`, tells us it is
    // ready, then polls for up to five seconds. Its exit status: 0 raised,
    // 1 never asked, 2 could not claim.
    pid_t StartInstance(const std::string& store) {
        int ready[2];
        EXPECT_EQ(pipe(ready), 0);
        pid_t child = fork();
        if (child == 0) {
            close(ready[0]);
            int status = 2;
            if (!platform::SignalRunningInstance(store) && platform::ListenAsInstance(store)) {
                status = 1;
                (void)!write(ready[1], "r", 1);
                for (int i = 0; i < 500 && status == 1; ++i) {
                    if (platform::PollInstanceRequests()) status = 0;
                    else poll(nullptr, 0, 10);
                }
            }
            platform::StopInstance();
            _exit(status);
        }
        close(ready[1]);
        char byte = 0;
        EXPECT_EQ(read(ready[0], &byte, 1), 1) << "the child could not claim its store";
        close(ready[0]);
        return child;
    }

    // Starts a child, as user `uid` when it is not ours, that takes the claim
    // of `store` (with or without a socket) and holds it until `release` is
    // closed. False when it could not claim.
    bool HoldClaim(const std::string& store, uid_t uid, pid_t& child, int& release) {
        int ready[2], hold[2];
        EXPECT_EQ(pipe(ready), 0);
        EXPECT_EQ(pipe(hold), 0);
        child = fork();
        if (child == 0) {
            close(ready[0]);
            close(hold[1]);
            if (!BecomeUser(uid)) _exit(2);
            const bool claimed = !platform::SignalRunningInstance(store);
            if (claimed) platform::ListenAsInstance(store);
            (void)!write(ready[1], claimed ? "y" : "n", 1);
            char byte;
            (void)!read(hold[0], &byte, 1);
            platform::StopInstance();
            _exit(0);
        }
        close(ready[1]);
        close(hold[0]);
        release = hold[1];
        char byte = 0;
        const bool claimed = read(ready[0], &byte, 1) == 1 && byte == 'y';
        close(ready[0]);
        return claimed;
    }

    // A second start as user `uid`: 0 when it was refused, 1 when it would
    // run, 3 when it found a socket path after all; its stderr in `errors`.
    int SecondStart(const std::string& store, uid_t uid, std::string& errors) {
        const std::string errorsPath = runtime_ + "/second.err";
        pid_t child = fork();
        if (child == 0) {
            if (!BecomeUser(uid)) _exit(2);
            if (!platform::InstanceSocketPath(store).empty()) _exit(3);
            FILE* err = std::freopen(errorsPath.c_str(), "w", stderr);
            if (err == nullptr) _exit(2);
            _exit(platform::SignalRunningInstance(store) ? 0 : 1);
        }
        const int status = ExitStatus(child);
        std::ifstream in(errorsPath);
        errors.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        return status;
    }

    static bool BecomeUser(uid_t uid) {
        if (uid == getuid()) return true;
        return setgroups(0, nullptr) == 0 && setgid(uid) == 0 && setuid(uid) == 0;
    }

    static int ExitStatus(pid_t child) {
        int status = 0;
        EXPECT_EQ(waitpid(child, &status, 0), child);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::string runtime_, saved_runtime_, store_;
};

TEST_F(SingleInstance, SecondStartOnTheSameStoreRaisesTheFirst) {
    pid_t first = StartInstance(store_);
    EXPECT_TRUE(platform::SignalRunningInstance(store_));
    EXPECT_EQ(ExitStatus(first), 0);

    // The socket lives in the user's runtime folder.
    std::string path = platform::InstanceSocketPath(store_);
    ASSERT_EQ(path.rfind(runtime_ + "/", 0), 0u) << path;
}

TEST_F(SingleInstance, AnotherSpellingOfTheStoreMeetsTheSameInstance) {
    pid_t first = StartInstance(store_);
    EXPECT_TRUE(platform::SignalRunningInstance(runtime_ + "/./store/"));
    EXPECT_EQ(ExitStatus(first), 0);
}

TEST_F(SingleInstance, DifferentStoresNeverMeet) {
    std::string other = runtime_ + "/other";
    mkdir(other.c_str(), 0700);
    pid_t first = StartInstance(store_);
    EXPECT_FALSE(platform::SignalRunningInstance(other));
    EXPECT_TRUE(platform::ListenAsInstance(other));
    EXPECT_NE(platform::InstanceSocketPath(other), platform::InstanceSocketPath(store_));
    kill(first, SIGTERM);
    ExitStatus(first);
}

TEST_F(SingleInstance, SocketIsPrivateAndLeftoverSocketIsReplaced) {
    // A socket file left by a crashed instance: nobody holds the lock.
    std::string path = platform::InstanceSocketPath(store_);
    ASSERT_FALSE(path.empty());
    int stale = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strcpy(address.sun_path, path.c_str());
    ASSERT_EQ(bind(stale, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    close(stale);

    EXPECT_FALSE(platform::SignalRunningInstance(store_));
    ASSERT_TRUE(platform::ListenAsInstance(store_));
    struct stat info;
    ASSERT_EQ(lstat(path.c_str(), &info), 0);
    EXPECT_TRUE(S_ISSOCK(info.st_mode));
    EXPECT_EQ(info.st_mode & 077, 0u);
    EXPECT_EQ(info.st_uid, getuid());
    EXPECT_FALSE(platform::PollInstanceRequests());

    platform::StopInstance();
    EXPECT_NE(lstat(path.c_str(), &info), 0) << "the socket outlived its instance";
    std::string lock = path.substr(0, path.size() - 5) + ".lock";
    EXPECT_NE(lstat(lock.c_str(), &info), 0) << "lock files would pile up in the runtime folder";
}

TEST_F(SingleInstance, AnInstanceThatHasStoppedIsNoLongerFound) {
    int stopped[2], done[2];
    ASSERT_EQ(pipe(stopped), 0);
    ASSERT_EQ(pipe(done), 0);
    pid_t first = fork();
    if (first == 0) {
        bool ok = !platform::SignalRunningInstance(store_) && platform::ListenAsInstance(store_);
        platform::StopInstance();  // shutting down, the process still alive
        (void)!write(stopped[1], ok ? "y" : "n", 1);
        char byte;
        (void)!read(done[0], &byte, 1);
        _exit(0);
    }
    char byte = 0;
    ASSERT_EQ(read(stopped[0], &byte, 1), 1);
    ASSERT_EQ(byte, 'y');
    EXPECT_FALSE(platform::SignalRunningInstance(store_)) << "a stopped instance cannot be raised";
    EXPECT_TRUE(platform::ListenAsInstance(store_));
    (void)!write(done[1], "x", 1);
    EXPECT_EQ(ExitStatus(first), 0);
}

// A cleaner of /tmp empties the runtime folder under a running instance: its
// lock file and socket go, its claim on the store stays.
TEST_F(SingleInstance, EmptyingTheRuntimeFolderLetsNoSecondInstanceRun) {
    pid_t first = StartInstance(store_);
    int removed = 0;
    if (DIR* dir = opendir(runtime_.c_str())) {
        while (dirent* entry = readdir(dir)) {
            const std::string path = runtime_ + "/" + entry->d_name;
            struct stat info;
            if (lstat(path.c_str(), &info) == 0 && !S_ISDIR(info.st_mode) && unlink(path.c_str()) == 0) ++removed;
        }
        closedir(dir);
    }
    EXPECT_EQ(removed, 2) << "the lock file and the socket";

    testing::internal::CaptureStderr();
    EXPECT_TRUE(platform::SignalRunningInstance(store_)) << "a second instance would run";
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "tessaloom: another instance runs on this store but cannot be reached\n");
    EXPECT_FALSE(platform::ListenAsInstance(store_));
    kill(first, SIGTERM);
    ExitStatus(first);
}

constexpr const char* Unreachable = "tessaloom: another instance runs on this store but cannot be reached\n";

// A private runtime folder whose socket path does not fit an address: the
// first start runs without a socket, a second is refused all the same.
TEST_F(SingleInstance, ARuntimeFolderTooLongForASocketStillRefusesASecondStart) {
    const std::string longFolder = runtime_ + "/" + std::string(120, 'r');
    ASSERT_EQ(mkdir(longFolder.c_str(), 0700), 0);
    setenv("XDG_RUNTIME_DIR", longFolder.c_str(), 1);
    ASSERT_TRUE(platform::InstanceSocketPath(store_).empty()) << "the path fits after all";

    pid_t first = -1;
    int release = -1;
    ASSERT_TRUE(HoldClaim(store_, getuid(), first, release));
    std::string errors;
    EXPECT_EQ(SecondStart(store_, getuid(), errors), 0) << "a second instance would run";
    EXPECT_EQ(errors, Unreachable);
    close(release);
    EXPECT_EQ(ExitStatus(first), 0);
    EXPECT_FALSE(platform::SignalRunningInstance(store_)) << "the claim outlived its instance";
}

// Without XDG_RUNTIME_DIR the runtime folder is /tmp/tessaloom-UID, which
// another local user may have made first, or which may be open to others:
// the socket cannot be used, and the store's claim still refuses a second
// start. Run as a user of its own (only root can), so the test's squat on
// that path meets nobody's real one.
TEST_F(SingleInstance, ASquattedRuntimeFolderStillRefusesASecondStart) {
    if (geteuid() != 0) GTEST_SKIP() << "making another user's folder needs root";
    const uid_t user = 200000 + static_cast<uid_t>(getpid());
    const std::string squatted = "/tmp/tessaloom-" + std::to_string(user);
    ASSERT_EQ(std::system(("chown -R " + std::to_string(user) + ":" + std::to_string(user) + " '" + runtime_ + "'").c_str()), 0);
    unsetenv("XDG_RUNTIME_DIR");
    struct Squat {
        const char* What;
        uid_t Owner;
        mode_t Mode;
    };
    for (const Squat& squat : {Squat{"made by another user", 0, 0700}, Squat{"open to others", user, 0777}}) {
        SCOPED_TRACE(squat.What);
        ASSERT_EQ(mkdir(squatted.c_str(), 0700), 0) << squatted;
        ASSERT_EQ(chown(squatted.c_str(), squat.Owner, squat.Owner), 0);
        ASSERT_EQ(chmod(squatted.c_str(), squat.Mode), 0);

        pid_t first = -1;
        int release = -1;
        EXPECT_TRUE(HoldClaim(store_, user, first, release));
        std::string errors;
        EXPECT_EQ(SecondStart(store_, user, errors), 0) << "1: a second instance would run; 3: not squatted";
        EXPECT_EQ(errors, Unreachable);
        close(release);
        EXPECT_EQ(ExitStatus(first), 0);
        EXPECT_EQ(rmdir(squatted.c_str()), 0);
    }
}

TEST_F(SingleInstance, UnsafeRuntimeFolderFallsBackToAPrivateOne) {
    std::string open_folder = runtime_ + "/shared";
    mkdir(open_folder.c_str(), 0755);
    chmod(open_folder.c_str(), 0755);
    setenv("XDG_RUNTIME_DIR", open_folder.c_str(), 1);
    std::string path = platform::InstanceSocketPath(store_);
    EXPECT_EQ(path.rfind("/tmp/tessaloom-" + std::to_string(getuid()) + "/", 0), 0u) << path;
    struct stat info;
    ASSERT_EQ(lstat(path.substr(0, path.rfind('/')).c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
}

}  // namespace
