// The daily game through the headless driver: the board comes from the date
// alone, a game played to its end shares its result, and the player's own
// records are never touched.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <cerrno>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "platform/store/store.h"
#include "programs/headless/script_runner.h"

namespace {

namespace fs = std::filesystem;

// Points a letter is worth, as the game's rules give them (A first).
constexpr int LetterPoints[26] = {1, 3, 2, 1, 1, 4, 2, 3, 1, 5, 4, 1, 2, 1, 1, 2, 3, 1, 1, 1, 2, 4, 4, 5, 3, 5};

int Points(const std::string& word) {
    int sum = 0;
    for (char c : word) sum += LetterPoints[c - 'A'];
    return static_cast<int>(word.size()) * sum;
}

// A tap on a board cell's centre, in client pixels.
std::string Cell(int row, int column) {
    return "tap " + std::to_string(column * 24 + 12) + ' ' + std::to_string(row * 24 + 12) + '\n';
}

// The cells of a word picked in order, the last tapped again to submit it,
// and time for its tiles to clear and fall.
std::string Word(std::initializer_list<std::pair<int, int>> cells) {
    std::string lines;
    for (const auto& [row, column] : cells) lines += Cell(row, column);
    lines += Cell(cells.end()[-1].first, cells.end()[-1].second);
    return lines + "wait 3000\n";
}

// The first tap deals the game, the second begins its round.
const std::string StartGame = "tap 120 126\ntap 120 126\n";

// Three words on the first board of 2027-01-02 at Medium, each clear of the
// tiles the earlier ones make fall: SLOT on row 5 (columns 2..5), DOG on
// row 6 (0..2), SET on row 7 (3..5).
const std::string Slot = Word({{5, 2}, {5, 3}, {5, 4}, {5, 5}});
const std::string DogAndSet = Word({{6, 0}, {6, 1}, {6, 2}}) + Word({{7, 3}, {7, 4}, {7, 5}});

// Waits well past the two minutes of the round's clock, which ends the game.
const std::string TimeRunsOut = [] {
    std::string lines;
    for (int i = 0; i < 40; ++i) lines += "wait 10000\n";
    return lines;
}();

struct Result {
    int Status;
    std::string Log;
    std::string Errors;
};

class DailyDriver : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = testing::TempDir() + "/daily_driver_XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Plays `script` on store `store` of this test; `daily` is the argument
    // of --daily (none: the player's own game).
    Result Play(const std::string& script, const std::string& store, const char* daily, uint32_t clock = 0) {
        std::vector<std::string> arguments = {"tessaloom-headless", "--store=" + dir_ + '/' + store,
                                              "--clock=" + std::to_string(clock)};
        if (daily != nullptr) arguments.push_back(std::string("--daily=") + daily);
        arguments.push_back("test.script");
        std::vector<const char*> argv;
        for (const std::string& argument : arguments) argv.push_back(argument.c_str());
        DriverOptions options;
        std::string error;
        EXPECT_TRUE(ParseDriverArguments(static_cast<int>(argv.size()), argv.data(), options, error)) << error;
        options.DataDir = dir_ + "/no-help";
        std::istringstream in(script);
        std::ostringstream log, errors;
        const int status = RunScript(options, in, log, errors);
        return {status, log.str(), errors.str()};
    }

    // The screen once a game is dealt and begun, as a PNG file's bytes.
    std::string DealtBoard(const std::string& store, const char* daily, uint32_t clock) {
        const std::string shot = dir_ + "/" + store + ".png";
        EXPECT_EQ(Play(StartGame + "shot " + shot + "\n", store, daily, clock).Status, DriverOk);
        return Contents(shot);
    }

    static std::string Contents(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // Every file under `folder` with its bytes.
    static std::map<std::string, std::string> Snapshot(const fs::path& folder) {
        std::map<std::string, std::string> files;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
            files[entry.path().lexically_relative(folder).string()] = entry.is_regular_file() ? Contents(entry.path()) : "";
        }
        return files;
    }

    fs::path Key(const std::string& store, const char* name) const {
        return fs::path(dir_) / store / "Quorvale Software" / name;
    }

    std::string dir_;
};

TEST_F(DailyDriver, TheBoardComesFromTheDateWhateverTheClock) {
    const std::string first = DealtBoard("a", "2027-01-02", 5);
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(DealtBoard("b", "2027-01-02", 987654), first);
    EXPECT_NE(DealtBoard("c", "2027-01-03", 5), first);
    // Without --daily the clock seeds the board: the two clocks deal two boards.
    EXPECT_NE(DealtBoard("d", nullptr, 5), DealtBoard("e", nullptr, 987654));
}

