// The headless driver on the real program: exit statuses and diagnostics of
// scripts, and what the records hold after the Part's scenarios (new game,
// a word played, pause and resume, deactivation, help at the first start).
#include <gtest/gtest.h>

#include <stdlib.h>

#include <cstring>

#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "programs/headless/script_runner.h"
#include "board/clear_animation.h"
#include "board/selection.h"
#include "dictionary/word_filter.h"
#include "platform/headless/headless_backend.h"
#include "platform/system/resources.h"
#include "rules/game_view.h"
#include "state/records.h"

namespace {

// What a run leaves behind: RunScript's return value and copies of the text it wrote to its two
// streams, which are locals of Play and end with it.
struct Result {
    int Status;
    std::string Log;
    std::string Errors;
};

// Gives a test a temporary folder of its own. The store lies inside it and outlasts a single Play,
// so a second Play in the same test behaves like a restart of the program on the records the first
// one saved. What a run stored is then read back from disk with Stored.
class HeadlessDriver : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = testing::TempDir() + "/headless_driver_XXXXXX";
        // mkdtemp writes the unique name over the trailing X's in place, so it needs the string's
        // own writable buffer, and dir_ can be taken from the pattern only after the call.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // Plays `script` on this test's store; `data` is the help folder
    // (default: one without the page).
    Result Play(const std::string& script, std::string data = "", uint32_t clock = 0,
                std::function<void(int, const std::string&)> beforeLine = nullptr) {
        DriverOptions options;
        options.ScriptPath = "test.script";
        options.StoreDir = dir_ + "/store";
        options.DataDir = data.empty() ? dir_ + "/no-help" : data;
        options.StartClock = clock;
        options.BeforeLine = std::move(beforeLine);
        std::istringstream in(script);
        std::ostringstream log, errors;
        const int status = RunScript(options, in, log, errors);
        return {status, log.str(), errors.str()};
    }

    std::string ValuePath(const char* name) const { return dir_ + "/store/Quorvale Software/Tessaloom/" + name; }

    // The stored record, or false when the value is missing or of another size.
    template <typename Record>
    bool Stored(const char* name, Record& out) const {
        // A missing file needs no check of its own: the stream fails to open, the iterators yield
        // nothing, and the size comparison below turns zero bytes into false.
        std::ifstream in(ValuePath(name), std::ios::binary);
        // The extra parentheses around the first iterator keep this from being parsed as the
        // declaration of a function.
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (bytes.size() != sizeof(Record)) return false;
        // The file is the record's raw memory image, so Record has to be trivially copyable. On
        // the false return above, the caller's record is left as it was.
        std::memcpy(&out, bytes.data(), sizeof(Record));
        return true;
    }

    std::string dir_;
};

// A script with the status and diagnostic it must give. The diagnostic is searched for as a
// substring, so a row may hold just the start of a long message, as the one ending in "To read"
// does.
struct StatusCase {
    const char* Script;
    int Status;
    const char* Diagnostic;  // expected in stderr
};

