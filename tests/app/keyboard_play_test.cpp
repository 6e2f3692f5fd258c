// Keyboard play through the headless driver's `keys` line: a table of boards
// (which tiles typed letters pick, in square and offset rounds, with the
// selection extended or rebuilt, and what Enter, Backspace, Escape and Space
// do), random typing that never blasts or submits, and a whole round played
// with real words from the keyboard alone.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "app/keyboard_play.h"
#include "board/board_tap.h"
#include "platform/dialog/dialog_driver.h"
#include "programs/headless/script_runner.h"
#include "state/records.h"
#include "state/run_state.h"

namespace {

using Cells = std::vector<CellPos>;

// What one driver run leaves behind: the returned status and the text of both streams. Status
// stays -1 until RunScript has returned.
struct Outcome {
    int Status = -1;
    std::string Log;
    std::string Errors;
};

// A script whose lines are made as the program asks for them, so each can
// look at the game as it stands.
class LazyScript : public std::streambuf {
public:
    explicit LazyScript(std::function<std::string()> next) : next_(std::move(next)) {}

protected:
    // The stream calls this when its buffer is used up, and only then is the next line made. Each
    // line has to end in its newline, so that reading one line stops there and does not ask for
    // the next too early. An empty string ends the script.
    int_type underflow() override {
        if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
        line_ = next_();
        if (line_.empty()) return traits_type::eof();
        // The stream reads straight out of line_, so the text has to stay in the member until the
        // next call replaces it.
        setg(line_.data(), line_.data(), line_.data() + line_.size());
        return traits_type::to_int_type(*gptr());
    }

private:
    std::function<std::string()> next_;
    std::string line_;
};

// Gives each test a temporary folder of its own, removed afterwards. Several Play calls within one
// test share the same store folder, so a script that needs a fresh game has to start one itself.
class KeyboardPlay : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = testing::TempDir() + "/keyboard_play_XXXXXX";
        // mkdtemp writes the folder's real name over the six X characters in place, so pattern is
        // the path from here on.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    Outcome Play(std::istream& script, uint32_t clock = 0, std::function<void(int, const std::string&)> before = nullptr) {
        DriverOptions options;
        options.ScriptPath = "keys.script";
        options.StoreDir = dir_ + "/store";
        options.DataDir = dir_ + "/no-help";
        options.StartClock = clock;
        options.BeforeLine = std::move(before);
        std::ostringstream log, errors;
        Outcome out;
        out.Status = RunScript(options, script, log, errors);
        out.Log = log.str();
        out.Errors = errors.str();
        return out;
    }

    std::string dir_;
};

Cells Selection() {
    Cells cells;
    // Only the first PathLength entries belong to the selection. They are copied, because the game
    // goes on changing while the script runs.
    for (int i = 0; i < Game.PathLength; ++i) cells.push_back(Game.SelectionPath[i]);
    return cells;
}

// Selections are compared as text, so that a failed check prints the cells, as in (0,0)(0,1), and
// an empty one reads none.
std::string Describe(const Cells& cells) {
    std::string text;
    for (const CellPos& c : cells) text += "(" + std::to_string(c.Row) + "," + std::to_string(c.Column) + ")";
    return text.empty() ? "none" : text;
}

int ClearingTiles() {
    int count = 0;
    for (const auto& row : Game.Board)
        for (const Tile& tile : row) count += (tile.Flags & TileClearing) != 0;
    return count;
}

// Lays out a board at rest: '.' is an X, a letter no case types.
void SetBoard(const char* const rows[BoardRows], bool offset) {
    for (int r = 0; r < BoardRows; ++r) {
        for (int c = 0; c < BoardColumns; ++c) {
            Tile& tile = Game.Board[r][c];
            tile.Letter = rows[r][c] == '.' ? u'X' : char16_t(rows[r][c]);
            tile.Flags = 0;
            tile.ClearCountdown = 0;
            tile.FallSpeed = 0;
            // Top is in pixels and a cell is 24 high, so row 3 rests at 72. With no flags,
            // countdown or speed left over, no tile is clearing or falling when the case begins.
            tile.Top = r * 24;
        }
    }
    Game.OffsetColumns = offset ? 1 : 0;
    // The path and the word describe the same selection and have to be emptied together.
    Game.PathLength = 0;
    Game.WordLength = 0;
    Game.CurrentWord[0] = 0;
    // Without this, a cell remembered from before the board was laid could make the case's first
    // tap count as a double tap.
    ThisRun.LastTappedCell = NoTappedCell;
}

