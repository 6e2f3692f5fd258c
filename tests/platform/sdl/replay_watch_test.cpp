// The desktop program watching a replay (`tessaloom --replay FILE`, SDL's
// dummy video driver): it plays to the replay's close on a store of its own,
// and the player's stored values stay byte for byte as they were, with
// nothing added beside them and no temporary store left behind.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs the desktop program with `args` and these folders in its environment;
// answers its exit status (-1 when it had to be stopped after 30 s).
int RunDesktop(const std::vector<std::string>& args, const std::string& config, const std::string& runtime,
               const std::string& tmp, const std::string& errors) {
    const std::string program = std::string(TESSALOOM_BINARY_DIR) + "/programs/desktop/tessaloom";
    std::vector<std::string> env = {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy", "XDG_CONFIG_HOME=" + config,
                                    "XDG_RUNTIME_DIR=" + runtime, "TMPDIR=" + tmp, "HOME=" + config};
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        if (entry.starts_with("ASAN_OPTIONS=") || entry.starts_with("UBSAN_OPTIONS=") || entry.starts_with("PATH=")) {
            env.push_back(entry);
        }
    }
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -2;
    int status = 0;
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > give_up) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -3;
}

std::vector<std::string> Listing(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) names.push_back(entry.path().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(DesktopReplay, WatchingPlaysOnATemporaryStoreAndLeavesThePlayersValuesAlone) {
    char folder[] = "/tmp/tessaloom-watch-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string dir = folder, config = dir + "/config", runtime = dir + "/run", tmp = dir + "/tmp";
    const std::string records = config + "/Quorvale Software/Tessaloom";
    fs::create_directories(records);
    fs::create_directories(tmp);
    mkdir(runtime.c_str(), 0700);
    // The player's values: any bytes, which a save at the end of a run would replace.
    { std::ofstream(records + "/GameState", std::ios::binary) << std::string("the player's game\0\x01", 19); }
    { std::ofstream(records + "/Preferences", std::ios::binary) << "the player's settings"; }
    const std::vector<std::string> before = Listing(config);
    const std::string game = ReadAll(records + "/GameState"), preferences = ReadAll(records + "/Preferences");

    const std::string replay = dir + "/game.replay";
    {
        std::ofstream(replay) << "tessaloom-replay 1\nclock 4242\ngame none\npreferences none\n"
                                 "wait 400\npress 120 150\nwait 1500\npress 12 38\nwait 700\nquit\n";
    }
    EXPECT_EQ(RunDesktop({"--replay=" + replay}, config, runtime, tmp, dir + "/err"), 0) << ReadAll(dir + "/err");
    EXPECT_EQ(ReadAll(records + "/GameState"), game);
    EXPECT_EQ(ReadAll(records + "/Preferences"), preferences);
    EXPECT_EQ(Listing(config), before);
    EXPECT_TRUE(fs::is_empty(tmp)) << "the temporary store is removed";

    // A replay with a line that is not input is refused with its number.
    { std::ofstream(replay, std::ios::app) << "shot " << dir << "/notes.txt\n"; }
    EXPECT_EQ(RunDesktop({"--replay", replay}, config, runtime, tmp, dir + "/err"), 1);
    EXPECT_NE(ReadAll(dir + "/err").find(replay + ":11: \"shot\""), std::string::npos) << ReadAll(dir + "/err");
    EXPECT_FALSE(fs::exists(dir + "/notes.txt"));

    // A recording is never written among the records.
    EXPECT_EQ(RunDesktop({"--record", records + "/session.replay"}, config, runtime, tmp, dir + "/err"), 1);
    EXPECT_NE(ReadAll(dir + "/err").find("store"), std::string::npos) << ReadAll(dir + "/err");
    EXPECT_EQ(Listing(config), before);
    fs::remove_all(dir);
}

}  // namespace