TEST_F(HeadlessDriver, ExitStatusAndDiagnosticOfEachKindOfLine) {
    const StatusCase cases[] = {
        {"", DriverOk, ""},
        {"# only a comment\n\nexpect none\n", DriverOk, ""},
        {"dance\n", DriverLineFailed, "test.script:1: unknown command \"dance\""},
        {"expect none\ntap 1\n", DriverLineFailed, "test.script:2: tap: missing argument"},
        {"answer yes\n", DriverLineFailed, "test.script:1: answer: no message box is open"},
        {"menu 207\nanswer yes\n", DriverLineFailed, "test.script:2: answer: the open message box has no such button"},
        {"menu 201\nmenu 201\n", DriverLineFailed, "test.script:2: menu: the menu bar is out of reach"},
        {"done\n", DriverLineFailed, "test.script:1: done: no Done button is shown"},
        {"select 112 0\n", DriverLineFailed, "test.script:1: select: no dialog is open"},
        {"expect box anything\n", DriverExpectFailed, "test.script:1: expect box: no message box is open"},
        {"menu 207\nexpect box Welcome\n", DriverExpectFailed, "test.script:2: expect box: the open box shows \"To read"},
        {"expect dialog 110\n", DriverExpectFailed, "test.script:1: expect dialog: no dialog is open"},
        {"menu 202\nexpect dialog 160\n", DriverExpectFailed, "test.script:2: expect dialog: the top dialog is 110"},
        {"menu 202\nexpect none\n", DriverExpectFailed, "test.script:2: expect none: dialog 110 is open"},
        {"menu 201\nexpect none\n", DriverExpectFailed, "test.script:2: expect none: a message box is open"},
    };
    // The rows run in order on one store, so a row starts from whatever records the rows before it
    // left. A new row must not count on a fresh store.
    for (const StatusCase& c : cases) {
        const Result result = Play(c.Script);
        EXPECT_EQ(result.Status, c.Status) << c.Script << result.Errors;
        EXPECT_NE(result.Errors.find(c.Diagnostic), std::string::npos) << c.Script << "\n" << result.Errors;
    }
}

TEST_F(HeadlessDriver, NewGameAnsweredNoChangesNothingAndYesDeals) {
    ASSERT_EQ(Play("menu 201\nanswer no\n").Status, DriverOk);
    GameState game{};
    ASSERT_TRUE(Stored("GameState", game));
    EXPECT_EQ(game.Phase, PhaseIdle);
    EXPECT_EQ(game.Board[0][0].Letter, 0);

    // This run starts from the idle game the first one stored, so the dealt board below can only
    // come from the yes.
    ASSERT_EQ(Play("menu 201\nanswer yes\n").Status, DriverOk);
    ASSERT_TRUE(Stored("GameState", game));
    EXPECT_EQ(game.Phase, PhaseReady);
    EXPECT_EQ(game.Round, 1);
    EXPECT_EQ(game.Score, 0u);
    for (int r = 0; r < BoardRows; ++r) {
        for (int c = 0; c < BoardColumns; ++c) {
            // Letters are stored as capitals. FindWord depends on this when it sets one bit to get
            // the small letter.
            EXPECT_TRUE(game.Board[r][c].Letter >= u'A' && game.Board[r][c].Letter <= u'Z') << r << "," << c;
        }
    }
}

TEST_F(HeadlessDriver, DeactivationSavesBothRecords) {
    // A fresh store: nothing is saved before the deactivation, so the values
    // seen at the next line were written by it.
    bool checked = false;
    const Result result = Play("deactivate\nactivate\n", "", 0, [&](int line, const std::string&) {
        if (line != 2) return;
        GameState game{};
        Preferences prefs{};
        EXPECT_TRUE(Stored("GameState", game));
        EXPECT_TRUE(Stored("Preferences", prefs));
        EXPECT_EQ(prefs.ShowHelpAtStart, 0) << "the first-start help is cleared before the save";
        checked = true;
    });
    ASSERT_EQ(result.Status, DriverOk) << result.Errors;
    // The expectations inside the hook run only if the script reaches that line. Without this
    // flag, a run that skipped it would pass with nothing checked.
    EXPECT_TRUE(checked);

    // A round in play is paused before it is saved.
    checked = false;
    // The same store again, now holding the records of the run above, so finding a GameState file
    // is no proof here. The phase and the pause in it are.
    const Result playing = Play("menu 201\nanswer yes\ntap 100 100\ndeactivate\nactivate\n", "", 0,
                                [&](int line, const std::string&) {
                                    if (line == 4) {
                                        EXPECT_EQ(Game.Paused, 0) << "the round runs before";
                                    }
                                    if (line != 5) return;
                                    GameState game{};
                                    // A failing ASSERT leaves just the lambda and not the test.
                                    // checked then stays false, and the check after the run fails
                                    // as well.
                                    ASSERT_TRUE(Stored("GameState", game));
                                    EXPECT_EQ(game.Phase, PhasePlaying);
                                    EXPECT_EQ(game.Paused, 1);
                                    checked = true;
                                });
    ASSERT_EQ(playing.Status, DriverOk) << playing.Errors;
    EXPECT_TRUE(checked);
}

