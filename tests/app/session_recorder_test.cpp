// The session recorder's lines for typed text: characters the program takes
// back to back are one `type` line; characters on either side of a wait are
// two, even at one tick, because the replay runs what is due between two
// lines and never inside one.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/replay/replay_format.h"
#include "app/replay/replay_input.h"
#include "app/session_recorder.h"
#include "platform/backend.h"
#include "platform/headless/headless_backend.h"
#include "platform/store/store.h"

namespace {

// Steps: a character to take, or '|' for a wait of the program; then the
// events of `more`, taken in turn.
std::vector<std::string> RecordedLines(const std::string& steps, const std::vector<platform::InputEvent>& more = {}) {
    char folder[] = "/tmp/tessaloom-recorder-XXXXXX";
    EXPECT_NE(mkdtemp(folder), nullptr);
    const std::string dir = folder, file = dir + "/session.txt";
    platform::headless::InstallHeadless(5000);
    platform::SetStoreRoot(dir + "/store");
    std::string error;
    EXPECT_TRUE(StartSessionRecording(file, error)) << error;
    for (char step : steps) {
        if (step == '|') {
            platform::CurrentBackend().Wait(false, 0);
            continue;
        }
        platform::InputEvent typed;
        typed.Kind = platform::InputKind::TextChar;
        typed.Char = static_cast<char16_t>(step);
        platform::headless::PushInput(typed);
        platform::InputEvent taken;
        EXPECT_TRUE(platform::CurrentBackend().TakeInput(taken));
    }
    for (const platform::InputEvent& event : more) {
        platform::headless::PushInput(event);
        platform::InputEvent taken;
        EXPECT_TRUE(platform::CurrentBackend().TakeInput(taken));
    }
    StopSessionRecording();
    platform::headless::UninstallHeadless();
    platform::SetStoreRoot("");
    std::vector<std::string> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        const bool header = line.starts_with("tessaloom-replay ") || line.starts_with("clock ") ||
                            line.starts_with("game ") || line.starts_with("preferences ");
        if (!header) lines.push_back(line);
    }
    std::filesystem::remove_all(dir);
    return lines;
}

TEST(SessionRecorder, TypedTextIsOneLineBetweenTwoWaits) {
    const struct {
        const char* Steps;
        std::vector<std::string> Lines;
    } cases[] = {
        {"abc", {"type abc"}},
        {"ab|c", {"type ab", "type c"}},
        {"a||b|", {"type a", "type b"}},
    };
    for (const auto& c : cases) EXPECT_EQ(RecordedLines(c.Steps), c.Lines) << c.Steps;
}

// A key is recorded with what was held, and a replay hands it over so.
TEST(SessionRecorder, KeysKeepTheirShiftAltAndCtrl) {
    platform::InputEvent altO;
    altO.Kind = platform::InputKind::KeyDown;
    altO.Key = 'O';
    altO.Alt = true;
    platform::InputEvent enter = altO;
    enter.Key = 13;
    enter.Alt = false;
    enter.Shift = enter.Ctrl = true;
    std::vector<std::string> lines = RecordedLines("", {altO, enter});
    if (!lines.empty() && lines.back().starts_with("wait ")) lines.pop_back();  // the time to the stop
    ASSERT_EQ(lines, (std::vector<std::string>{"key 79 alt", "key 13 shift ctrl"}));
    Replay replay;
    ReplayError error;
    ASSERT_TRUE(ReadReplay("tessaloom-replay 1\nclock 0\ngame none\npreferences none\n" + lines[0] + "\n" +
                               lines[1] + "\n",
                           replay, error))
        << error.Reason;
    std::vector<platform::InputEvent> played;
    for (const ReplayStep& step : replay.Steps) AppendStepInputs(step, played);
    ASSERT_EQ(played.size(), 4u);  // each key down and up
    EXPECT_TRUE(played[0].Alt && !played[0].Ctrl && !played[0].Shift);
    EXPECT_EQ(played[0].Char, u'\0');  // never a letter
    EXPECT_TRUE(played[2].Ctrl && played[2].Shift && !played[2].Alt);
    EXPECT_EQ(played[2].Char, u'\0');
}

std::vector<char> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A recording file named like the store (the store at DIR/cfg.store, the
// file DIR/cfg) once made the recorder clear the live store as its "copy";
// a file inside the store's folder would be written among the records.
TEST(SessionRecorder, NeverRemovesTheStoreAndRefusesAFileInsideIt) {
    char folder[] = "/tmp/tessaloom-recorder-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string dir = folder;
    const std::string records = dir + "/cfg.store/Quorvale Software/Tessaloom";
    std::filesystem::create_directories(records);
    { std::ofstream(records + "/GameState", std::ios::binary) << "the player's game"; }
    platform::headless::InstallHeadless(5000);
    platform::SetStoreRoot(dir + "/cfg.store");

    std::string error;
    EXPECT_TRUE(StartSessionRecording(dir + "/cfg", error)) << error;
    StopSessionRecording();
    const std::vector<char> kept = ReadBytes(records + "/GameState");
    EXPECT_EQ(std::string(kept.begin(), kept.end()), "the player's game");
    EXPECT_FALSE(std::filesystem::exists(dir + "/cfg.store/Quorvale Software/Tessaloom/Quorvale Software"));

    for (const std::string& inside : {records + "/session.txt", records + "/GameState", records,
                                     dir + "/cfg.store/Quorvale Software/../Quorvale Software/Tessaloom/x"}) {
        EXPECT_FALSE(StartSessionRecording(inside, error)) << inside;
        EXPECT_NE(error.find("store"), std::string::npos) << error;
    }
    // Other names of the stored game outside its folder: a symbolic link and a hard link.
    std::filesystem::create_symlink(records + "/GameState", dir + "/link");
    std::filesystem::create_hard_link(records + "/GameState", dir + "/hard");
    std::filesystem::create_directory_symlink(records, dir + "/folder-link");
    for (const std::string& other : {dir + "/link", dir + "/hard", dir + "/folder-link/new.replay"}) {
        EXPECT_FALSE(StartSessionRecording(other, error)) << other;
    }
    EXPECT_EQ(ReadBytes(records + "/GameState"), kept);
    EXPECT_FALSE(std::filesystem::exists(records + "/session.txt"));

    platform::headless::UninstallHeadless();
    platform::SetStoreRoot("");
    std::filesystem::remove_all(dir);
}

}  // namespace