// Aims at the middle of the cell: (4,4) is tapped at 108 108. In an offset round the odd columns
// stand half a cell higher, so (2,3) is tapped at 84 48 instead of 84 60.
std::string TapOn(CellPos cell, bool offset) {
    const bool raised = offset && (cell.Column & 1);
    return "tap " + std::to_string(cell.Column * 24 + 12) + " " + std::to_string(cell.Row * 24 + (raised ? 0 : 12));
}

// Two CATs, an A below the first C, a CAR, a QUIT; X elsewhere.
const char* const Cats[BoardRows] = {
    "CAT......",
    "A........",
    "..QIT....",
    ".........",
    "....CAT..",
    "CAR......",
    ".........",
    ".........",
};
// A C with no A near it, and a CA further on.
const char* const LoneC[BoardRows] = {
    "C........",
    ".........",
    ".........",
    ".........",
    "....CA...",
    ".........",
    ".........",
    ".........",
};
// C at (3,2) with an A above and below the next column; a C hidden in an
// offset round's top half-cell (0,1) and another at (6,6).
const char* const Offset[BoardRows] = {
    ".C.......",
    ".........",
    "...A.....",
    "..C......",
    "...A.....",
    ".........",
    "......C..",
    ".........",
};

// One row of the table below. The defaults fit a case that only changes the selection: no points,
// no sound, not paused.
struct Case {
    const char* Name;
    const char* const* Board;
    bool OffsetRound;
    std::vector<std::string> Lines;  // after the board is laid: taps, waits, keys
    Cells Expected;                  // the selection afterwards
    int ScoreGain = 0;               // points the lines earn (hand-counted)
    const char* Sounds = "";         // the driver's sound lines
    int Paused = 0;
};