TEST_F(HeadlessDriver, ClosingInTheMiddleOfARoundStoresItPaused) {
    // The close goes through the main window's deactivation, so the stored
    // round is paused with its clock frozen and resumes at the next run's
    // first tap, whatever that run's tick counter reads.
    const Result result = Play("menu 201\nanswer yes\ntap 100 100\nwait 5000\nquit\n");
    ASSERT_EQ(result.Status, DriverOk) << result.Errors;
    GameState game{};
    ASSERT_TRUE(Stored("GameState", game));
    EXPECT_EQ(game.Phase, PhasePlaying);
    EXPECT_EQ(game.Paused, 1);
    // A round holds at most 120000 milliseconds and the script waits 5000, so no more than 115000
    // can be left. The lower bound catches a clock that ran on far beyond that wait.
    EXPECT_GT(game.TimeRemaining, 100000u);
    EXPECT_LE(game.TimeRemaining, 115000u);
}

// A path of 3 to 5 touching cells on the stored board that spells a word.
bool FindWord(const GameState& game, std::vector<CellPos>& path) {
    // IsNextToSelection takes no board or path, so the search feeds it through the global Game and
    // puts the old contents back at the end. There is no return in between that would skip the
    // restore. The word filter must be loaded before the call.
    const GameState saved = Game;
    Game = game;
    // Depth-first search: the cell joins the path, the path is looked up once it has three cells,
    // and up to five cells are tried before the cell is taken off again. A successful return skips
    // the pop, so path holds the word in order; after a failed search it is as empty as it came.
    std::function<bool(int, int)> extend = [&](int row, int column) -> bool {
        path.push_back({row, column});
        if (path.size() >= 3) {
            char16_t word[8] = {};
            for (size_t i = 0; i < path.size(); ++i) {
                // Setting bit 0x20 makes a capital small, 'S' (0x53) becoming 's' (0x73). With at
                // most five letters in the eight zeroed places, the word stays zero-terminated.
                word[i] = static_cast<char16_t>(game.Board[path[i].Row][path[i].Column].Letter | 0x20);
            }
            // Returning at the first hit means a path is not lengthened once it spells a word: a
            // three-letter word is taken even where a fourth letter would make another.
            if (LookUpWord(word)) return true;
        }
        if (path.size() < 5) {
            for (int r = 0; r < BoardRows; ++r) {
                for (int c = 0; c < BoardColumns; ++c) {
                    bool used = false;
                    for (const CellPos& p : path) used = used || (p.Row == r && p.Column == c);
                    if (used || game.Board[r][c].Letter == u'Q') continue;
                    // Reduces the selection to the end of the path, so that the neighbour test has
                    // just that cell to compare with. It must be set again for each candidate,
                    // because a deeper extend that failed leaves its own last cell in
                    // SelectionPath[0].
                    Game.PathLength = 1;
                    Game.SelectionPath[0] = path.back();
                    if (IsNextToSelection(r, c) && extend(r, c)) return true;
                }
            }
        }
        path.pop_back();
        return false;
    };
    bool found = false;
    for (int r = 0; r < BoardRows && !found; ++r) {
        for (int c = 0; c < BoardColumns && !found; ++c) {
            if (game.Board[r][c].Letter != u'Q') found = extend(r, c);
        }
    }
    // Tests read Game in their hooks later on, so the search must not leave its one-cell selection
    // or the borrowed board there.
    Game = saved;
    return found;
}

std::string TapLine(const GameState& game, CellPos cell) {
    // With OffsetColumns at 1, the odd columns sit half a tile higher, so the centre moves up by
    // 12 pixels. Row 2 of column 3 is tapped at (84, 48) instead of (84, 60); even columns keep
    // the 12.
    const bool raised = game.OffsetColumns == 1 && (cell.Column & 1);
    return "tap " + std::to_string(cell.Column * 24 + 12) + " " + std::to_string(cell.Row * 24 + (raised ? 0 : 12)) + "\n";
}

