// The per-user store: key folders, exact-size reads, what a read found,
// atomic replacement through one temporary file a value.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "platform/store/store.h"

namespace {

// Runs the store functions against real files in a throwaway folder and checks both what they
// return and what lies on disk afterwards. A test opens GameKey into a StoreKey, then writes and
// reads values through that key; failures come back as a path and an errno in a StoreFailure.
// Obstacles such as links, folders, locks and size limits are made with plain POSIX calls, so the
// store meets them as it would from another program. The store root, the injected read failure,
// the environment and the file-size limit outlast a single call, so a test that changes one has to
// put it back for those that follow.
constexpr const char* GameKey = "Software\\Quorvale Software\\Tessaloom";

// Each test gets a new folder as its store root, so values left by one test are not seen by
// another, nor are the user's own settings touched.
class StoreTest : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = testing::TempDir() + "/store_test_XXXXXX";
        // mkdtemp replaces the X's inside the buffer it is given, so the string holds the real
        // folder name only after this call.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
        platform::SetStoreRoot(root);
    }
    void TearDown() override {
        platform::SetStoreRoot("");
        // The read-only test leaves its key folder at mode 0500, where an ordinary user cannot
        // delete entries; write permission comes back first so that rm can empty it.
        std::system(("chmod -R u+w '" + root + "' && rm -rf '" + root + "'").c_str());
    }
    // Names in a folder, '.' and '..' aside.
    static std::vector<std::string> Listing(const std::string& folder) {
        std::vector<std::string> names;
        // A folder that cannot be opened gives an empty list, the same as an empty one. readdir
        // promises no order, so callers that expect several names sort them.
        if (DIR* dir = opendir(folder.c_str())) {
            while (dirent* entry = readdir(dir)) {
                std::string name = entry->d_name;
                if (name != "." && name != "..") names.push_back(name);
            }
            closedir(dir);
        }
        return names;
    }
    std::string root;
};

// Byte i is seed + 7 * i modulo 256: seed 3 gives 3, 10, 17, and at i = 37 the sum 262 wraps to 6.
// Two different seeds differ at every position, so a value mixed from two writes equals neither
// pattern.
std::vector<uint8_t> Pattern(size_t size, uint8_t seed) {
    std::vector<uint8_t> bytes(size);
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(seed + i * 7);
    return bytes;
}

