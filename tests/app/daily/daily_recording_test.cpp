// A daily game recorded for replay: the store copy is the daily game's and
// the replay command plays it as a daily game again.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/daily/daily_game.h"
#include "app/session_recorder.h"
#include "platform/headless/headless_backend.h"
#include "platform/store/store.h"
#include "programs/headless/script_runner.h"

namespace {

namespace fs = std::filesystem;

std::string Contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(DailyRecording, CopiesTheDailyRecordsAndReplaysAsADailyGame) {
    std::string pattern = testing::TempDir() + "/daily_recording_XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path dir = pattern;
    const std::string store = (dir / "store").string(), file = (dir / "session.txt").string();

    // A daily game in play, one tile picked.
    const char* argv[] = {"tessaloom-headless", "--daily=2027-01-02", "test.script"};
    DriverOptions options;
    std::string error;
    ASSERT_TRUE(ParseDriverArguments(3, argv, options, error)) << error;
    options.StoreDir = store;
    std::istringstream script("tap 120 126\ntap 120 126\ntap 12 12\n");
    std::ostringstream log, errors;
    ASSERT_EQ(RunScript(options, script, log, errors), DriverOk) << errors.str();
    const fs::path daily = fs::path("Quorvale Software") / "Tessaloom Daily" / "GameState";
    const std::string game = Contents(fs::path(store) / daily);
    ASSERT_FALSE(game.empty());

    platform::headless::InstallHeadless(5000);
    platform::SetStoreRoot(store);
    ASSERT_TRUE(PrepareDailyGame({2027, 1, 2}, nullptr));
    ASSERT_TRUE(StartSessionRecording(file, error, "--daily=2027-01-02")) << error;
    StopSessionRecording();
    ForgetDailyGame();
    platform::headless::UninstallHeadless();
    platform::SetStoreRoot("");

    EXPECT_EQ(Contents(fs::path(RecordingStoreFolder(file)) / daily), game);
    EXPECT_FALSE(fs::exists(fs::path(RecordingStoreFolder(file)) / "Quorvale Software" / "Tessaloom"));
    const std::string recording = Contents(file);
    EXPECT_NE(recording.find("# replay: tessaloom-headless --store '" + RecordingStoreFolder(file) +
                             "' --clock 5000 --daily=2027-01-02 '" + file + "'\n"),
              std::string::npos)
        << recording;
    fs::remove_all(dir);
}

}  // namespace
