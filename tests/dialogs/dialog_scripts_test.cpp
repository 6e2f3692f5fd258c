// The four dialogs inside the whole program, driven by scripts through the
// menu and the driver's dialog commands, checked against the stored records.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "programs/headless/script_runner.h"
#include "platform/dialog/dialog_message_box.h"
#include "platform/headless/headless_backend.h"
#include "platform/shell/shell.h"
#include "platform/window/window_activation.h"
#include "platform/window/window_paint.h"
#include "state/records.h"

namespace {

namespace fs = std::filesystem;

class DialogScripts : public testing::Test {
protected:
    void SetUp() override {
        store_ = fs::temp_directory_path() / ("tessaloom-dialog-scripts-" + std::to_string(::getpid()));
        fs::remove_all(store_);
        fs::create_directories(store_);
    }
    void TearDown() override { fs::remove_all(store_); }

    int Run(const std::string& script, std::function<void(int, const std::string&)> beforeLine = {},
            const std::string& dataDir = {}) {
        DriverOptions options;
        options.DataDir = dataDir;
        options.BeforeLine = std::move(beforeLine);
        options.ScriptPath = "dialogs.script";
        options.StoreDir = store_.string();
        std::istringstream in(script);
        std::ostringstream log;
        errors_.str("");
        return RunScript(options, in, log, errors_);
    }
    template <typename Record>
    bool Stored(const char* name, Record& out) {
        std::ifstream file(store_ / "Quorvale Software" / "Tessaloom" / name, std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        if (bytes.size() != sizeof(Record)) return false;
        std::memcpy(&out, bytes.data(), sizeof(Record));
        return true;
    }

    fs::path store_;
    std::ostringstream errors_;
};

TEST_F(DialogScripts, GameSettingsFromTheMenuAreStoredAfterDone) {
    ASSERT_EQ(Run("menu 202\n"
                  "expect dialog 110\n"
                  "select 112 2\n"
                  "select 114 0\n"
                  "select 116 1\n"
                  "done\n"
                  "expect none\n"),
              DriverOk)
        << errors_.str();
    Preferences prefs;
    GameState game;
    ASSERT_TRUE(Stored("Preferences", prefs));
    ASSERT_TRUE(Stored("GameState", game));
    EXPECT_EQ(prefs.SoundOn, 0);
    EXPECT_EQ(prefs.ColourScheme, 1);
    EXPECT_EQ(game.Level, LevelHard);
    EXPECT_EQ(game.Phase, PhaseIdle);
}

// The menu command saves when the dialog has closed: the change is stored at
// once, not only by the next deactivation or the program's end (which would
// save it too). The dialog's opening took the activation and saved the values
// from before, so the stored change is the closing's save.
TEST_F(DialogScripts, GameSettingsAreStoredWhenTheDialogCloses) {
    Preferences opened{};
    Preferences closed{};
    GameState closedGame{};
    bool storedAtOpening = false;
    bool storedAtClosing = false;
    ASSERT_EQ(Run("menu 202\n"
                  "expect dialog 110\n"
                  "select 112 2\n"
                  "select 114 0\n"
                  "select 116 1\n"
                  "done\n"
                  "expect none\n",
                  [&](int line, const std::string&) {
                      if (line == 3) storedAtOpening = Stored("Preferences", opened);
                      if (line == 7) storedAtClosing = Stored("Preferences", closed) && Stored("GameState", closedGame);
                  }),
              DriverOk)
        << errors_.str();
    ASSERT_TRUE(storedAtOpening);
    EXPECT_EQ(opened.SoundOn, 1);
    EXPECT_EQ(opened.ColourScheme, 0);
    ASSERT_TRUE(storedAtClosing);
    EXPECT_EQ(closed.SoundOn, 0);
    EXPECT_EQ(closed.ColourScheme, 1);
    EXPECT_EQ(closedGame.Level, LevelHard);
}

TEST_F(DialogScripts, HighScoresAndAboutOpenFromTheMenuAndCloseOnDone) {
    EXPECT_EQ(Run("menu 204\n"
                  "expect dialog 160\n"
                  "select 161 0\n"
                  "select 161 2\n"
                  "done\n"
                  "expect none\n"
                  "menu 200\n"
                  "expect dialog 120\n"
                  "done\n"
                  "expect none\n"),
              DriverOk)
        << errors_.str();
    // A list that is not a drop-down or tab control cannot be chosen in.
    EXPECT_EQ(Run("menu 204\n"
                  "select 163 0\n"),
              DriverLineFailed);
}

}  // namespace

// The navigation bar shows the Done button while a dialog is up and loses it
// when the dialog has gone, without waiting for anything else to redraw.
TEST_F(DialogScripts, TheDoneButtonLeavesTheNavigationBarWithItsDialog) {
    // Inside the Done button's box, clear of its text.
    constexpr int X = 234, Y = 5;
    std::vector<platform::Colour> seen;
    ASSERT_EQ(Run("expect none\n"
                  "menu 204\n"
                  "expect dialog 160\n"
                  "done\n"
                  "expect none\n",
                  [&](int, const std::string& line) {
                      if (line.starts_with("expect")) {
                          platform::PresentIfDirty();
                          seen.push_back(platform::headless::FramebufferPixel(X, Y));
                      }
                  }),
              DriverOk)
        << errors_.str();
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_NE(seen[1], seen[0]) << "the Done button shows over the dialog";
    EXPECT_EQ(seen[2], seen[0]) << "the Done button has gone with the dialog";
}

// The help request in a dialog without the help page opens a box owned by
// the main window beside the dialog; whatever is tapped (the dialog, its
// bar, the navigation bar) the box stays the front window and the active
// one until its loop ends, by Escape, Enter or its button.
TEST_F(DialogScripts, AMessageBoxOverADialogStaysInFrontWhateverIsTapped) {
    int boxLines = 0;
    auto boxInFront = [&](int number, const std::string&) {
        platform::Window* box = platform::OpenMessageBox();
        if (box == nullptr) return;
        ++boxLines;
        platform::Window* front = nullptr;
        for (platform::Window* window : platform::TopLevelWindows()) {
            if (!platform::IsShellWindow(window)) front = window;
        }
        EXPECT_EQ(front, box) << "line " << number;
        EXPECT_EQ(platform::ActiveWindow(), box) << "line " << number;
    };
    for (const char* close : {"key 27\n", "key 13\n", "answer ok\n"}) {
        for (const char* dialog : {"202", "204"}) {
            SCOPED_TRACE(std::string(dialog) + " " + close);
            const std::string script = std::string("menu ") + dialog +
                                       "\n"
                                       "key 112\n"
                                       "press 17 84\n"
                                       "press 120 60\n"
                                       "press 120 300\n"
                                       "press 220 10\n"
                                       "expect box please visit our website\n" +
                                       close +
                                       "expect dialog " + (dialog[2] == '2' ? "110" : "160") +
                                       "\n"
                                       "key 27\n"
                                       "expect none\n";
            EXPECT_EQ(Run(script, boxInFront, (store_ / "no-help").string()), DriverOk) << errors_.str();
        }
    }
    EXPECT_GT(boxLines, 0);
}