TEST_F(StoreTest, KeyIsAFolderAndValueAFileOfExactlyItsBytes) {
    platform::StoreKey key;
    ASSERT_TRUE(platform::OpenStoreKey(GameKey, key));
    // The leading "Software" of the key path has no folder of its own; the two parts after it
    // become nested folders under the root.
    std::string folder = root + "/Quorvale Software/Tessaloom";
    EXPECT_EQ(key.Folder, folder);
    struct stat info;
    ASSERT_EQ(stat(folder.c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    // 077 picks out the group and other bits: mode 0700 gives 0, while 0755 would give 055 and
    // fail.
    EXPECT_EQ(info.st_mode & 077, 0u);  // private to the user

    std::vector<uint8_t> value = Pattern(2124, 3);
    ASSERT_TRUE(platform::WriteStoreValue(key, "GameState", value));
    ASSERT_EQ(stat((folder + "/GameState").c_str(), &info), 0);
    EXPECT_EQ(info.st_size, 2124);
    EXPECT_EQ(Listing(folder), std::vector<std::string>{"GameState"});  // no temporary left

    std::vector<uint8_t> back(2124);
    uint64_t size = 0;
    EXPECT_EQ(platform::ReadStoreValue(key, "GameState", back, &size), platform::StoreRead::Taken);
    EXPECT_EQ(size, 2124u);
    EXPECT_EQ(back, value);

    // Any other size is refused, and the size found is reported.
    std::vector<uint8_t> shorter(2123), longer(2125);
    // The buffer's length is the size the caller demands. One byte too few and one too many are
    // both refused, so a value is neither cut short nor padded.
    EXPECT_EQ(platform::ReadStoreValue(key, "GameState", shorter, &size), platform::StoreRead::OtherSize);
    EXPECT_EQ(size, 2124u);
    EXPECT_EQ(platform::ReadStoreValue(key, "GameState", longer, &size), platform::StoreRead::OtherSize);
    EXPECT_EQ(platform::ReadStoreValue(key, "Preferences", back, &size), platform::StoreRead::Missing);
    // The variable still held 2124 from the reads above, so 0 shows that a missing value resets
    // it.
    EXPECT_EQ(size, 0u);

    // A second write replaces the value whole, also with another size.
    ASSERT_TRUE(platform::WriteStoreValue(key, "GameState", Pattern(10, 9)));
    // Going from 2124 bytes to 10 would expose a write that left the old tail in place: the file
    // would keep its length and this read would report OtherSize.
    std::vector<uint8_t> ten(10);
    EXPECT_EQ(platform::ReadStoreValue(key, "GameState", ten), platform::StoreRead::Taken);
    EXPECT_EQ(ten, Pattern(10, 9));
}

TEST_F(StoreTest, RootFollowsXdgThenHome) {
    // The fixture's root has to go first, or it would hide the environment variables under test.
    platform::SetStoreRoot("");
    const char* saved_xdg = std::getenv("XDG_CONFIG_HOME");
    const char* saved_home = std::getenv("HOME");
    // The text is copied because setenv may invalidate what getenv returned; afterwards the two
    // pointers serve only to tell whether the variable was set.
    std::string old_xdg = saved_xdg ? saved_xdg : "", old_home = saved_home ? saved_home : "";

    setenv("XDG_CONFIG_HOME", (root + "/xdg").c_str(), 1);
    setenv("HOME", (root + "/home").c_str(), 1);
    EXPECT_EQ(platform::StoreRoot(), root + "/xdg");
    platform::StoreKey key;
    ASSERT_TRUE(platform::OpenStoreKey(GameKey, key));
    EXPECT_EQ(key.Folder, root + "/xdg/Quorvale Software/Tessaloom");

    // A relative path counts as no setting at all, so the result is the same as with the variable
    // unset: .config under HOME.
    setenv("XDG_CONFIG_HOME", "relative/ignored", 1);
    EXPECT_EQ(platform::StoreRoot(), root + "/home/.config");
    unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(platform::StoreRoot(), root + "/home/.config");
    unsetenv("HOME");
    // With neither variable there is no place for a store, and opening a key fails instead of
    // falling back to the current folder.
    EXPECT_EQ(platform::StoreRoot(), "");
    EXPECT_FALSE(platform::OpenStoreKey(GameKey, key));

    // Both variables are unset by this point, so one that was absent at the start needs no
    // restoring.
    if (saved_xdg) setenv("XDG_CONFIG_HOME", old_xdg.c_str(), 1);
    if (saved_home) setenv("HOME", old_home.c_str(), 1);
}

TEST_F(StoreTest, RefusesPathsThatLeaveTheirFolder) {
    platform::StoreKey key;
    // In turn: a parent step, a slash inside a part, an empty part between two backslashes, and a
    // part that is a single dot.
    for (const char* path : {"Software\\..\\escape", "Software\\a/b", "Software\\a\\\\b", "Software\\."}) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(platform::OpenStoreKey(path, key));
        EXPECT_TRUE(key.Folder.empty());
    }
    ASSERT_TRUE(platform::OpenStoreKey(GameKey, key));
    std::vector<uint8_t> byte(1);
    for (const char* name : {"", "../GameState", "a/b", ".."}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(platform::WriteStoreValue(key, name, byte));
        // A refused name reads as Missing, not Unreadable, since no file is looked at that could
        // have failed.
        EXPECT_EQ(platform::ReadStoreValue(key, name, byte), platform::StoreRead::Missing);
    }
    // "../GameState" taken literally would have landed in exactly this folder, next to Tessaloom.
    EXPECT_EQ(Listing(root + "/Quorvale Software"), std::vector<std::string>{"Tessaloom"});
}

TEST_F(StoreTest, AFolderThatCannotBeMadeMeansNoKeyAndSaysWhich) {
    // The stream is a temporary that closes at the end of the statement, so the file is on disk
    // before the root is pointed below it.
    std::ofstream(root + "/file") << "in the way";
    platform::SetStoreRoot(root + "/file/deeper");
    platform::StoreKey key;
    platform::StoreFailure failure;
    EXPECT_FALSE(platform::OpenStoreKey(GameKey, key, &failure));
    // The path reported is the part that stands in the way, not the deeper folder that was asked
    // for.
    EXPECT_EQ(failure.Path, root + "/file");
    EXPECT_EQ(failure.Error, ENOTDIR);
    std::vector<uint8_t> byte(1);
    // A key whose opening failed may still be passed on: writes fail and reads find nothing.
    EXPECT_FALSE(platform::WriteStoreValue(key, "GameState", byte));
    EXPECT_EQ(platform::ReadStoreValue(key, "GameState", byte), platform::StoreRead::Missing);
}

// A failed write must leave the earlier value whole, and no temporary file.
TEST_F(StoreTest, FullDiskKeepsTheEarlierValue) {
    platform::StoreKey key;
    ASSERT_TRUE(platform::OpenStoreKey(GameKey, key));
    std::vector<uint8_t> earlier = Pattern(2124, 1);
    ASSERT_TRUE(platform::WriteStoreValue(key, "GameState", earlier));

    // A file-size limit makes the write stop part way, as a full disk would.
    struct rlimit saved;
    getrlimit(RLIMIT_FSIZE, &saved);
    struct rlimit small = saved;
    // Only the soft limit drops, because an unprivileged process could not raise a lowered hard
    // limit again. At 1000 bytes the 2124-byte write stops part way.
    small.rlim_cur = 1000;
    // SIGXFSZ would end the process by default; when it is ignored, the write returns EFBIG and
    // the store has to handle it.
    std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    platform::StoreFailure failure;
    bool written = platform::WriteStoreValue(key, "GameState", Pattern(2124, 2), &failure);
    // The limit covers every file the process writes, test output included, so it is lifted before
    // the checks below can report anything.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, SIG_DFL);

    EXPECT_FALSE(written);
    // The failure names the value the caller knows, although the bytes were going to the temporary
    // file.
    EXPECT_EQ(failure.Path, key.Folder + "/GameState");
    EXPECT_EQ(failure.Error, EFBIG);
    std::vector<uint8_t> back(2124);
    ASSERT_EQ(platform::ReadStoreValue(key, "GameState", back), platform::StoreRead::Taken);
    EXPECT_EQ(back, earlier);
    EXPECT_EQ(Listing(key.Folder), std::vector<std::string>{"GameState"});
}

TEST_F(StoreTest, AFolderInPlaceOfTheValueIsUnreadableAndFailsTheWrite) {
    platform::StoreKey key;
    ASSERT_TRUE(platform::OpenStoreKey(GameKey, key));
    // A finished file cannot be renamed over a folder, so the save fails even though the key
    // folder itself is writable.
    ASSERT_EQ(mkdir((key.Folder + "/GameState").c_str(), 0700), 0);
    std::vector<uint8_t> value = Pattern(2124, 4);
    platform::StoreFailure failure;
    EXPECT_FALSE(platform::WriteStoreValue(key, "GameState", value, &failure));
    EXPECT_EQ(failure.Path, key.Folder + "/GameState");
    // Just a nonzero errno is asked for here, while the read below pins its exact code.
    EXPECT_NE(failure.Error, 0);
    // Starts at 1, and the failure is cleared next, so that the values checked below can only come
    // from the read.
    uint64_t size = 1;
    failure = {};
    EXPECT_EQ(platform::ReadStoreValue(key, "GameState", value, &size, &failure), platform::StoreRead::Unreadable);
    EXPECT_EQ(size, 0u);
    EXPECT_EQ(failure.Path, key.Folder + "/GameState");
    EXPECT_EQ(failure.Error, EISDIR);
    EXPECT_EQ(Listing(key.Folder), std::vector<std::string>{"GameState"});
}

// "Exists but cannot be read" is not "missing": callers must not replace it.
TEST_F(StoreTest, AValueThatCannotBeReadIsToldFromAMissingOne) {
    platform::StoreKey key;
    ASSERT_TRUE(platform::OpenStoreKey(GameKey, key));
    ASSERT_TRUE(platform::WriteStoreValue(key, "GameState", Pattern(2124, 7)));
    std::vector<uint8_t> back(2124);
    platform::StoreFailure failure;

    // Modes do not bind root, so the failure is injected there.
    for (int error : {EACCES, EIO}) {
        // The injected error is tied to one value name, so "Preferences" in the same key still
        // reads as Missing while it is in force.
        platform::SetStoreReadFailure("GameState", error);
        EXPECT_EQ(platform::ReadStoreValue(key, "GameState", back, nullptr, &failure), platform::StoreRead::Unreadable);
        EXPECT_EQ(failure.Path, key.Folder + "/GameState");
        EXPECT_EQ(failure.Error, error);
        EXPECT_EQ(platform::ReadStoreValue(key, "Preferences", back), platform::StoreRead::Missing);
    }
    // Error 0 lifts the injection; the value then reads normally, as its file was never changed.
    platform::SetStoreReadFailure("GameState", 0);
    EXPECT_EQ(platform::ReadStoreValue(key, "GameState", back), platform::StoreRead::Taken);

    // And for real where modes bind.
    if (geteuid() != 0) {
        ASSERT_EQ(chmod((key.Folder + "/GameState").c_str(), 0), 0);
        failure = {};
        EXPECT_EQ(platform::ReadStoreValue(key, "GameState", back, nullptr, &failure), platform::StoreRead::Unreadable);
        EXPECT_EQ(failure.Error, EACCES);
    }
}

TEST_F(StoreTest, ReadOnlyFolderKeepsTheEarlierValue) {
    if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
    platform::StoreKey key;
    ASSERT_TRUE(platform::OpenStoreKey(GameKey, key));
    std::vector<uint8_t> earlier = Pattern(488, 5);
    ASSERT_TRUE(platform::WriteStoreValue(key, "Preferences", earlier));
    // Mode 0500 still allows listing and reading but no new entries, so the temporary file cannot
    // be made. The value's own file stays writable, so a store that wrote in place would succeed
    // here and fail the test.
    ASSERT_EQ(chmod(key.Folder.c_str(), 0500), 0);
    platform::StoreFailure failure;
    EXPECT_FALSE(platform::WriteStoreValue(key, "Preferences", Pattern(488, 6), &failure));
    EXPECT_EQ(failure.Error, EACCES);
    std::vector<uint8_t> back(488);
    EXPECT_EQ(platform::ReadStoreValue(key, "Preferences", back), platform::StoreRead::Taken);
    EXPECT_EQ(back, earlier);
}

// A save killed part way leaves ".NAME.new", which the next save removes;
// the random names of earlier builds go at the next save of their value.
TEST_F(StoreTest, OneTemporaryFileAValueAtMost) {
    platform::StoreKey key;
    ASSERT_TRUE(platform::OpenStoreKey(GameKey, key));
    ASSERT_TRUE(platform::WriteStoreValue(key, "GameState", Pattern(2124, 1)));
    std::ofstream(key.Folder + "/.GameState.new") << "a save killed part way";
    // Two leftovers belong to the value about to be saved and one to another value, which this
    // save must leave alone.
    for (const char* old : {".GameState.Ab12Cd", ".GameState.x9Y8z7", ".Preferences.QWErty"}) {
        std::ofstream(key.Folder + "/" + old) << "left by an earlier build";
    }
    // Shares the value's prefix, but its ending has five characters where the random ones above
    // have six.
    std::ofstream(key.Folder + "/.GameState.notes") << "not ours: kept";

    ASSERT_TRUE(platform::WriteStoreValue(key, "GameState", Pattern(2124, 2)));
    std::vector<uint8_t> back(2124);
    ASSERT_EQ(platform::ReadStoreValue(key, "GameState", back), platform::StoreRead::Taken);
    EXPECT_EQ(back, Pattern(2124, 2));
    std::vector<std::string> names = Listing(key.Folder);
    std::sort(names.begin(), names.end());
    // The half-written ".GameState.new" and both random GameState names are gone; the Preferences
    // leftover waits for a save of Preferences.
    EXPECT_EQ(names, (std::vector<std::string>{".GameState.notes", ".Preferences.QWErty", "GameState"}));
}

// Whatever lies at the temporary name is removed, never written through,
// and never blocks a save: every case saves twice, and a file outside the
// key that a link points at keeps its bytes.
TEST_F(StoreTest, NothingAtTheTemporaryNameIsWrittenThroughOrBlocksASave) {
    // Make plants an obstacle at the temporary name before the first save; its second argument is
    // the outside file that links may point at.
    struct Case {
        const char* What;
        std::function<void(const std::string& temp, const std::string& victim)> Make;
        const char* Aside;  // what a folder moved aside must still hold, or null
    };
    // Simply opening the name for writing would go wrong in different ways: links lead the bytes
    // elsewhere, a FIFO blocks until a reader comes, and a folder cannot be opened for writing.
    const Case cases[] = {
        {"a hard link to another file", [](const std::string& t, const std::string& v) { ASSERT_EQ(link(v.c_str(), t.c_str()), 0); }, nullptr},
        {"a symlink to another file", [](const std::string& t, const std::string& v) { ASSERT_EQ(symlink(v.c_str(), t.c_str()), 0); }, nullptr},
        {"a dangling symlink", [](const std::string& t, const std::string& v) { ASSERT_EQ(symlink((v + ".none").c_str(), t.c_str()), 0); }, nullptr},
        {"a symlink to a folder", [this](const std::string& t, const std::string&) { ASSERT_EQ(symlink(root.c_str(), t.c_str()), 0); }, nullptr},
        {"an empty folder", [](const std::string& t, const std::string&) { ASSERT_EQ(mkdir(t.c_str(), 0700), 0); }, nullptr},
        {"a folder with a file in it",
         [](const std::string& t, const std::string&) {
             // A folder with something in it cannot be removed by rmdir, and deleting its contents
             // would lose someone's file, so the store is expected to move it aside whole.
             ASSERT_EQ(mkdir(t.c_str(), 0700), 0);
             std::ofstream(t + "/notes") << "someone's";
         },
         "someone's"},
        {"a FIFO", [](const std::string& t, const std::string&) { ASSERT_EQ(mkfifo(t.c_str(), 0600), 0); }, nullptr},
        {"a file nobody may read", [](const std::string& t, const std::string&) {
             std::ofstream(t) << "stale";
             // Without any permission bits an ordinary user cannot open the file, but removing it
             // needs rights on the folder only.
             ASSERT_EQ(chmod(t.c_str(), 0), 0);
         }, nullptr},
    };
    const std::string victim = root + "/victim.txt";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        // The key folder starts out absent in each case, so an aside folder or value from the case
        // before cannot affect the count of names.
        std::system(("rm -rf '" + root + "/Quorvale Software'").c_str());
        std::ofstream(victim, std::ios::trunc) << "the victim's own text";
        platform::StoreKey key;
        ASSERT_TRUE(platform::OpenStoreKey(GameKey, key));
        const std::string temp = key.Folder + "/.GameState.new";
        c.Make(temp, victim);
        // A failed ASSERT inside the lambda returns from the lambda alone, so the test has to look
        // for it and stop by itself.
        if (testing::Test::HasFatalFailure()) return;

        // The first save meets the obstacle; the second shows that clearing it left nothing behind
        // that blocks later saves.
        for (uint8_t seed : {1, 2}) {
            platform::StoreFailure failure;
            ASSERT_TRUE(platform::WriteStoreValue(key, "GameState", Pattern(2124, seed), &failure))
                << "save " << int(seed) << ": " << failure.Path << ": " << std::strerror(failure.Error);
            std::vector<uint8_t> back(2124);
            ASSERT_EQ(platform::ReadStoreValue(key, "GameState", back), platform::StoreRead::Taken);
            EXPECT_EQ(back, Pattern(2124, seed));
        }
        std::ifstream in(victim);
        const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        EXPECT_EQ(text, "the victim's own text");
        struct stat info;
        ASSERT_EQ(stat(victim.c_str(), &info), 0);
        // The hard-link case raises the count to 2, so 1 proves that the extra name was removed
        // and the file itself left alone.
        EXPECT_EQ(info.st_nlink, 1u);
        // lstat looks at the name itself; stat would follow a dangling symlink and report it as
        // absent although it is still there.
        EXPECT_NE(lstat(temp.c_str(), &info), 0) << "the temporary name is still taken";

        std::vector<std::string> names = Listing(key.Folder);
        std::sort(names.begin(), names.end());
        ASSERT_EQ(names.size(), c.Aside ? 2u : 1u);
        // '.' sorts before 'G', so the value comes last and a folder moved aside is names[0].
        EXPECT_EQ(names.back(), "GameState");
        if (c.Aside) {
            ASSERT_EQ(names[0].rfind(".GameState.new-aside-", 0), 0u) << names[0];
            std::ifstream kept(key.Folder + "/" + names[0] + "/notes");
            const std::string notes{std::istreambuf_iterator<char>(kept), std::istreambuf_iterator<char>()};
            EXPECT_EQ(notes, c.Aside) << "the folder's files were not kept";
        }
    }
}