TEST_F(HeadlessDriver, ARoundBegunAWordPlayedAPauseBelowTheBoardAndAResume) {
    ASSERT_EQ(Play("menu 201\nanswer yes\n").Status, DriverOk);
    GameState dealt{};
    ASSERT_TRUE(Stored("GameState", dealt));
    // The search runs in the test itself, between two runs of the program, so the test loads the
    // filter on its own account.
    ASSERT_TRUE(LoadWordFilter());
    std::vector<CellPos> path;
    ASSERT_TRUE(FindWord(dealt, path)) << "no word on the dealt board";

    // The game survives the restart; the next run begins the round.
    std::string script = "tap 100 100\n";
    for (const CellPos& cell : path) script += TapLine(dealt, cell);
    script += TapLine(dealt, path.back());  // the last tile again submits
    script += "wait 3000\n";
    script += "tap 100 230\n";  // below the board: pause
    script += "expect none\n";
    script += "tap 100 100\n";  // resume
    script += "expect none\n";
    int scoredLine = static_cast<int>(path.size()) + 3;
    int pauseChecked = 0;
    const int pauseLine = scoredLine + 2, resumeLine = pauseLine + 2;
    const Result result = Play(script, "", 5000, [&](int line, const std::string&) {
        if (line == 2) {
            EXPECT_EQ(Game.Phase, PhasePlaying);
        }
        if (line == scoredLine) {
            EXPECT_GT(Game.Score, 0u) << "the word was accepted";
            EXPECT_EQ(Game.AnimationRunning, 1) << "its tiles are clearing";
        }
        if (line == pauseLine) {
            EXPECT_EQ(Game.AnimationRunning, 0) << "the clearing has ended";
            EXPECT_EQ(Game.Paused, 1);
            ++pauseChecked;
        }
        if (line == resumeLine) {
            EXPECT_EQ(Game.Paused, 0);
            ++pauseChecked;
        }
    });
    ASSERT_EQ(result.Status, DriverOk) << result.Errors;
    // Counts the two hook checks, pause and resume, so that neither can be missed unnoticed.
    EXPECT_EQ(pauseChecked, 2);
    GameState final{};
    ASSERT_TRUE(Stored("GameState", final));
    EXPECT_GT(final.Score, 0u);
    EXPECT_EQ(final.Phase, PhasePlaying);
}

TEST_F(HeadlessDriver, AGameThatEndsWithAHighScoreTakesTheTypedName) {
    ASSERT_EQ(Play("menu 201\nanswer yes\n").Status, DriverOk);
    GameState dealt{};
    ASSERT_TRUE(Stored("GameState", dealt));
    ASSERT_TRUE(LoadWordFilter());
    std::vector<CellPos> path;
    ASSERT_TRUE(FindWord(dealt, path));

    std::string script = "tap 100 100\n";
    for (const CellPos& cell : path) script += TapLine(dealt, cell);
    script += TapLine(dealt, path.back());
    // The clock runs out (a round holds at most two minutes): the name entry
    // comes from inside the timer tick, then the table.
    script += "wait 200000\n"
              "expect dialog 150\n"
              "type Ann\n"
              "done\n"
              "expect dialog 160\n"
              "done\n"
              "expect none\n";
    const Result result = Play(script, "", 5000);
    ASSERT_EQ(result.Status, DriverOk) << result.Errors;
    GameState game{};
    Preferences prefs{};
    ASSERT_TRUE(Stored("GameState", game));
    ASSERT_TRUE(Stored("Preferences", prefs));
    EXPECT_EQ(game.Phase, PhaseGameOver);
    // The table has a list per level, best entry first. The store was fresh, so the game just
    // ended takes the top place.
    const HighScoreEntry& best = prefs.HighScoreTable[game.Level][0];
    EXPECT_EQ(std::u16string(best.Name), u"Ann");
    EXPECT_EQ(best.Score, game.Score);
    // Rules out a match of two zeros in the comparison above; the word played at the start is what
    // gives the game its points.
    EXPECT_GT(best.Score, 0u);
}

