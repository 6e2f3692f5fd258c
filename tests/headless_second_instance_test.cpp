// A second start of the headless driver on the store of a running one
// raises the first and ends with 0; the first carries on with its script.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/store/single_instance.h"

namespace {

const char* const Driver = TESSALOOM_BINARY_DIR "/programs/headless/tessaloom-headless";

// Starts the driver on `store` with `script`, its stdout into `output`.
pid_t StartDriver(const std::string& store, const std::string& script, const std::string& output) {
    pid_t child = fork();
    if (child == 0) {
        int out = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (out >= 0) dup2(out, 1);
        execl(Driver, Driver, "--store", store.c_str(), "--data", "/nonexistent", script.c_str(),
              static_cast<char*>(nullptr));
        _exit(127);
    }
    return child;
}

int ExitStatus(pid_t child) {
    int status = 0;
    if (waitpid(child, &status, 0) != child) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string Contents(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(HeadlessSecondInstance, RaisesTheFirstAndLeavesWithZero) {
    char folder[] = "/tmp/tessaloom-second-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string dir = folder;
    const std::string saved = std::getenv("XDG_RUNTIME_DIR") ? std::getenv("XDG_RUNTIME_DIR") : "";
    setenv("XDG_RUNTIME_DIR", dir.c_str(), 1);  // the children's runtime folder too
    const std::string store = dir + "/store";
    const std::string fifo = dir + "/first.script";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);

    // The first instance reads its script from a pipe, line by line, so it
    // waits for input while the second one starts.
    const pid_t first = StartDriver(store, fifo, dir + "/first.out");
    const int lines = open(fifo.c_str(), O_WRONLY);
    ASSERT_GE(lines, 0);
    ASSERT_EQ(write(lines, "deactivate\n", 11), 11);
    const std::string socket = platform::InstanceSocketPath(store);
    ASSERT_FALSE(socket.empty());
    struct stat info;
    for (int i = 0; i < 1000 && stat(socket.c_str(), &info) != 0; ++i) poll(nullptr, 0, 10);
    ASSERT_EQ(stat(socket.c_str(), &info), 0) << "the first instance never listened";

    // The second one's script would fail at once if it ran the game itself.
    const std::string secondScript = dir + "/second.script";
    std::ofstream(secondScript) << "expect box never\n";
    EXPECT_EQ(ExitStatus(StartDriver(store, secondScript, dir + "/second.out")), 0);

    ASSERT_EQ(write(lines, "expect none\nquit\n", 17), 17);
    close(lines);
    EXPECT_EQ(ExitStatus(first), 0);
    EXPECT_EQ(Contents(dir + "/first.out"), "raise\n") << "the first was asked to the front";

    if (saved.empty()) {
        unsetenv("XDG_RUNTIME_DIR");
    } else {
        setenv("XDG_RUNTIME_DIR", saved.c_str(), 1);
    }
    EXPECT_EQ(std::system(("rm -rf '" + dir + "'").c_str()), 0);
}

}  // namespace