TEST_F(KeyboardPlay, TypedLettersPickTheTilesAPlayerWouldTap) {
    const bool square = false, offset = true;
    // With "car" on Cats, C and A first take (0,0) and (0,1), but no R touches them, so the
    // selection is rebuilt in row 5. On the Offset board the same keys end differently: from (3,2)
    // the A at (2,3) is a neighbour in a square round, while in an offset round column 3 is raised
    // and (3,2) touches rows 3 and 4 there, so (4,3) is taken.
    const Case cases[] = {
        {"the top-left-most path", Cats, square, {"keys cat"}, {{0, 0}, {0, 1}, {0, 2}}},
        {"letters in either case", Cats, square, {"keys CaT"}, {{0, 0}, {0, 1}, {0, 2}}},
        {"the picked tiles extended rather than the top-left path",
         Cats, square, {TapOn({4, 4}, false), TapOn({4, 5}, false), "keys t"}, {{4, 4}, {4, 5}, {4, 6}}},
        {"a selection no tile extends rebuilt elsewhere", Cats, square, {"keys car"}, {{5, 0}, {5, 1}, {5, 2}}},
        {"a lone tile dropped and the word picked elsewhere", LoneC, square, {"keys ca"}, {{4, 4}, {4, 5}}},
        {"a letter no path extends changes nothing", Cats, square, {"keys caj"}, {{0, 0}, {0, 1}}},
        {"a letter not on the board plays nothing", Cats, square, {"keys jca"}, {{0, 0}, {0, 1}}},
        {"Q takes the QU tile and its U", Cats, square, {"keys quit"}, {{2, 2}, {2, 3}, {2, 4}}},
        {"Q alone takes the QU tile too", Cats, square, {"keys qit"}, {{2, 2}, {2, 3}, {2, 4}}},
        {"square neighbours", Offset, square, {"keys ca"}, {{3, 2}, {2, 3}}},
        {"offset neighbours", Offset, offset, {"keys ca"}, {{3, 2}, {4, 3}}},
        {"a hidden half-cell is never picked", Offset, offset, {"keys c"}, {{3, 2}}},
        {"Backspace drops the last letter", Cats, square, {"keys cat\\b"}, {{0, 0}, {0, 1}}},
        {"Backspace drops a lone tile without a blast", Cats, square, {"keys c\\b"}, {}},
        {"Backspace to nothing, then typing again", Cats, square, {"keys cat\\b\\b\\bca"}, {{0, 0}, {0, 1}}},
        {"Backspace drops the QU tile whole", Cats, square, {"keys quit\\b\\b"}, {{2, 2}}},
        {"Escape drops the selection", Cats, square, {"keys cat\\e"}, {}},
        {"Escape drops a lone tile without a blast", Cats, square, {"keys c\\e"}, {}},
        {"the tile a tap just dropped is picked without a blast",
         LoneC, square, {TapOn({0, 0}, false), "wait 600", TapOn({0, 0}, false), "keys c"}, {{0, 0}}},
        {"Enter submits a word", Cats, square, {"keys cat\\n"}, {}, 12, "sound 190 async\n"},
        {"Enter submits QUIT", Cats, square, {"keys quit\\n"}, {}, 28, "sound 190 async\n"},
        {"Enter with two letters does nothing", Cats, square, {"keys ca\\n"}, {{0, 0}, {0, 1}}},
        {"Space pauses", Cats, square, {"keys ca "}, {{0, 0}, {0, 1}}, 0, "", 1},
        {"Space pauses and resumes", Cats, square, {"keys ca  "}, {{0, 0}, {0, 1}}},
        {"a letter while paused only resumes", Cats, square, {"keys  c"}, {}},
    };
    for (const Case& c : cases) {
        // The first three lines bring a round under way. The fourth is the place where the hook
        // lays the board.
        std::string text = "menu 201\nanswer yes\ntap 100 100\nexpect none\n";
        for (const std::string& line : c.Lines) text += line + "\n";
        text += "expect none\n";
        // Four opening lines, the case's lines, then the closing one: a case with one line ends at
        // 6.
        const int lastLine = 4 + int(c.Lines.size()) + 1;
        Cells selection;
        uint32_t scoreBefore = 0, scoreAfter = 0;
        // No case expects -1, so a hook that never reached the last line fails the check on
        // paused.
        int clearing = -1, paused = -1;
        std::istringstream script(text);
        const Outcome result = Play(script, 0, [&](int line, const std::string&) {
            if (line == 4) {
                SetBoard(c.Board, c.OffsetRound);
                scoreBefore = Game.Score;
            }
            if (line == lastLine) {
                selection = Selection();
                scoreAfter = Game.Score;
                clearing = ClearingTiles();
                paused = Game.Paused;
            }
        });
        ASSERT_EQ(result.Status, DriverOk) << c.Name << ": " << result.Errors;
        EXPECT_EQ(Describe(selection), Describe(c.Expected)) << c.Name;
        // The difference is unsigned, so a lost point would wrap to a huge number and fail as
        // well.
        EXPECT_EQ(scoreAfter - scoreBefore, uint32_t(c.ScoreGain)) << c.Name;
        // The whole log is compared, so any extra sound fails the case.
        EXPECT_EQ(result.Log, c.Sounds) << c.Name << ": no blast, no word rejected";
        // No wait follows the word, so its tiles are still marked as clearing when they are
        // counted.
        EXPECT_EQ(clearing > 0, c.ScoreGain > 0) << c.Name << ": the word's tiles clear";
        EXPECT_EQ(paused, c.Paused) << c.Name;
    }
}

TEST_F(KeyboardPlay, InstalledOverABackendItTurnsItsKeysIntoTaps) {
    // The desktop's way: the layer over the backend, keys typed as the
    // backend hands them over (`type` and `key` lines, raw input events).
    std::istringstream script("menu 201\nanswer yes\ntap 100 100\nexpect none\n"
                              "type cat\nexpect none\nkey 13\nexpect none\n");
    Cells picked;
    uint32_t before = 0, after = 0;
    const Outcome result = Play(script, 0, [&](int line, const std::string&) {
        if (line == 4) {
            SetBoard(Cats, false);
            before = Game.Score;
            // Installed only now, when the round is already under way and the board is laid.
            InstallKeyboardPlay();
        }
        if (line == 6) picked = Selection();
        if (line == 8) {
            after = Game.Score;
            UninstallKeyboardPlay();  // before the driver takes its backend away
        }
    });
    ASSERT_EQ(result.Status, DriverOk) << result.Errors;
    EXPECT_EQ(Describe(picked), "(0,0)(0,1)(0,2)");
    // The same 12 points that CAT earns in the table, so both ways of typing lead to the same
    // play.
    EXPECT_EQ(after - before, 12u);
    EXPECT_EQ(result.Log, "sound 190 async\n");
}