// Random sessions through the whole program, of lines that can always be
// carried out: presses anywhere (often on the bars, so menus, pop-ups, boxes,
// dialogs and the Done button get their share), taps, typing, time,
// activation. Every session runs to its end and closes cleanly; the
// sanitizers watch the rest.
TEST_F(HeadlessDriver, RandomSessionsRunToTheirEnd) {
    const char* fixed[] = {"type Zoe", "deactivate", "activate", "cancelmode", "char q", "size 240 268"};
    // The standard fixes the sequence mt19937 yields for a seed, and plain remainders are used
    // instead of library distributions, whose results may differ. The seed in a failure message
    // therefore gives the same script again anywhere.
    for (unsigned seed = 1; seed <= 12; ++seed) {
        std::mt19937 random(seed);
        std::string script;
        for (int line = 0; line < 150; ++line) {
            const unsigned x = random() % 240;
            // Taps stay within the 240 by 268 client area, while presses range over the 240 by 320
            // screen. Two more cases press just where the bars are, since evenly spread presses
            // would seldom hit them.
            switch (random() % 6) {
            case 0:
                script += "tap " + std::to_string(x) + " " + std::to_string(random() % 268) + "\n";
                break;
            case 1:
                script += "press " + std::to_string(x) + " " + std::to_string(random() % 320) + "\n";
                break;
            case 2:  // the menu bar, its pop-ups and the input panel
                script += "press " + std::to_string(x % 120) + " " + std::to_string(200 + random() % 120) + "\n";
                break;
            case 3:  // the navigation bar with the Done button
                script += "press " + std::to_string(200 + random() % 40) + " " + std::to_string(random() % 26) + "\n";
                break;
            case 4:
                script += "wait " + std::to_string(random() % 5000) + "\n";
                break;
            default:
                script += std::string(fixed[random() % std::size(fixed)]) + "\n";
            }
        }
        // The clock differs from session to session, 7919 for seed 1 up to 95028 for seed 12. The
        // store is shared, so a session goes on from the records of the earlier ones, and a
        // failing seed may need those before it to fail again.
        const Result result = Play(script, "", seed * 7919);
        EXPECT_EQ(result.Status, DriverOk) << "seed " << seed << ": " << result.Errors;
    }
}

TEST_F(HeadlessDriver, FirstStartOpensTheHelpAtItsOverviewOnce) {
    // Adjacent string literals are joined when compiling, so TESSALOOM_SOURCE_DIR must be defined
    // as a quoted string.
    const std::string help = TESSALOOM_SOURCE_DIR "/resources/help";
    Result first = Play("expect none\n", help);
    ASSERT_EQ(first.Status, DriverOk) << first.Errors;
    EXPECT_EQ(first.Log, "help " + help + "/tessloom.htm#overview\n");
    Result second = Play("menu 207\nexpect none\n", help);
    ASSERT_EQ(second.Status, DriverOk) << second.Errors;
    // The whole log is compared: the contents page the menu asked for is there and the overview is
    // not, so the first run's cleared flag was stored.
    EXPECT_EQ(second.Log, "help " + help + "/tessloom.htm#Main_Contents\n");
}

TEST_F(HeadlessDriver, TheHelpKeyOpensTheContentsFromTheMainWindowSettingsAndHighScores) {
    const std::string help = TESSALOOM_SOURCE_DIR "/resources/help";
    ASSERT_EQ(Play("expect none\n", help).Status, DriverOk);  // the first start's overview
    // The viewer opens over the dialog; closing it leaves the dialog open.
    const Result result = Play("key 112\nclose help\n"
                               "menu 202\nexpect dialog 110\nkey 112\nclose help\nexpect dialog 110\ndone\n"
                               "menu 204\nexpect dialog 160\nkey 112\nclose help\nexpect dialog 160\ndone\n"
                               "expect none\n",
                               help);
    ASSERT_EQ(result.Status, DriverOk) << result.Errors;
    const std::string contents = "help " + help + "/tessloom.htm#Main_Contents\n";
    // One line for each of the three key presses. The comparison is exact, so a key handled by
    // both a dialog and the main window would show up as an extra line.
    EXPECT_EQ(result.Log, contents + contents + contents);
}

