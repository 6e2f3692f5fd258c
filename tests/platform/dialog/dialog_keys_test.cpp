// The dialogs and message boxes worked with keys alone, through the headless
// driver: Enter, Escape, Tab and Shift+Tab, the arrows, Home, End and Space,
// with the same stored results as the stylus, and a focus frame that shows
// once keys are used.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "dialogs/high_score_table_dialog.h"
#include "platform/lists/control_listview.h"
#include "platform/controls/control_notices.h"
#include "platform/dialog/dialog_driver.h"
#include "platform/dialog/dialog_message_box.h"
#include "platform/window/window_activation.h"
#include "platform/window/window_paint.h"
#include "programs/headless/script_runner.h"
#include "state/records.h"
#include "state/run_state.h"

namespace {

namespace fs = std::filesystem;

class DialogKeys : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = testing::TempDir() + "/dialog_keys_XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Plays `script` on store `name` of this test.
    int Run(const std::string& name, const std::string& script, std::function<void(int, const std::string&)> before = {}) {
        DriverOptions options;
        options.ScriptPath = name + ".script";
        options.StoreDir = dir_ + "/" + name;
        options.DataDir = dir_ + "/no-help";
        options.BeforeLine = std::move(before);
        std::istringstream in(script);
        std::ostringstream log;
        errors_.str("");
        return RunScript(options, in, log, errors_);
    }
    template <typename Record>
    bool Stored(const std::string& name, const char* value, Record& out) {
        std::ifstream file(dir_ + "/" + name + "/Quorvale Software/Tessaloom/" + value, std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        if (bytes.size() != sizeof(Record)) return false;
        std::memcpy(&out, bytes.data(), sizeof(Record));
        return true;
    }

    std::string dir_;
    std::ostringstream errors_;
};

TEST_F(DialogKeys, GameSettingsByKeysStoreWhatTheStylusStores) {
    ASSERT_EQ(Run("stylus", "menu 202\nselect 112 2\nselect 114 0\nselect 116 1\ndone\nexpect none\n"), DriverOk)
        << errors_.str();
    // The level list has the focus: Down to Hard; Tab, Up to Off; Tab, and
    // the colours through their open list: Space opens it, Escape closes it
    // unchanged, Space, Down and Enter choose Dark; Enter is Done.
    ASSERT_EQ(Run("keys",
                  "menu 202\nexpect dialog 110\n"
                  "key 40\nkey 9\nkey 38\nkey 9\n"
                  "key 32\nkey 40\nkey 27\nexpect dialog 110\n"
                  "key 32\nkey 36\nkey 40\nkey 13\nexpect dialog 110\n"
                  "key 13\nexpect none\n"),
              DriverOk)
        << errors_.str();
    Preferences byStylus{}, byKeys{};
    GameState stylusGame{}, keysGame{};
    ASSERT_TRUE(Stored("stylus", "Preferences", byStylus));
    ASSERT_TRUE(Stored("keys", "Preferences", byKeys));
    ASSERT_TRUE(Stored("stylus", "GameState", stylusGame));
    ASSERT_TRUE(Stored("keys", "GameState", keysGame));
    EXPECT_EQ(byKeys.SoundOn, 0);
    EXPECT_EQ(byKeys.ColourScheme, 1);
    EXPECT_EQ(keysGame.Level, LevelHard);
    EXPECT_EQ(std::memcmp(&byKeys, &byStylus, sizeof byKeys), 0);
    EXPECT_EQ(std::memcmp(&keysGame, &stylusGame, sizeof keysGame), 0);
}

TEST_F(DialogKeys, ShiftTabGoesBackAndEscapeIsDone) {
    // Shift+Tab from the level list wraps to the colours; Escape is Done.
    ASSERT_EQ(Run("back", "menu 202\nkey 9 shift\nkey 40\nkey 27\nexpect none\n"), DriverOk) << errors_.str();
    Preferences prefs{};
    GameState game{};
    ASSERT_TRUE(Stored("back", "Preferences", prefs));
    ASSERT_TRUE(Stored("back", "GameState", game));
    EXPECT_EQ(prefs.ColourScheme, 1);
    EXPECT_EQ(game.Level, LevelMedium);
}

TEST_F(DialogKeys, MessageBoxesAnswerByKeys) {
    struct Case {
        const char* Keys;
        int Phase;  // after "New Game": unchanged (idle) for No, ready for Yes
    } cases[] = {
        {"key 13\n", PhaseIdle},              // Enter: the default, No
        {"key 27\n", PhaseIdle},              // Escape: No
        {"key 9\nkey 13\n", PhaseReady},      // Tab to Yes, Enter
        {"key 9 shift\nkey 13\n", PhaseReady},
        {"key 37\nkey 32\n", PhaseReady},     // Left to Yes, Space
        {"key 39\nkey 13\n", PhaseReady},    // Right wraps round from No to Yes
        {"key 9\nkey 9\nkey 32\n", PhaseIdle},
    };
    int n = 0;
    for (const Case& c : cases) {
        const std::string name = "box" + std::to_string(n++);
        ASSERT_EQ(Run(name, std::string("menu 201\nexpect box start a new game\n") + c.Keys + "expect none\n"), DriverOk)
            << c.Keys << errors_.str();
        GameState game{};
        ASSERT_TRUE(Stored(name, "GameState", game));
        EXPECT_EQ(game.Phase, c.Phase) << c.Keys;
    }
    // The help-missing box has OK alone: Escape and Enter close it; so do
    // they the About dialog.
    EXPECT_EQ(Run("ok", "menu 207\nkey 27\nexpect none\nmenu 207\nkey 13\nexpect none\n"
                        "menu 200\nexpect dialog 120\nkey 13\nexpect none\nmenu 200\nkey 27\nexpect none\n"),
              DriverOk)
        << errors_.str();
}

TEST_F(DialogKeys, TheHighScoreTableByKeys) {
    auto entry = [](const char16_t* name, uint32_t score) {
        HighScoreEntry e{};
        std::char_traits<char16_t>::copy(e.Name, name, std::char_traits<char16_t>::length(name));
        e.Score = score;
        e.Round = 1;
        e.Year = 2004;
        e.Month = 7;
        e.Day = 28;
        return e;
    };
    std::vector<int> shown, rows;
    auto selectedRow = []() {
        platform::Window* list = platform::TopDialogControl(HighScoreListId);
        for (int row = 0; row < platform::ListViewItemCount(list); ++row) {
            if (platform::ListViewItemState(list, row, platform::ListItemSelected)) return row;
        }
        return -1;
    };
    // Right shows Hard; Down selects its first entry, Down again passes the
    // separating row, End and Home go to the last and first entry; Tab
    // twice reaches Reset, Space asks, Left and Enter say Yes; Escape is Done.
    const std::string script =
        "menu 204\n"          // 1
        "key 39\n"            // 2
        "key 40\n"            // 3
        "key 40\n"            // 4
        "key 35\n"            // 5
        "key 36\n"            // 6
        "key 37\n"            // 7
        "key 9\nkey 9\n"      // 8, 9
        "key 32\n"            // 10
        "expect box reset the high scores\n"  // 11
        "key 37\nkey 13\n"    // 12, 13
        "expect dialog 160\n" // 14
        "key 27\n"            // 15
        "expect none\n";      // 16
    ASSERT_EQ(Run("table", script,
                  [&](int line, const std::string&) {
                      if (line == 1) {
                          Prefs.HighScoreTable[LevelHard][0] = entry(u"Ann", 500);
                          Prefs.HighScoreTable[LevelHard][1] = entry(u"Bob", 400);
                          Prefs.HighScoreTable[LevelMedium][0] = entry(u"Cy", 300);
                      }
                      if (line >= 3 && line <= 8) {
                          shown.push_back(ThisRun.ShownTableLevel);
                          rows.push_back(selectedRow());
                      }
                  }),
              DriverOk)
        << errors_.str();
    EXPECT_EQ(shown, (std::vector<int>{LevelHard, LevelHard, LevelHard, LevelHard, LevelHard, LevelMedium}));
    EXPECT_EQ(rows, (std::vector<int>{-1, 0, 2, 8, 0, -1}));
    Preferences prefs{};
    ASSERT_TRUE(Stored("table", "Preferences", prefs));
    EXPECT_EQ(prefs.HighScoreTable[LevelMedium][0].Name[0], 0) << "Reset cleared the table shown";
    EXPECT_EQ(prefs.HighScoreTable[LevelMedium][0].Score, 0u);
    EXPECT_EQ(std::u16string(prefs.HighScoreTable[LevelHard][0].Name), u"Ann") << "and no other";
    EXPECT_EQ(prefs.HighScoreTable[LevelHard][1].Score, 400u);
}

TEST_F(DialogKeys, TheFocusShowsOnceKeysMoveIt) {
    // Dots of the focus frame two pixels inside the Reset button.
    auto frameDots = []() {
        platform::Window* reset = platform::TopDialogControl(ResetButtonId);
        if (reset == nullptr) return -1;
        const platform::Colour ink = platform::SystemColour(platform::SystemColourRole::WindowText);
        const int width = reset->Bounds.Right - reset->Bounds.Left;
        int dots = 0;
        for (int x = 2; x < width - 2; ++x) dots += platform::WindowPixel(reset, x, 2) == ink;
        return dots;
    };
    std::vector<int> dots;
    std::vector<bool> focused;
    ASSERT_EQ(Run("focus", "menu 204\nexpect dialog 160\nkey 9\nkey 9\nkey 9\nexpect dialog 160\ndone\n",
                  [&](int line, const std::string&) {
                      if (line >= 2 && line <= 6) {
                          dots.push_back(frameDots());
                          focused.push_back(platform::FocusedWindow() == platform::TopDialogControl(ResetButtonId));
                      }
                  }),
              DriverOk)
        << errors_.str();
    // Tab order: the tabs, Reset, the list, round again.
    EXPECT_EQ(focused, (std::vector<bool>{false, false, false, true, false}));
    EXPECT_EQ(dots[0], 0);
    EXPECT_EQ(dots[1], 0);
    EXPECT_GT(dots[3], 10);
    EXPECT_EQ(dots[4], 0);
}

TEST_F(DialogKeys, TheNameOfAHighScoreIsTypedAndEnterOrEscapeIsDone) {
    for (const char* finish : {"\\n", "\\e"}) {
        const std::string name = std::string("name") + (finish[1] == 'n' ? "enter" : "escape");
        // The round runs out with a score worth a place in the table (set
        // before the wait); the name is typed, then Enter or Escape.
        const std::string script = "menu 201\nanswer yes\ntap 100 100\nwait 200000\nexpect dialog 150\n"
                                   "keys Kim" + std::string(finish) + "\nexpect dialog 160\nkeys \\e\nexpect none\n";
        ASSERT_EQ(Run(name, script,
                      [&](int line, const std::string&) {
                          if (line == 4) Game.Score = 77;  // a game worth a place in the table
                      }),
                  DriverOk)
            << errors_.str();
        Preferences prefs{};
        ASSERT_TRUE(Stored(name, "Preferences", prefs));
        EXPECT_EQ(std::u16string(prefs.HighScoreTable[LevelMedium][0].Name), u"Kim") << finish;
        EXPECT_EQ(prefs.HighScoreTable[LevelMedium][0].Score, 77u) << finish;
    }
}

// Keys with Alt or Ctrl are no dialog's keys: Alt+Enter and Ctrl+Escape
// leave the dialog or box open, Alt+O and Ctrl+Backspace type and erase
// nothing in the name.
TEST_F(DialogKeys, KeysWithAltOrCtrlAreNotTheDialogsKeys) {
    const std::string modified = "key 13 alt\nkey 27 ctrl\nkey 13 ctrl shift\n";
    const std::string script = "menu 202\n" + modified + "expect dialog 110\nkey 27\nexpect none\n"
                               "menu 201\n" + modified + "expect box start a new game\nkey 27\nexpect none\n"
                               "menu 201\nanswer yes\ntap 100 100\nwait 200000\nexpect dialog 150\n"
                               "keys Kim\nkey 79 alt\nkey 8 ctrl\nkey 65 ctrl\n" + modified +
                               "expect dialog 150\nkeys \\n\nexpect dialog 160\nkeys \\e\nexpect none\n";
    ASSERT_EQ(Run("modified", script,
                  [&](int line, const std::string&) {
                      if (line == 18) Game.Score = 77;  // a game worth a place in the table
                  }),
              DriverOk)
        << errors_.str();
    Preferences prefs{};
    ASSERT_TRUE(Stored("modified", "Preferences", prefs));
    EXPECT_EQ(std::u16string(prefs.HighScoreTable[LevelMedium][0].Name), u"Kim");
}

}  // namespace
