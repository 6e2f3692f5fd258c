// Saves killed at random moments. After each SIGKILL every value is absent
// or exactly one of the versions written (never torn, never older than one
// seen before), and beside each value lies at most one temporary file.
//
// TESSALOOM_SAVE_KILLS=N sets the number of kills (300 by default).
#include <gtest/gtest.h>

#include <dirent.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "platform/store/store.h"
#include "state/record_storage.h"
#include "state/records.h"

namespace {

// Version `v` of a value of `size` bytes: `v` in the first four bytes, then
// bytes that differ from every other version's.
std::vector<uint8_t> Version(uint32_t v, size_t size) {
    std::vector<uint8_t> bytes(size);
    std::memcpy(bytes.data(), &v, sizeof v);
    uint32_t x = v * 2654435761u + 1;
    for (size_t i = sizeof v; i < size; ++i) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        bytes[i] = static_cast<uint8_t>(x);
    }
    return bytes;
}

// Versions a child may write; each child has its own range.
constexpr uint32_t VersionsAChild = 10000;

// The child: saves both records, a new version each time, until it is
// killed (a child that runs out of versions waits for it).
[[noreturn]] void SaveUntilKilled(uint32_t firstVersion) {
    LoadRecords();
    for (uint32_t v = firstVersion; v < firstVersion + VersionsAChild; ++v) {
        const std::vector<uint8_t> game = Version(v, sizeof Game), prefs = Version(v, sizeof Prefs);
        std::memcpy(&Game, game.data(), game.size());
        std::memcpy(&Prefs, prefs.data(), prefs.size());
        SaveRecords();
    }
    for (;;) pause();
}

struct Value {
    const char* Name;
    size_t Size;
    uint32_t Seen = 0;  // the newest version seen after a kill, 0 for none yet
};

TEST(StoreKills, SavesKilledAtRandomMomentsLeaveWholeValuesAndOneTemporaryFileAtMost) {
    int kills = 300;
    if (const char* wanted = std::getenv("TESSALOOM_SAVE_KILLS")) kills = std::atoi(wanted);
    ASSERT_LT(kills, 400000) << "the versions of so many children do not fit in 32 bits";
    std::string root = testing::TempDir() + "/store_kills_XXXXXX";
    ASSERT_NE(mkdtemp(root.data()), nullptr);
    platform::SetStoreRoot(root);
    const std::string folder = root + "/Quorvale Software/Tessaloom";

    std::random_device entropy;
    const unsigned seed = entropy();
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delayUs(0, 4000);
    Value values[] = {{"GameState", sizeof(GameState)}, {"Preferences", sizeof(Preferences)}};
    int torn = 0, older = 0, vanished = 0, tooManyTemporaries = 0, strays = 0, killsLeavingATemporary = 0;

    for (int kill_index = 0; kill_index < kills; ++kill_index) {
        const uint32_t firstVersion = static_cast<uint32_t>(kill_index) * VersionsAChild + 1;
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) SaveUntilKilled(firstVersion);
        usleep(static_cast<useconds_t>(delayUs(random)));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself: " << status;

        for (Value& value : values) {
            std::ifstream in(folder + "/" + value.Name, std::ios::binary);
            if (!in) {
                if (value.Seen != 0) ++vanished;
                continue;
            }
            const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
            uint32_t v = 0;
            if (bytes.size() >= sizeof v) std::memcpy(&v, bytes.data(), sizeof v);
            if (bytes.size() != value.Size || v == 0 || v >= firstVersion + VersionsAChild || bytes != Version(v, value.Size)) {
                ++torn;
                continue;
            }
            if (v < value.Seen) ++older;
            value.Seen = v;
        }
        std::map<std::string, int> temporaries;
        bool leftATemporary = false;
        if (DIR* dir = opendir(folder.c_str())) {
            while (dirent* entry = readdir(dir)) {
                const std::string name = entry->d_name;
                if (name == "." || name == ".." || name == "GameState" || name == "Preferences") continue;
                if (name == ".GameState.new" || name == ".Preferences.new") {
                    ++temporaries[name];
                    leftATemporary = true;
                } else {
                    ++strays;
                    ADD_FAILURE() << "a stray file after kill " << kill_index << ": " << name;
                }
            }
            closedir(dir);
        }
        for (const auto& [name, count] : temporaries) {
            if (count > 1) ++tooManyTemporaries;
        }
        if (leftATemporary) ++killsLeavingATemporary;
    }
    platform::SetStoreRoot("");
    std::system(("rm -rf '" + root + "'").c_str());

    std::printf("%d kills (seed %u): %d left a temporary file; %d torn, %d older, %d vanished values\n", kills, seed,
                killsLeavingATemporary, torn, older, vanished);
    EXPECT_EQ(torn, 0);
    EXPECT_EQ(older, 0);
    EXPECT_EQ(vanished, 0);
    EXPECT_EQ(tooManyTemporaries, 0);
    EXPECT_EQ(strays, 0);
    // The kills must have landed in the middle of saves for this to mean anything.
    EXPECT_GT(killsLeavingATemporary, 0);
    EXPECT_GT(values[0].Seen, 0u);
}

}  // namespace
