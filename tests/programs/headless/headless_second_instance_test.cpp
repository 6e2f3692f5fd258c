// A second start of the headless driver on the store of a running one
// raises the first and ends with 0; the first carries on with its script.
// A first one that is frozen with its listen queue full is given up on, and
// one that has no socket at all still keeps the second out.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/store/single_instance.h"

namespace {

const char* const Driver = TESSALOOM_BINARY_DIR "/programs/headless/tessaloom-headless";

// Starts the driver on `store` with `script`, its stdout into `output` and
// its stderr into `errors` (when given).
pid_t StartDriver(const std::string& store, const std::string& script, const std::string& output,
                  const std::string& errors = "") {
    pid_t child = fork();
    if (child == 0) {
        int out = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (out >= 0) dup2(out, 1);
        if (!errors.empty()) {
            int err = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            if (err >= 0) dup2(err, 2);
        }
        execl(Driver, Driver, "--store", store.c_str(), "--data", "/nonexistent", script.c_str(),
              static_cast<char*>(nullptr));
        _exit(127);
    }
    return child;
}

// The child's exit status; -1 when it did not exit by itself within
// `limitMs` (it is then killed).
int ExitStatus(pid_t child, int limitMs = 20000) {
    int status = 0;
    for (int waited = 0; waitpid(child, &status, WNOHANG) == 0; waited += 5) {
        if (waited >= limitMs) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            return -1;
        }
        poll(nullptr, 0, 5);
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string Contents(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A first instance reading its script from a pipe, line by line, so it
// waits for input while a second one starts.
class HeadlessSecondInstance : public testing::Test {
protected:
    void SetUp() override {
        char folder[] = "/tmp/tessaloom-second-XXXXXX";
        ASSERT_NE(mkdtemp(folder), nullptr);
        dir_ = folder;
        saved_ = std::getenv("XDG_RUNTIME_DIR") ? std::getenv("XDG_RUNTIME_DIR") : "";
        setenv("XDG_RUNTIME_DIR", dir_.c_str(), 1);  // the children's runtime folder too
        store_ = dir_ + "/store";
        const std::string fifo = dir_ + "/first.script";
        ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
        first_ = StartDriver(store_, fifo, dir_ + "/first.out");
        lines_ = open(fifo.c_str(), O_WRONLY);
        ASSERT_GE(lines_, 0);
        Send("deactivate\n");
        socket_ = platform::InstanceSocketPath(store_ + "/Quorvale Software/Tessaloom");
        ASSERT_FALSE(socket_.empty());
        struct stat info;
        for (int i = 0; i < 1000 && stat(socket_.c_str(), &info) != 0; ++i) poll(nullptr, 0, 10);
        ASSERT_EQ(stat(socket_.c_str(), &info), 0) << "the first instance never listened";
    }
    void TearDown() override {
        if (lines_ >= 0) close(lines_);
        if (first_ > 0) {
            kill(first_, SIGCONT);
            ExitStatus(first_);
        }
        if (saved_.empty()) {
            unsetenv("XDG_RUNTIME_DIR");
        } else {
            setenv("XDG_RUNTIME_DIR", saved_.c_str(), 1);
        }
        EXPECT_EQ(std::system(("rm -rf '" + dir_ + "'").c_str()), 0);
    }
    void Send(const std::string& text) {
        ASSERT_EQ(write(lines_, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    }
    // Ends the first instance's script and answers its exit status.
    int FinishFirst() {
        Send("expect none\nquit\n");
        close(lines_);
        lines_ = -1;
        const int status = ExitStatus(first_);
        first_ = -1;
        return status;
    }
    // A second start whose script would fail at once if it ran the game itself.
    pid_t StartSecond() {
        const std::string script = dir_ + "/second.script";
        std::ofstream(script) << "expect box never\n";
        return StartDriver(store_, script, dir_ + "/second.out", dir_ + "/second.err");
    }

    std::string dir_, saved_, store_, socket_;
    pid_t first_ = -1;
    int lines_ = -1;
};

TEST_F(HeadlessSecondInstance, RaisesTheFirstAndLeavesWithZero) {
    EXPECT_EQ(ExitStatus(StartSecond()), 0);
    EXPECT_EQ(FinishFirst(), 0);
    EXPECT_EQ(Contents(dir_ + "/first.out"), "raise\n") << "the first was asked to the front";
}

TEST_F(HeadlessSecondInstance, AFrozenFirstWithAFullQueueIsGivenUpOnWithinTwoSeconds) {
    ASSERT_EQ(kill(first_, SIGSTOP), 0);
    // Connections nobody accepts fill the listen queue.
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strcpy(address.sun_path, socket_.c_str());
    std::vector<int> queued;
    int error = 0;
    for (int i = 0; i < 100 && error == 0; ++i) {
        int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
        if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
            queued.push_back(fd);
        } else {
            error = errno;
            close(fd);
        }
    }
    ASSERT_EQ(error, EAGAIN) << "the queue never filled";

    const auto start = std::chrono::steady_clock::now();
    const int status = ExitStatus(StartSecond(), 10000);
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(status, 0) << "a second instance must not run, and says so by leaving with 0";
    EXPECT_LT(took, std::chrono::seconds(2));
    EXPECT_EQ(Contents(dir_ + "/second.err"), "tessaloom: another instance runs on this store but cannot be reached\n");

    for (int fd : queued) close(fd);
    ASSERT_EQ(kill(first_, SIGCONT), 0);
    EXPECT_EQ(FinishFirst(), 0);
}

// A runtime folder too long for a socket's address: the first instance runs
// without a socket, and the store's claim still refuses a second start,
// which says it could not raise the first.
TEST(HeadlessSecondInstanceWithoutASocket, IsRefusedAllTheSame) {
    char folder[] = "/tmp/tessaloom-nosocket-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string dir = folder, runtime = dir + "/" + std::string(120, 'r'), store = dir + "/store";
    ASSERT_EQ(mkdir(runtime.c_str(), 0700), 0);
    const std::string saved = std::getenv("XDG_RUNTIME_DIR") ? std::getenv("XDG_RUNTIME_DIR") : "";
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    ASSERT_TRUE(platform::InstanceSocketPath(store + "/Quorvale Software/Tessaloom").empty());

    const std::string fifo = dir + "/first.script";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const pid_t first = StartDriver(store, fifo, dir + "/first.out");
    const int lines = open(fifo.c_str(), O_WRONLY);
    ASSERT_GE(lines, 0);
    // The deactivation saves, so the saved game shows the first has its claim.
    ASSERT_EQ(write(lines, "deactivate\n", 11), 11);
    const std::string saved_game = store + "/Quorvale Software/Tessaloom/GameState";
    struct stat info;
    for (int i = 0; i < 1000 && stat(saved_game.c_str(), &info) != 0; ++i) poll(nullptr, 0, 10);
    ASSERT_EQ(stat(saved_game.c_str(), &info), 0) << "the first instance never saved";

    const std::string second = dir + "/second.script";
    std::ofstream(second) << "expect box never\n";
    EXPECT_EQ(ExitStatus(StartDriver(store, second, dir + "/second.out", dir + "/second.err")), 0)
        << "a second instance would run";
    EXPECT_EQ(Contents(dir + "/second.err"), "tessaloom: another instance runs on this store but cannot be reached\n");

    ASSERT_EQ(write(lines, "expect none\nquit\n", 17), 17);
    close(lines);
    EXPECT_EQ(ExitStatus(first), 0);
    EXPECT_EQ(Contents(dir + "/first.out"), "") << "nothing could reach the first";
    if (saved.empty()) {
        unsetenv("XDG_RUNTIME_DIR");
    } else {
        setenv("XDG_RUNTIME_DIR", saved.c_str(), 1);
    }
    EXPECT_EQ(std::system(("rm -rf '" + dir + "'").c_str()), 0);
}

}  // namespace
