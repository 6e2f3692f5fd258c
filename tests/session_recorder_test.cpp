// The session recorder's lines for typed text: characters the program takes
// back to back are one `type` line; characters on either side of a wait are
// two, even at one tick, because the replay runs what is due between two
// lines and never inside one.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/session_recorder.h"
#include "platform/backend.h"
#include "platform/headless/headless_backend.h"
#include "platform/store/store.h"
#include "programs/headless/script_parser.h"

namespace {

// Steps: a character to take, or '|' for a wait of the program; `keys`
// are taken after them.
std::vector<std::string> RecordedLines(const std::string& steps, const std::vector<platform::InputEvent>& keys = {}) {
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
    for (const platform::InputEvent& key : keys) {
        platform::headless::PushInput(key);
        platform::InputEvent taken;
        EXPECT_TRUE(platform::CurrentBackend().TakeInput(taken));
    }
    StopSessionRecording();
    platform::headless::UninstallHeadless();
    platform::SetStoreRoot("");
    std::vector<std::string> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        if (!line.starts_with("#")) lines.push_back(line);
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

// A key is recorded with what was held, and the driver reads it back so.
TEST(SessionRecorder, KeysKeepTheirShiftAltAndCtrl) {
    platform::InputEvent altO;
    altO.Kind = platform::InputKind::KeyDown;
    altO.Key = 'O';
    altO.Alt = true;
    platform::InputEvent enter = altO;
    enter.Key = 13;
    enter.Alt = false;
    enter.Shift = enter.Ctrl = true;
    const std::vector<std::string> lines = RecordedLines("", {altO, enter});
    ASSERT_EQ(lines, (std::vector<std::string>{"key 79 alt", "key 13 shift ctrl"}));
    ScriptCommand command;
    std::string error;
    ASSERT_TRUE(ParseScriptLine(lines[0], command, error)) << error;
    EXPECT_EQ(command.B, KeyHeldAlt);
    ASSERT_TRUE(ParseScriptLine(lines[1], command, error)) << error;
    EXPECT_EQ(command.B, KeyHeldShift | KeyHeldCtrl);
}

}  // namespace