TEST_F(KeyboardPlay, ABoardOfOneLetterStillFindsTheFarTile) {
    // Seven Es picked top left, then an X in the far corner: only a
    // selection that heads for it works, among millions that do not.
    const char* const es[BoardRows] = {"EEEEEEEEE", "EEEEEEEEE", "EEEEEEEEE", "EEEEEEEEE",
                                       "EEEEEEEEE", "EEEEEEEEE", "EEEEEEEEE", "EEEEEEEEX"};
    std::istringstream script("menu 201\nanswer yes\ntap 100 100\nexpect none\nkeys eeeeeee\nkeys x\nexpect none\n");
    Cells before, after;
    const Outcome result = Play(script, 0, [&](int line, const std::string&) {
        if (line == 4) SetBoard(es, false);
        if (line == 6) before = Selection();
        if (line == 7) after = Selection();
    });
    ASSERT_EQ(result.Status, DriverOk) << result.Errors;
    EXPECT_EQ(Describe(before), "(0,0)(0,1)(0,2)(0,3)(0,4)(0,5)(0,6)");
    // From (0,0) the X at (7,8) is eight columns away and would need nine tiles. With eight
    // letters the selection has to be rebuilt from another start, and no E may be lost on the way.
    ASSERT_EQ(after.size(), 8u) << Describe(after);
    EXPECT_EQ(Describe({after.back()}), "(7,8)");
    EXPECT_EQ(result.Log, "");
}

TEST_F(KeyboardPlay, KeysWhileIdleOrReadyActAsATap) {
    // A fresh store: the welcome screen. A letter starts a game, the next
    // begins its round, and Escape with nothing picked does nothing.
    std::istringstream script("keys x\nexpect none\nkeys x\nexpect none\nkeys \\e\nexpect none\n");
    std::vector<int> phases;
    const Outcome result = Play(script, 0, [&](int line, const std::string&) {
        // Packs phase and pause flag into one number per step, the flag in the last digit.
        if (line == 2 || line == 4 || line == 6) phases.push_back(Game.Phase * 10 + Game.Paused);
    });
    ASSERT_EQ(result.Status, DriverOk) << result.Errors;
    // The new game waits with its pause flag set, the second key clears it and starts play, and
    // Escape leaves both as they were.
    EXPECT_EQ(phases, (std::vector<int>{PhaseReady * 10 + 1, PhasePlaying * 10, PhasePlaying * 10}));
}

TEST_F(KeyboardPlay, RandomTypingWithoutEnterNeverBlastsOrSubmits) {
    // A fixed seed, so that a failing sequence comes again when the test is run again.
    std::mt19937 random(7);
    // Enter is left out, as it is the key that submits a word. The entries \\b and \\e reach the
    // script as a backslash and a letter, one key each.
    const char* const keys[] = {"a", "e", "i", "o", "u", "s", "t", "r", "n", "l", "c", "d", "p",
                                "m", "q", "x", "z", "j", "b", "\\b", "\\e", " "};
    // Six games of 30 lines with 12 keys each, 2160 keys in all; each game starts at another clock
    // value.
    for (uint32_t seed = 1; seed <= 6; ++seed) {
        std::string text = "menu 201\nanswer yes\ntap 100 100\n";
        for (int line = 0; line < 30; ++line) {
            text += "keys ";
            for (int k = 0; k < 12; ++k) text += keys[std::uniform_int_distribution<size_t>(0, std::size(keys) - 1)(random)];
            text += "\nwait 50\n";
        }
        int broken = 0;
        // Holds only the last fault found, while broken counts them.
        std::string why;
        uint32_t score = 0;
        std::istringstream script(text);
        const Outcome result = Play(script, seed * 1000, [&](int line, const std::string&) {
            if (line == 4) score = Game.Score;
            if (line <= 4) return;
            // Every selection is one a player could have tapped.
            for (int i = 0; i < Game.PathLength; ++i) {
                const CellPos p = Game.SelectionPath[i];
                const Tile& tile = Game.Board[p.Row][p.Column];
                bool touches = i == 0;
                // A tile may touch any tile picked before it, not just the last one.
                for (int j = 0; j < i; ++j) {
                    const CellPos q = Game.SelectionPath[j];
                    const int dr = p.Row - q.Row, dc = p.Column - q.Column;
                    if (dc < -1 || dc > 1) continue;
                    // In a square round the neighbouring column offers the rows above, level and
                    // below. In an offset round it offers only two: an odd column's tile touches
                    // its own row and the one above in the even column, so (4,3) touches (3,2)
                    // with dr 1, and an even column's tile sees it the other way round.
                    if (!Game.OffsetColumns || dc == 0) touches = touches || (dr >= -1 && dr <= 1);
                    else if (p.Column & 1) touches = touches || dr == 0 || dr == 1;
                    else touches = touches || dr == 0 || dr == -1;
                }
                // Path and flags have to agree: each tile on the path must also be marked as
                // selected.
                if (!touches || (tile.Flags & TileSelected) == 0) {
                    ++broken;
                    why = "tile " + std::to_string(i) + " of " + Describe(Selection());
                }
            }
            // Checked before each later line, so the message names the line after the one that did
            // it.
            if (ClearingTiles() != 0 || Game.Score != score) {
                ++broken;
                why = "a blast or a word at line " + std::to_string(line);
            }
        });
        ASSERT_EQ(result.Status, DriverOk) << "seed " << seed << ": " << result.Errors;
        EXPECT_EQ(broken, 0) << "seed " << seed << ": " << why;
        EXPECT_EQ(result.Log, "") << "seed " << seed << ": sounds of a blast or a word";
    }
}

