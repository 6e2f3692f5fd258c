// A daily game recorded as a replay: its start state is the daily records'
// (with the day's game already under way), and a player of the replay goes
// on with that very game on daily records of its own.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/daily/daily_game.h"
#include "app/replay/replay_format.h"
#include "app/session_recorder.h"
#include "platform/headless/headless_backend.h"
#include "platform/store/store.h"
#include "programs/headless/script_runner.h"
#include "state/records.h"

namespace {

namespace fs = std::filesystem;

std::string Contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The letters of a stored game's board, row by row.
std::string BoardLetters(const std::string& stored) {
    GameState game{};
    EXPECT_EQ(stored.size(), sizeof game);
    if (stored.size() != sizeof game) return {};
    std::memcpy(&game, stored.data(), sizeof game);
    std::string letters;
    for (const auto& row : game.Board)
        for (const Tile& tile : row) letters += char(tile.Letter);
    return letters;
}

TEST(DailyRecording, AReplayOfADayGoesOnWithThatDaysGameOnDailyRecordsOfItsOwn) {
    std::string pattern = testing::TempDir() + "/daily_recording_XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path dir = pattern;
    const std::string store = (dir / "store").string(), file = (dir / "session.replay").string();
    const fs::path dailyFolder = fs::path("Quorvale Software") / "Tessaloom Daily";

    // A daily game in play, one tile picked.
    const char* argv[] = {"tessaloom-headless", "--daily=2027-01-02", "test.script"};
    DriverOptions options;
    std::string error;
    ASSERT_TRUE(ParseDriverArguments(3, argv, options, error)) << error;
    options.StoreDir = store;
    std::istringstream script("tap 120 126\ntap 120 126\ntap 12 12\n");
    std::ostringstream log, errors;
    ASSERT_EQ(RunScript(options, script, log, errors), DriverOk) << errors.str();
    const std::string game = Contents(fs::path(store) / dailyFolder / "GameState");
    ASSERT_FALSE(game.empty());

    platform::headless::InstallHeadless(5000);
    platform::SetStoreRoot(store);
    ASSERT_TRUE(PrepareDailyGame({2027, 1, 2}, nullptr));
    ASSERT_TRUE(StartSessionRecording(file, error)) << error;
    StopSessionRecording();
    ForgetDailyGame();
    platform::headless::UninstallHeadless();
    platform::SetStoreRoot("");

    Replay replay;
    ReplayError refused;
    const std::string recording = Contents(file);
    ASSERT_TRUE(ReadReplay(recording, replay, refused)) << refused.Line << ": " << refused.Reason;
    EXPECT_EQ(replay.Start.Daily, "2027-01-02");
    EXPECT_TRUE(replay.Start.DailyUnderWay);
    EXPECT_EQ(replay.Start.DailyWords, 0);
    EXPECT_NE(recording.find("\ndaily 2027-01-02 0 0\n"), std::string::npos) << recording;
    ASSERT_TRUE(replay.Start.GameState);
    EXPECT_EQ(std::string(replay.Start.GameState->begin(), replay.Start.GameState->end()), game);

    // Played on a fresh store: the daily records hold the same board, the
    // player's own are never made.
    const std::string fresh = (dir / "fresh").string();
    DriverOptions playing;
    playing.StoreDir = fresh;
    std::ostringstream playLog, playErrors;
    ASSERT_EQ(RunReplay(playing, file, recording, playLog, playErrors), DriverOk) << playErrors.str();
    EXPECT_EQ(BoardLetters(Contents(fs::path(fresh) / dailyFolder / "GameState")), BoardLetters(game));
    EXPECT_EQ(Contents(fs::path(fresh) / dailyFolder / "DailyProgress"), "2027-01-02 0 0\n");
    EXPECT_FALSE(fs::exists(fs::path(fresh) / "Quorvale Software" / "Tessaloom" / "GameState"));
    fs::remove_all(dir);
}

}  // namespace
