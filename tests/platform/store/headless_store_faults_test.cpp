// The headless driver on a store that fails as a player's may: values that
// cannot be read (mode 000), a read-only folder, a file-size limit, a file
// where the store's folder should be. The program plays on to its end, says
// each fault once on stderr, and never writes over what it could not read.
// Modes do not bind root, so under root the driver runs as user 65534, from a
// copy in the test's own folder: the build tree may lie where that user
// cannot reach (a fresh clone in a private temporary folder).
#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "state/records.h"

namespace {

const char* const Driver = TESSALOOM_BINARY_DIR "/programs/headless/tessaloom-headless";
constexpr uid_t Unprivileged = 65534;
constexpr int CannotRun = 126;  // the driver cannot be started as that user here

// Plays a round's moments that save: a new game dealt, a deactivation, the
// Settings dialog closed, the end of the script.
constexpr const char* SavingScript = "menu 201\nanswer yes\ndeactivate\nactivate\nmenu 202\ndone\n";

std::vector<char> Contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class StoreFaults : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = testing::TempDir() + "/store_faults_XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        store_ = dir_ + "/store";
        folder_ = store_ + "/Quorvale Software/Tessaloom";
        ASSERT_EQ(mkdir((dir_ + "/runtime").c_str(), 0700), 0);
    }
    void TearDown() override { std::system(("chmod -R u+rwx '" + dir_ + "'; rm -rf '" + dir_ + "'").c_str()); }

    // Runs the driver with `script` (as the unprivileged user under root,
    // with a file-size limit when given); its exit status, its stderr in
    // `errors`.
    int Play(const std::string& script, std::string& errors, rlim_t fileSizeLimit = 0) {
        const std::string scriptPath = dir_ + "/test.script", errorsPath = dir_ + "/errors";
        std::ofstream(scriptPath) << script;
        const bool root = geteuid() == 0;
        std::string driver = Driver;
        if (root) {
            driver = dir_ + "/tessaloom-headless";
            std::error_code failed;
            std::filesystem::copy_file(Driver, driver, std::filesystem::copy_options::overwrite_existing, failed);
            if (failed) return CannotRun;
            const std::string user = std::to_string(Unprivileged);
            std::system(("chown -R " + user + ":" + user + " '" + dir_ + "'").c_str());
        }
        const pid_t child = fork();
        if (child == 0) {
            int err = open(errorsPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
            int nothing = open("/dev/null", O_WRONLY);
            if (err < 0 || nothing < 0) _exit(CannotRun);
            dup2(nothing, 1);
            dup2(err, 2);
            if (root && (setgroups(0, nullptr) != 0 || setgid(Unprivileged) != 0 || setuid(Unprivileged) != 0)) {
                _exit(CannotRun);
            }
            if (access(driver.c_str(), X_OK) != 0) _exit(CannotRun);
            if (fileSizeLimit != 0) {
                const rlimit limit{fileSizeLimit, fileSizeLimit};
                if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(CannotRun);
            }
            setenv("XDG_RUNTIME_DIR", (dir_ + "/runtime").c_str(), 1);
            execl(driver.c_str(), driver.c_str(), "--store", store_.c_str(), "--data", "/nonexistent",
                  scriptPath.c_str(), static_cast<char*>(nullptr));
            _exit(CannotRun);
        }
        int status = 0;
        for (int waited = 0; waitpid(child, &status, WNOHANG) == 0; waited += 10) {
            if (waited > 30000) {
                kill(child, SIGKILL);
                waitpid(child, &status, 0);
            }
            poll(nullptr, 0, 10);
        }
        const std::vector<char> text = Contents(errorsPath);
        errors.assign(text.begin(), text.end());
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

    // A store as a first run leaves it, with the first-start help asked for
    // again, so a run that saves Preferences shows it by clearing the flag.
    void PrepareStore() {
        std::string errors;
        const int status = Play("menu 201\nanswer yes\n", errors);
        if (status == CannotRun) GTEST_SKIP() << "the driver cannot be run as user " << Unprivileged << " here";
        ASSERT_EQ(status, 0) << errors;
        std::vector<char> prefs = Contents(Value("Preferences"));
        ASSERT_EQ(prefs.size(), sizeof(Preferences));
        prefs[0] = 1;  // ShowHelpAtStart
        std::ofstream(Value("Preferences"), std::ios::binary).write(prefs.data(), static_cast<std::streamsize>(prefs.size()));
        game_ = Contents(Value("GameState"));
        prefs_ = prefs;
        ASSERT_EQ(game_.size(), sizeof(GameState));
    }

    std::string Value(const char* name) const { return folder_ + "/" + name; }
    // Whether a value is still as PrepareStore left it.
    bool Untouched(const char* name) {
        chmod(Value(name).c_str(), 0600);  // a test run as its owner must read it too
        return Contents(Value(name)) == (std::string(name) == "GameState" ? game_ : prefs_);
    }
    bool PreferencesSaved() { return Contents(Value("Preferences")).at(0) == 0; }

    std::string dir_, store_, folder_;
    std::vector<char> game_, prefs_;
};

TEST_F(StoreFaults, ValuesThatCannotBeReadSurviveTheRunAndAreSaidOnce) {
    PrepareStore();
    if (IsSkipped()) return;
    const std::string unreadable = "; playing with defaults for it, and it is not saved over\n";
    for (const bool both : {false, true}) {
        SCOPED_TRACE(both ? "both values" : "the game only");
        ASSERT_EQ(chmod(Value("GameState").c_str(), 0), 0);
        if (both) {
            ASSERT_EQ(chmod(Value("Preferences").c_str(), 0), 0);
        }
        std::string errors;
        EXPECT_EQ(Play(SavingScript, errors), 0) << errors;
        std::string expected = "tessaloom: cannot read " + Value("GameState") + ": Permission denied" + unreadable;
        if (both) expected += "tessaloom: cannot read " + Value("Preferences") + ": Permission denied" + unreadable;
        EXPECT_EQ(errors, expected);
        struct stat info;
        ASSERT_EQ(stat(Value("GameState").c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0u) << "the file was replaced";
        EXPECT_TRUE(Untouched("GameState"));
        if (both) {
            EXPECT_TRUE(Untouched("Preferences"));
        } else {
            EXPECT_TRUE(PreferencesSaved()) << "the readable value is saved as usual";
            prefs_ = Contents(Value("Preferences"));
        }
    }
}

TEST_F(StoreFaults, AReadOnlyStoreSaysOneLineAndPlaysOn) {
    PrepareStore();
    if (IsSkipped()) return;
    ASSERT_EQ(chmod(folder_.c_str(), 0500), 0);
    std::string errors;
    EXPECT_EQ(Play(SavingScript, errors), 0) << errors;
    EXPECT_EQ(errors, "tessaloom: cannot save " + Value("GameState") + ": Permission denied\n");
    EXPECT_TRUE(Untouched("GameState"));
    EXPECT_TRUE(Untouched("Preferences"));
}

// `ulimit -f 1`: 1024 bytes, less than a GameState, more than Preferences.
TEST_F(StoreFaults, AFileSizeLimitFailsTheSaveAndTheGamePlaysOn) {
    PrepareStore();
    if (IsSkipped()) return;
    std::string errors;
    EXPECT_EQ(Play(SavingScript, errors, 1024), 0) << "the limit's signal ended the program: " << errors;
    EXPECT_EQ(errors, "tessaloom: cannot save " + Value("GameState") + ": File too large\n");
    EXPECT_TRUE(Untouched("GameState"));
    EXPECT_TRUE(PreferencesSaved());
    struct stat info;
    EXPECT_NE(stat(Value(".GameState.new").c_str(), &info), 0) << "a partial temporary file was left";
}

TEST_F(StoreFaults, AFileWhereTheStoresFolderShouldBeSaysOneLine) {
    ASSERT_EQ(mkdir(store_.c_str(), 0700), 0);
    std::ofstream(store_ + "/Quorvale Software") << "in the way";
    std::string errors;
    const int status = Play(SavingScript, errors);
    if (status == CannotRun) GTEST_SKIP() << "the driver cannot be run as user " << Unprivileged << " here";
    EXPECT_EQ(status, 0) << errors;
    EXPECT_EQ(errors, "tessaloom: cannot save " + store_ + "/Quorvale Software: Not a directory\n");
}

}  // namespace
