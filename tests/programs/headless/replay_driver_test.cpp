// Replays played by the headless driver: from their start state and clock
// they end where the same input played as a script ends, and a line that is
// not a replay's is refused with its number before anything runs.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "app/replay/replay_format.h"
#include "programs/headless/script_runner.h"

// Feeds the same input to the headless driver twice, as a script through Script and as a replay
// through Play, and compares the pictures and stored records the two runs leave. The script run is
// the reference: it gets its clock and store from outside, while a replay carries clock and stored
// values in its own header lines. Both helpers call the driver's functions in this process and
// gather status, log and error text. The last test starts the built program instead, handing it
// this process's environment, to see how it treats a file by its content.
extern char** environ;

namespace {

// A file that cannot be opened reads as an empty string, with no error. Two missing files would
// therefore compare equal, so a status or existence check has to come before a comparison.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<uint8_t> Bytes(const std::string& path) {
    const std::string text = ReadAll(path);
    return {text.begin(), text.end()};
}

struct Result {
    int Status;
    std::string Log;
    std::string Errors;
};

class ReplayDriver : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = testing::TempDir() + "/replay_driver_XXXXXX";
        // mkdtemp replaces the X's inside the string itself, so the pattern must be a writable
        // buffer, and it holds the real folder name only after this call.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    Result Script(const std::string& script, const std::string& store, uint32_t clock) {
        DriverOptions options;
        // Only a name: the script's text comes from the stream below, and no such file is made.
        options.ScriptPath = "test.script";
        options.StoreDir = store;
        // Nothing creates this folder, so both kinds of run do without data files in the same way.
        options.DataDir = dir_ + "/no-help";
        options.StartClock = clock;
        std::istringstream in(script);
        std::ostringstream log, errors;
        const int status = RunScript(options, in, log, errors);
        return {status, log.str(), errors.str()};
    }

    // Sets no start clock, since the replay's `clock` line gives it. The store is left empty by
    // tests that look at no records afterwards.
    Result Play(const std::string& replay, const std::string& shot, const std::string& store = "") {
        DriverOptions options;
        options.ReplayPath = "game.replay";
        options.ShotPath = shot;
        options.StoreDir = store;
        options.DataDir = dir_ + "/no-help";
        std::ostringstream log, errors;
        const int status = RunReplay(options, "game.replay", replay, log, errors);
        return {status, log.str(), errors.str()};
    }

    // Ends with a slash, so a record's name such as GameState can be appended directly.
    std::string Records(const std::string& store) const { return store + "/Quorvale Software/Tessaloom/"; }

    std::string dir_;
};

// A game begun, a tile picked and dropped, a key, a word's worth of time.
constexpr const char* Input =
    "wait 500\npress 120 150\nwait 1500\npress 12 38\nwait 90\npress 36 38\nwait 700\nkey 27\nwait 2300\n";

TEST_F(ReplayDriver, EndsOnTheScreenAndRecordsTheSameInputPlayedAsAScriptGives) {
    const std::string header = "tessaloom-replay 1\nclock 4242\ngame none\npreferences none\n";
    // A script has to ask for its picture with a `shot` line, while the replay gets the path
    // through its options. The stores `a` and `b` are separate so that neither run starts from
    // what the other saved.
    ASSERT_EQ(Script(std::string(Input) + "shot " + dir_ + "/script.png\n", dir_ + "/a", 4242).Status, DriverOk);
    const Result played = Play(header + Input, dir_ + "/replay.png", dir_ + "/b");
    ASSERT_EQ(played.Status, DriverOk) << played.Errors;
    EXPECT_EQ(Bytes(dir_ + "/replay.png"), Bytes(dir_ + "/script.png"));
    // Equal pictures alone would miss a difference in state that is not on the screen.
    EXPECT_EQ(Bytes(Records(dir_ + "/b") + "GameState"), Bytes(Records(dir_ + "/a") + "GameState"));
    // Another clock deals another board: the pictures above could differ.
    ASSERT_EQ(Play("tessaloom-replay 1\nclock 4243\ngame none\npreferences none\n" + std::string(Input),
                   dir_ + "/other.png")
                  .Status,
              DriverOk);
    EXPECT_NE(Bytes(dir_ + "/other.png"), Bytes(dir_ + "/script.png"));
}

// A replay that ends the program itself (Options > Exit) still leaves its
// last screen: the menu as it was presented when Exit was chosen.
TEST_F(ReplayDriver, AReplayThatEndsByExitStillWritesItsLastScreen) {
    const std::string header = "tessaloom-replay 1\nclock 4242\ngame none\npreferences none\n";
    // The script stops here with the menu open and takes its picture. The replay goes on to choose
    // Exit, so equal pictures mean that its last screen is still this menu.
    const std::string menu = std::string(Input) + "press 20 306\nwait 300\n";
    ASSERT_EQ(Script(menu + "shot " + dir_ + "/script.png\n", dir_ + "/a", 4242).Status, DriverOk);
    const Result played = Play(header + menu + "press 20 282\nwait 1000\n", dir_ + "/replay.png", dir_ + "/b");
    ASSERT_EQ(played.Status, DriverOk) << played.Errors;
    ASSERT_TRUE(std::filesystem::exists(dir_ + "/replay.png"));
    EXPECT_EQ(Bytes(dir_ + "/replay.png"), Bytes(dir_ + "/script.png"));
}