// Two processes saving one value at once (the single-instance rule failed):
// the second fails instead of truncating the file the first is writing.
TEST_F(StoreTest, ASaveOfTheSameValueInProgressFailsTheOtherAndTearsNothing) {
    platform::StoreKey key;
    ASSERT_TRUE(platform::OpenStoreKey(GameKey, key));
    ASSERT_TRUE(platform::WriteStoreValue(key, "GameState", Pattern(2124, 1)));
    const std::string temp = key.Folder + "/.GameState.new";
    const std::vector<uint8_t> half = Pattern(1000, 3);
    // This descriptor plays the other process. A flock belongs to the open file, not to the
    // process, so the store's own open of the same name conflicts with it even from here.
    int other = open(temp.c_str(), O_WRONLY | O_CREAT, 0600);
    ASSERT_GE(other, 0);
    ASSERT_EQ(flock(other, LOCK_EX), 0);
    ASSERT_EQ(write(other, half.data(), half.size()), 1000);

    platform::StoreFailure failure;
    EXPECT_FALSE(platform::WriteStoreValue(key, "GameState", Pattern(2124, 2), &failure));
    EXPECT_EQ(failure.Error, EBUSY);
    struct stat info;
    ASSERT_EQ(fstat(other, &info), 0);
    // fstat follows the descriptor, not the name, so it measures the other writer's file even if
    // the name had been removed; truncation would show as 0.
    EXPECT_EQ(info.st_size, 1000) << "the other writer's file was touched";
    std::vector<uint8_t> back(2124);
    ASSERT_EQ(platform::ReadStoreValue(key, "GameState", back), platform::StoreRead::Taken);
    EXPECT_EQ(back, Pattern(2124, 1));
    // Closing the descriptor drops the lock but leaves the 1000-byte file at the temporary name,
    // so the save below also has to clear that leftover.
    close(other);

    EXPECT_TRUE(platform::WriteStoreValue(key, "GameState", Pattern(2124, 2)));
}

}  // namespace