// Words of the list the board spells along touching tiles, longest first;
// an independent search of the test's own.
std::vector<std::string> WordsOnBoard(const std::vector<std::string>& list) {
    // Tells whether b can follow a. Unlike the check in the random test, a cell does not touch
    // itself here.
    auto touch = [](CellPos a, CellPos b) {
        const int dr = b.Row - a.Row, dc = b.Column - a.Column;
        if (dc < -1 || dc > 1 || (dr == 0 && dc == 0)) return false;
        if (!Game.OffsetColumns || dc == 0) return dr >= -1 && dr <= 1;
        return (b.Column & 1) ? dr == 0 || dr == 1 : dr == 0 || dr == -1;
    };
    // A tile that is moving can't be picked, and in an offset round neither can the half-cells at
    // the top of the odd columns.
    auto usable = [](int r, int c) {
        return (Game.Board[r][c].Flags & TileMovingMask) == 0 && !(Game.OffsetColumns && (c & 1) && r == 0);
    };
    std::vector<std::string> found;
    for (const std::string& word : list) {
        // The word as tiles: "qu" is one Q tile.
        std::string tiles;
        // Board letters are capitals, so "quit" becomes QIT: the u is skipped because the Q tile
        // already stands for both letters.
        for (size_t i = 0; i < word.size(); ++i) {
            tiles += char(word[i] - 'a' + 'A');
            if (word[i] == 'q') ++i;
        }
        std::vector<CellPos> path;
        // Depth-first search: places tile i on a fitting cell, tries the rest, and takes the cell
        // back off the path if that fails. The first full path is enough, since only the word is
        // wanted.
        std::function<bool(size_t)> walk = [&](size_t i) {
            if (i == tiles.size()) return true;
            for (int r = 0; r < BoardRows; ++r)
                for (int c = 0; c < BoardColumns; ++c) {
                    if (Game.Board[r][c].Letter != tiles[i] || !usable(r, c)) continue;
                    // A tile can serve only once in a word.
                    if (std::any_of(path.begin(), path.end(), [&](CellPos p) { return p.Row == r && p.Column == c; }))
                        continue;
                    // The first letter may stand anywhere; each later one has to touch the tile
                    // just before it.
                    if (i > 0 && !touch(path.back(), {r, c})) continue;
                    path.push_back({r, c});
                    if (walk(i + 1)) return true;
                    path.pop_back();
                }
            return false;
        };
        if (walk(0)) found.push_back(word);
    }
    // A stable sort keeps the list's order among words of one length, so the same board gives the
    // same choice.
    std::stable_sort(found.begin(), found.end(), [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
    return found;
}

TEST_F(KeyboardPlay, AWholeRoundPlaysWithRealWordsFromTheKeyboard) {
    // Words every board of a few rounds is likely to hold, from the list the
    // filter is built from.
    std::vector<std::string> list;
    {
        std::ifstream in(TESSALOOM_SOURCE_DIR "/resources/words/words.txt");
        std::string word;
        while (std::getline(in, word)) {
            // Three to five lower-case letters. A word with a q but no "qu" is left out, as no
            // tile gives a Q without its U.
            if (word.size() >= 3 && word.size() <= 5 &&
                std::all_of(word.begin(), word.end(), [](char ch) { return ch >= 'a' && ch <= 'z'; }) &&
                (word.find('q') == std::string::npos || word.find("qu") != std::string::npos))
                list.push_back(word);
        }
    }
    // If the word file can't be opened the list stays empty, and the test stops here instead of
    // playing nothing.
    ASSERT_GT(list.size(), 5000u);

    // Each call returns one script line and sets the step for the next call. A word goes round
    // Settle, Submit, Type and back to Settle; Done ends the script.
    enum { Start, Begin, Type, Submit, Settle, Done } step = Start;
    int words = 0, paused = 0, rejected = 0;
    std::string typed;
    uint32_t scoreBefore = 0;
    std::vector<std::string> played;
    LazyScript lines([&]() -> std::string {
        switch (step) {
        case Start: step = Begin; return "keys s\n";      // the welcome screen: a new game
        case Begin: step = Settle; return "keys s\n";     // the round begins
        case Settle:
            // The round is over. An open dialog 150 is answered with typed text and Enter, and
            // either way the script ends after this line.
            if (Game.Phase != PhasePlaying) {
                step = Done;
                if (platform::TopDialogId() == 150) return "keys Kim\\n\n";
                return "expect none\n";
            }
            // Waits frame by frame until nothing moves, because a word searched for on a moving
            // board could be gone when it is typed.
            if (Game.AnimationRunning) return "wait 70\n";
            // After three words the pause is tried once. The counter goes from 0 to 1 to 2, so
            // neither branch runs again.
            if (words == 3 && paused == 0) {
                ++paused;
                return "keys  \n";  // Space: pause (checked on the next line)
            }
            if (paused == 1) {
                ++paused;
                if (Game.Paused != 1) return "expect dialog 999\n";  // fails the script
                return "keys  \n";  // Space again: resume
            }
            // A cap on the words, so that the script ends even if the board never runs out of
            // them. The wait of 200000 ms is longer than the 120000 ms of RoundTime.
            if (words >= 40) {
                step = Done;
                return "wait 200000\n";  // let the clock end the round
            }
            {
                const std::vector<std::string> found = WordsOnBoard(list);
                if (found.empty()) {
                    step = Done;
                    return "wait 200000\n";
                }
                // Takes turns among the five longest words: with 7 words played and 12 found it
                // picks number 7 % 5 = 2, with only 3 found number 7 % 3 = 1.
                typed = found[size_t(words) % std::min<size_t>(found.size(), 5)];
            }
            step = Submit;
            // Noted before typing, so that the Type step can tell whether Enter earned anything.
            scoreBefore = Game.Score;
            return "keys " + typed + "\n";
        case Submit: {
            // The letters spell the word before Enter submits it.
            std::string spelled;
            // Setting bit 0x20 turns a capital into its small letter. The word holds the U of a QU
            // tile too, so it can be compared with the typed text as it is.
            for (int i = 0; i < Game.WordLength; ++i) spelled += char(Game.CurrentWord[i] | 0x20);
            if (spelled != typed) return "expect dialog 998\n";
            step = Type;
            return "keys \\n\n";
        }
        case Type:
            ++words;
            // An accepted word raises the score, so one that does not is counted as rejected.
            if (Game.Score <= scoreBefore) ++rejected;
            played.push_back(typed);
            step = Settle;
            return "wait 70\n";
        case Done:
            return "";
        }
        return "";
    });
    std::istream script(&lines);
    const Outcome result = Play(script, 4242);
    ASSERT_EQ(result.Status, DriverOk) << result.Errors;
    EXPECT_GE(words, 3);
    EXPECT_EQ(rejected, 0);
    EXPECT_EQ(result.Log.find("sound 191"), std::string::npos) << "a typed word was rejected";
    EXPECT_EQ(result.Log.find("sound 192"), std::string::npos) << "keyboard play blasted";
    // A round above 1 counts as well, since play may already have moved on from the first.
    EXPECT_TRUE(Game.Phase == PhaseRoundWon || Game.Phase == PhaseGameOver || Game.Round > 1)
        << "the round ended; words: " << words;
}

}  // namespace