TEST_F(HeadlessDriver, EachSoundIsALineOfTheLogAsItPlays) {
    // A double tap blasts (effect 2, resource 192, not waited for); the
    // clock running out ends the game (effect 4, resource 194, waited for).
    const Result result = Play("menu 201\nanswer yes\ntap 100 100\ntap 12 12\ntap 12 12\n"
                               "wait 200000\nexpect none\n");
    ASSERT_EQ(result.Status, DriverOk) << result.Errors;
    EXPECT_EQ(result.Log, "sound 192 async\nsound 194 sync\n");
}

TEST_F(HeadlessDriver, FirstStartWithoutTheHelpShowsNothingAndDoesNotTryAgain) {
    Result first = Play("expect none\n");
    ASSERT_EQ(first.Status, DriverOk) << first.Errors;
    EXPECT_EQ(first.Log, "");
    Preferences prefs{};
    ASSERT_TRUE(Stored("Preferences", prefs));
    // The flag is cleared although no page was opened, so installing the help later does not make
    // it open by itself.
    EXPECT_EQ(prefs.ShowHelpAtStart, 0);
}

TEST_F(HeadlessDriver, LandscapeQuitsAfterItsMessageAndSavesTheRecords) {
    const Result result = Play("menu 201\nanswer yes\nsize 320 240\nanswer ok\nmenu 201\n");
    ASSERT_EQ(result.Status, DriverOk) << result.Errors;  // line 5 is never read
    GameState game{};
    ASSERT_TRUE(Stored("GameState", game));
    // The board was dealt but its round not begun, and that is the state the store holds after the
    // quit.
    EXPECT_EQ(game.Phase, PhaseReady);
}

TEST_F(HeadlessDriver, PicturesGoOnlyIntoFoldersThatExist) {
    // The temporary stream closes at the end of the statement, so the file is in place before the
    // first run.
    std::ofstream(dir_ + "/file") << "not a folder";
    for (const char* name : {"shot", "client"}) {
        const std::string op = name;
        SCOPED_TRACE(op);
        // Two ways for the folder to be absent: nothing by that name, and a plain file where a
        // folder is needed. Both must give the same message.
        for (const std::string& folder : {dir_ + "/missing/deeper", dir_ + "/file"}) {
            const std::string path = folder + "/" + op + ".png";
            const Result result = Play(op + " " + path + "\n");
            EXPECT_EQ(result.Status, DriverLineFailed);
            EXPECT_NE(result.Errors.find("test.script:1: " + op + ": cannot write " + path + ": there is no folder " +
                                         folder + "\n"),
                      std::string::npos)
                << result.Errors;
        }
        EXPECT_FALSE(std::filesystem::exists(dir_ + "/missing")) << "no folder is made";

        // The same command with a folder that exists, so the failures above come from the folder
        // and not from the command.
        const std::string path = dir_ + "/" + op + ".png";
        const Result written = Play(op + " " + path + "\n");
        EXPECT_EQ(written.Status, DriverOk) << written.Errors;
        EXPECT_GT(std::filesystem::file_size(path), 0u);
    }
}

// The program's resources with one replaced (empty bytes: removed).
std::vector<platform::ResourceEntry> ResourcesWith(std::string_view type, int id, std::span<const uint8_t> bytes) {
    std::vector<platform::ResourceEntry> table;
    for (const platform::ResourceEntry& entry : platform::AllResources()) {
        // Type and id together name a resource. The replacement takes the old entry's position and
        // the rest keep their order; if nothing matches, the result is the full table.
        if (entry.Type == type && entry.Id == id) {
            if (!bytes.empty()) table.push_back({entry.Type, entry.Id, bytes});
        } else {
            table.push_back(entry);
        }
    }
    return table;
}