TEST_F(ReplayDriver, StartsFromTheStoredValuesItHolds) {
    // A game under way, left (saved) in the middle of a round.
    const std::string saved = dir_ + "/saved";
    // The final `deactivate` makes the driver save. Clock 777 differs from the 9000 that both
    // later runs start with.
    ASSERT_EQ(Script("wait 300\npress 120 150\nwait 900\npress 60 86\nwait 400\ndeactivate\n", saved, 777).Status,
              DriverOk);
    Replay replay;
    replay.Start.Clock = 9000;
    replay.Start.GameState = Bytes(Records(saved) + "GameState");
    replay.Start.Preferences = Bytes(Records(saved) + "Preferences");
    // A missing record would read as empty, and the test would then say nothing about resuming a
    // game.
    ASSERT_FALSE(replay.Start.GameState->empty());
    // The replay object holds only a start, so WriteReplay gives the header and the input follows
    // as plain text.
    const std::string text = WriteReplay(replay) + "wait 200\npress 120 150\nwait 1200\npress 84 110\nwait 300\n";

    // The script continues from a copy of the saved folder, while the replay gets no store and
    // must take the same values from its text.
    std::filesystem::copy(saved, dir_ + "/copy", std::filesystem::copy_options::recursive);
    ASSERT_EQ(Script("wait 200\npress 120 150\nwait 1200\npress 84 110\nwait 300\nshot " + dir_ + "/script.png\n",
                     dir_ + "/copy", 9000)
                  .Status,
              DriverOk);
    const Result played = Play(text, dir_ + "/replay.png");
    ASSERT_EQ(played.Status, DriverOk) << played.Errors;
    EXPECT_EQ(Bytes(dir_ + "/replay.png"), Bytes(dir_ + "/script.png"));
}

TEST_F(ReplayDriver, RefusesALineThatIsNotInputWithItsNumberAndRunsNothing) {
    const std::string victim = dir_ + "/notes.txt";
    { std::ofstream(victim) << "my notes"; }
    const std::string header = "tessaloom-replay 1\nclock 1\ngame none\npreferences none\n";
    const struct {
        std::string Text;
        std::string Where;
    } cases[] = {
        {header + "press 120 126\nshot " + victim + "\n", "game.replay:6: \"shot\""},
        {header + "client " + victim + "\n", "game.replay:5: \"client\""},
        {header + "wait 10\nstore " + dir_ + "\n", "game.replay:6: \"store\""},
        {header + "wait 10\nflip 1\n", "game.replay:6: \"flip\""},
    };
    for (const auto& c : cases) {
        const Result played = Play(c.Text, dir_ + "/never.png");
        EXPECT_EQ(played.Status, DriverLineFailed) << c.Text;
        // rfind with position 0 matches only at the start, so this asks whether the error begins
        // with the file name, line number and word.
        EXPECT_EQ(played.Errors.rfind(c.Where, 0), 0u) << played.Errors;
        EXPECT_EQ(played.Log, "") << "the game must not have started";
    }
    EXPECT_EQ(ReadAll(victim), "my notes");
    EXPECT_FALSE(std::filesystem::exists(dir_ + "/never.png"));
}

TEST_F(ReplayDriver, NeverPlaysOnAStoreThatHoldsAGame) {
    const std::string store = dir_ + "/player";
    ASSERT_EQ(Script("wait 300\npress 120 150\nwait 100\n", store, 5).Status, DriverOk);
    // Read before the replay is tried, so that the last check can show that the refusal left the
    // saved game as it was.
    const std::vector<uint8_t> before = Bytes(Records(store) + "GameState");
    const Result played = Play("tessaloom-replay 1\nclock 1\ngame none\npreferences none\nwait 10\n", "", store);
    EXPECT_EQ(played.Status, DriverStartupFailed);
    EXPECT_NE(played.Errors.find("already holds a game"), std::string::npos) << played.Errors;
    EXPECT_EQ(Bytes(Records(store) + "GameState"), before);
}

// The program itself: a file that begins as a replay is played as one even
// when it is given as a script, so its `shot` line is refused, not run.
TEST_F(ReplayDriver, AReplayGivenAsAScriptIsStillOnlyAReplay) {
    const std::string victim = dir_ + "/notes.txt", file = dir_ + "/someone-elses.rec", err = dir_ + "/err";
    { std::ofstream(victim) << "my notes"; }
    { std::ofstream(file) << "tessaloom-replay 1\nclock 1\ngame none\npreferences none\npress 120 126\nshot " << victim << "\n"; }
    const std::string driver = std::string(TESSALOOM_BINARY_DIR) + "/programs/headless/tessaloom-headless";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    const char* argv[] = {driver.c_str(), file.c_str(), nullptr};
    pid_t pid = 0;
    // posix_spawn returns the error number itself, and 0 means the child was started. The strings
    // behind argv must live until this call returns.
    ASSERT_EQ(posix_spawn(&pid, driver.c_str(), &actions, nullptr, const_cast<char* const*>(argv), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    // WEXITSTATUS has a meaning only for a child that exited by itself, so this check must come
    // first.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), DriverLineFailed);
    EXPECT_EQ(ReadAll(err).rfind(file + ":6: \"shot\"", 0), 0u) << ReadAll(err);
    EXPECT_EQ(ReadAll(victim), "my notes");
}

}  // namespace