TEST_F(DailyDriver, AGamePlayedToItsEndSharesItsResultAndLeavesThePlayersRecordsAlone) {
    // The player's own records: a game in play, saved when the script ends,
    // and a high-score table with an entry in it.
    ASSERT_EQ(Play(StartGame + "tap 12 12\n", "store", nullptr, 777).Status, DriverOk);
    const fs::path prefsPath = Key("store", "Tessaloom") / "Preferences";
    std::string prefs = Contents(prefsPath);
    ASSERT_EQ(prefs.size(), 488u);
    prefs.replace(4 + 160, 4, std::string("Z\0e\0", 4));  // a Medium entry: "Ze", round 3, 500 points
    prefs[4 + 160 + 24] = 3;
    prefs[4 + 160 + 28] = static_cast<char>(500 & 0xFF);
    prefs[4 + 160 + 29] = static_cast<char>(500 >> 8);
    std::ofstream(prefsPath, std::ios::binary | std::ios::trunc) << prefs;
    const std::map<std::string, std::string> before = Snapshot(Key("store", "Tessaloom"));
    ASSERT_EQ(before.count("GameState"), 1u);

    // The daily game's end asks for a name for its own table.
    const Result run = Play(StartGame + Slot + DogAndSet + TimeRunsOut +
                                "expect dialog 150\ntype Dee\ndone\nexpect dialog 160\ndone\n",
                            "store", "2027-01-02", 31337);
    EXPECT_EQ(run.Status, DriverOk) << run.Errors;
    const int points = Points("SLOT") + Points("DOG") + Points("SET");
    const std::string line = "Tessaloom daily 2027-01-02 Medium: round 1, " + std::to_string(points) +
                             " points, 3 words, longest 4 letters";
    EXPECT_NE(run.Log.find("share " + line + "\n"), std::string::npos) << run.Log;

    EXPECT_EQ(Snapshot(Key("store", "Tessaloom")), before);
    EXPECT_EQ(Contents(Key("store", "Tessaloom Daily") / "DailyResults"),
              "2027-01-02 Medium 1 " + std::to_string(points) + " 3 4\n");
    const std::string dailyPrefs = Contents(Key("store", "Tessaloom Daily") / "Preferences");
    ASSERT_EQ(dailyPrefs.size(), 488u);
    EXPECT_EQ(dailyPrefs.substr(4 + 160, 8), std::string("D\0e\0e\0\0\0", 8));
}

TEST_F(DailyDriver, ItGoesOnTheSameDayAndDealsAfreshOnAnotherDate) {
    // Closed after one word, started again the same day: the same game goes
    // on, and the result counts the words of both runs.
    ASSERT_EQ(Play(StartGame + Slot, "store", "2027-01-02").Status, DriverOk);
    const Result resumed = Play("tap 120 126\n" + DogAndSet + TimeRunsOut, "store", "2027-01-02", 4242);
    const int points = Points("SLOT") + Points("DOG") + Points("SET");
    EXPECT_NE(resumed.Log.find("share Tessaloom daily 2027-01-02 Medium: round 1, " + std::to_string(points) +
                               " points, 3 words, longest 4 letters\n"),
              std::string::npos)
        << resumed.Log;

    // Another date: that date's first board, as on a fresh store; and back
    // again, the first date's first board.
    EXPECT_EQ(DealtBoard("store", "2027-01-03", 9), DealtBoard("fresh3", "2027-01-03", 0));
    EXPECT_EQ(DealtBoard("store", "2027-01-02", 9), DealtBoard("fresh2", "2027-01-02", 0));
}

TEST_F(DailyDriver, KeptResultsThatCannotBeReadAreNotSavedOver) {
    const fs::path results = Key("store", "Tessaloom Daily") / "DailyResults";
    fs::create_directories(results.parent_path());
    const std::string history = "2027-01-01 Medium 4 600 20 8\n";
    std::ofstream(results, std::ios::binary) << history;
    platform::SetStoreReadFailure("DailyResults", EACCES);
    const Result run = Play(StartGame + Slot + TimeRunsOut, "store", "2027-01-02");
    platform::SetStoreReadFailure("DailyResults", 0);
    EXPECT_NE(run.Log.find("share Tessaloom daily 2027-01-02 Medium: round 1, " + std::to_string(Points("SLOT")) +
                           " points, 1 words, longest 4 letters\n"),
              std::string::npos)
        << run.Log;
    EXPECT_EQ(Contents(results), history);

    // Readable again: the day's result joins the history.
    const Result again = Play(StartGame + TimeRunsOut, "store", "2027-01-02");
    EXPECT_NE(again.Log.find("share "), std::string::npos) << again.Log;
    EXPECT_EQ(Contents(results), history + "2027-01-02 Medium 1 0 0 0\n");
}

TEST_F(DailyDriver, ADateOutsideTheCalendarIsAWrongArgument) {
    for (const char* text : {"2027-02-30", "2027-1-2", "today", ""}) {
        const std::string argument = std::string("--daily=") + text;
        const char* argv[] = {"tessaloom-headless", argument.c_str(), "test.script"};
        DriverOptions options;
        std::string error;
        EXPECT_FALSE(ParseDriverArguments(3, argv, options, error)) << text;
        EXPECT_NE(error.find("--daily"), std::string::npos) << error;
    }
    const char* argv[] = {"tessaloom-headless", "--daily", "test.script"};
    DriverOptions options;
    std::string error;
    ASSERT_TRUE(ParseDriverArguments(3, argv, options, error)) << error;
    EXPECT_TRUE(options.Daily);
    EXPECT_EQ(options.ScriptPath, "test.script");
}

}  // namespace