TEST_F(HeadlessDriver, WithoutItsMenuBarTheProgramSaysSoAndRuns) {
    const std::vector<platform::ResourceEntry> table = ResourcesWith("RCDATA", 220, {});
    platform::OverrideResources(table);
    // The new-game question still opens and can be answered, so the menu commands do not depend on
    // the bar being there.
    const Result result = Play("expect box Could not create menu bar\nanswer ok\nexpect none\nmenu 201\nanswer no\n");
    // The override holds for the whole process, so it is lifted before the checks; tests that run
    // later would otherwise have no menu bar either.
    platform::OverrideResources({});
    EXPECT_EQ(result.Status, DriverOk) << result.Errors;
}

TEST_F(HeadlessDriver, AFailedStartUpSaysWhyOnOneLineAndIsNoSuccess) {
    static const uint8_t damagedFilter[] = {0x00, 0x0F, 0x42, 0x40, 0xFF};  // a million bits in one byte
    const std::vector<platform::ResourceEntry> table = ResourcesWith("1000", 106, damagedFilter);
    platform::OverrideResources(table);
    // The start-up message goes to the process's own stderr and not to the error stream handed to
    // RunScript, so it has to be captured there. The capture must be ended by GetCapturedStderr
    // before the text can be compared.
    testing::internal::CaptureStderr();
    const Result result = Play("expect none\n");
    const std::string stderrText = testing::internal::GetCapturedStderr();
    platform::OverrideResources({});
    EXPECT_EQ(result.Status, DriverStartupFailed);
    EXPECT_EQ(stderrText, "tessaloom: cannot start: the word filter resource is damaged\n");
    EXPECT_FALSE(std::filesystem::exists(ValuePath("GameState"))) << "nothing is saved";
}

// The real program's clearing frames, each presented as the changed
// rectangles only: the one column whose tiles fall (24 pixels wide, on the
// board) and the time bar the tick redraws, never a box across the board.
TEST_F(HeadlessDriver, AClearingFrameOfOneColumnPresentsThatColumnAndTheTimeBar) {
    int frames = 0;
    const Result result = Play("tap 100 100\ntap 100 100\n" + [] {
        std::string waits;
        for (int i = 0; i < 16; ++i) waits += "wait 70\n";
        return waits;
    }(), "", 0, [&](int line, const std::string&) {
        if (line == 3) {
            ASSERT_EQ(Game.Phase, PhasePlaying);
            // Three tiles of column 4 go, as an accepted word's would.
            for (int i = 0; i < 3; ++i) Game.SelectionPath[i] = CellPos{5 + i, 4};
            // The path holds rows 5 to 7 of column 4, written straight into the selection. This
            // makes the changed column known beforehand, whatever letters were dealt.
            Game.PathLength = 3;
            MainWindowDrawing drawing;
            StartClearing();
            return;
        }
        // Looking starts after two waits and stops counting once the animation has ended, since a
        // later present may show something other than a clearing frame.
        if (line < 5 || !Game.AnimationRunning) return;
        const platform::DirtyRects& shown = platform::headless::LastPresentedArea();
        int onBoard = 0;
        for (int i = 0; i < shown.Count; ++i) {
            const platform::Rect& r = shown.Parts[i];
            // 216 is nine columns of 24 pixels, the board's right edge. Column 4 must come as
            // exactly 96 to 120; its height is left open, as it changes while the tiles fall.
            if (r.Left < 216) {
                ++onBoard;
                EXPECT_EQ(r.Left, 4 * 24) << "line " << line;
                EXPECT_EQ(r.Right, 5 * 24) << "line " << line;
            } else {
                EXPECT_GE(r.Left, 216) << "line " << line;  // the side strip's time bar
            }
        }
        // Exactly one: none would mean the frame changed nothing on the board, and two that the
        // column was presented in pieces.
        EXPECT_EQ(onBoard, 1) << "line " << line;
        ++frames;
    });
    ASSERT_EQ(result.Status, DriverOk) << result.Errors;
    EXPECT_GE(frames, 8);
}

}  // namespace
