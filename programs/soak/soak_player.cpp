// The soak player's moves. It acts only through the input a user gives
// (stylus taps, text, the menu, the window's activation) and the clock, and
// reads the game record to choose its next move.
#include "programs/soak/soak_player.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "app/help.h"
#include "app/main_window.h"
#include "app/program.h"
#include "dialogs/high_score_name_dialog.h"
#include "dialogs/settings_dialog.h"
#include "platform/dialog/dialog_driver.h"
#include "platform/dialog/dialog_message_box.h"
#include "platform/headless/headless_backend.h"
#include "platform/shell/shell.h"
#include "platform/store/store.h"
#include "platform/message/message.h"
#include "programs/soak/rule_invariants.h"
#include "state/records.h"
#include "state/run_state.h"

namespace {

using namespace platform;

// Drives the whole program through a soak, one input or clock step at a time. PlaySoak installs
// the headless backend, registers NextInput as the input source and runs the program. Each
// NextInput call first checks the record the last input left, against both the rules and the
// player's own prediction, and then chooses the next step: close, answer a box or dialog, wait, or
// make a move through PlayMove. What one call must tell the next lives in a single Player: the
// planned word, the expected outcome and a copy of the previous record.
constexpr int MenuNewGame = 201;
constexpr int MenuSettings = 202;
constexpr int BreaksShownInFull = 10;

enum class Expect {
    Nothing,
    Pick,      // the last planned tap picks Cells[Step - 1]
    Accepted,  // the submit tap scores Word
};

struct Player {
    const SoakRun* Run = nullptr;
    const WordTrie* Words = nullptr;
    std::ostream* Errors = nullptr;
    SoakTally Tally;
    std::mt19937 Random;
    uint64_t EventsPlayed = 0;
    bool CloseSent = false;
    bool LevelSet = false;
    bool SettingsChosen = false;
    bool NameTyped = false;
    bool Reactivate = false;
    // Counts the words chosen in a row that do nothing for the goal. ChooseWord accepts a long one
    // at 0, 1 and 2; at 3 only goal words are left to it until one resets the count.
    int NonGoalWords = 0;
    // Set once the double-tap window has been let pass before a drop, and kept set so that a
    // second wait follows the drop.
    bool DropWaited = false;
    // The round at which this game's player stops trying, so that games end
    // and their scores reach the high-score tables.
    int GiveUpRound = 0;

    // The word being picked.
    FoundWord Plan;
    // How many cells of Plan have been tapped: Cells[Step] is the next to tap and Cells[Step - 1]
    // the last one tapped.
    size_t Step = 0;
    Expect Expecting = Expect::Nothing;
    uint32_t ScoreBefore = 0;
    // A blast: the second tap on the same tile.
    bool BlastPending = false;
    BoardCell BlastCell;

    // The record as the previous NextInput call saw it; meaningless until HaveBefore is set.
    GameState Before{};
    bool HaveBefore = false;
};

// NextInput takes no argument, so it reaches the Player on PlaySoak's stack through this pointer.
// Two soaks at once would therefore share it.
Player* player = nullptr;

// Counts before it compares, so the tenth break is still printed and the eleventh is only counted.
void Break(Player& p, const std::string& what) {
    ++p.Tally.InvariantBreaks;
    if (p.Tally.InvariantBreaks <= BreaksShownInFull) {
        *p.Errors << "tessaloom-soak: event " << p.EventsPlayed << ", round " << Game.Round << ", phase "
                  << Game.Phase << ": " << what << '\n';
    }
}

bool Chance(Player& p, double odds) { return std::uniform_real_distribution<double>(0, 1)(p.Random) < odds; }

void Tap(Point client) {
    const Point screen = ClientToScreen(ThisRun.MainWindow, client);
    headless::PushTap(screen.X, screen.Y);
}

// Passes the middle on unconverted, unlike Tap, so the rectangle must already be in screen
// coordinates.
void TapScreen(const Rect& r) { headless::PushTap((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2); }

// A point inside the cell as the board maps taps: odd columns of an offset
// round sit half a tile higher.
Point CellPoint(BoardCell cell) {
    const int x = cell.Column * CellSize + CellSize / 2;
    // A raised tile in row 2 spans 1.5 to 2.5 cell heights, so its middle is at exactly 2 *
    // CellSize.
    if (Game.OffsetColumns && cell.Column % 2 == 1) return {x, cell.Row * CellSize};
    return {x, cell.Row * CellSize + CellSize / 2};
}

// In an offset round the top cell of an odd column has its middle on the board's upper edge, so
// the player leaves it alone.
bool Tappable(BoardCell cell) { return !(Game.OffsetColumns && cell.Column % 2 == 1 && cell.Row == 0); }

// Writes 0 for a moving or untappable cell; the finder rejects anything outside A..Z, so no
// planned word runs through such a cell.
BoardLetters LettersAtRest() {
    BoardLetters b;
    b.OffsetColumns = Game.OffsetColumns != 0;
    for (int r = 0; r < FinderRows; ++r) {
        for (int c = 0; c < FinderColumns; ++c) {
            const Tile& t = Game.Board[r][c];
            const bool free = (t.Flags & TileMovingMask) == 0 && Tappable({r, c});
            b.Letter[r][c] = free ? t.Letter : u'\0';
        }
    }
    return b;
}

// How much a word does for the round's goal: 0 nothing, more is better.
int GoalValue(const std::string& word) {
    if (word.size() < Game.GoalMinLength) return 0;
    switch (Game.GoalKind) {
    case LetterQuota: {
        int quota[26];
        // Counts down in a copy so the game record stays untouched. With a quota of two e and one
        // t, "tree" covers t, e and e, giving 3 units and a value of 30; a third e would add
        // nothing.
        for (int i = 0; i < 26; ++i) quota[i] = Game.GoalLetters[i];
        int units = 0;
        for (char c : word) {
            if (quota[c - 'a'] > 0) {
                --quota[c - 'a'];
                ++units;
            }
        }
        return units * 10;
    }
    case Prefix:
    case Suffix: {
        const size_t n = Game.AffixLength;
        // Also keeps word.size() - n below from wrapping when the affix is longer than the word.
        if (n == 0 || n > word.size()) return 0;
        std::string affix;
        // For an affix goal GoalLetters is read as the characters themselves, not as counts per
        // letter. They are compared with lower-case words.
        for (size_t i = 0; i < n; ++i) affix += static_cast<char>(Game.GoalLetters[i]);
        const bool fits = Game.GoalKind == Prefix ? word.compare(0, n, affix) == 0
                                                  : word.compare(word.size() - n, n, affix) == 0;
        return fits ? 10 : 0;
    }
    default:
        return 10;
    }
}

// Whether this word would leave the Easy reserve empty (which ends the game
// unless the word also meets the goal).
bool EmptiesReserve(const std::string& word) {
    if (Game.Level != LevelEasy) return false;
    uint32_t f = Game.TimeFactor;
    // Integer arithmetic: a factor of 100 becomes 125. A word of 8 points then adds 1000, so a
    // reserve of 5000 comes to 6000 and counts as emptied, while 5001 does not.
    if (Game.OffsetColumns) f = f * 125 / 100;
    return Game.TimeRemaining + f * SoakWordPoints(word) <= 6000;
}

// Predicts whether this one word finishes the round. A quota must be brought to zero for every
// letter; the other goals need a fitting word when just one is left to find.
bool MeetsGoal(const std::string& word) {
    if (GoalValue(word) == 0) return false;
    if (Game.GoalKind == LetterQuota) {
        int quota[26];
        for (int i = 0; i < 26; ++i) quota[i] = Game.GoalLetters[i];
        for (char c : word) {
            if (quota[c - 'a'] > 0) --quota[c - 'a'];
        }
        return std::all_of(quota, quota + 26, [](int q) { return q == 0; });
    }
    return Game.WordsLeft == 1;
}

// The next word to pick, or none (then the player blasts).
bool ChooseWord(Player& p, FoundWord& out) {
    std::vector<FoundWord> found = FindWords(LettersAtRest(), *p.Words);
    const FoundWord* best = nullptr;
    long bestScore = 0;
    for (const FoundWord& w : found) {
        const bool wins = MeetsGoal(w.Word);
        // A winning word is exempt because it ends the round even if it drains the reserve.
        if (!wins && EmptiesReserve(w.Word)) continue;
        const int goal = GoalValue(w.Word);
        long score = 0;
        if (wins) {
            score = 1000000;
        } else if (goal > 0) {
            // The parts cannot spill into each other: length adds at most 800 and points at most
            // 99, less than one goal step. A goal value of 10, 5 letters and 23 points give
            // 100523. Eight quota units reach 800899, still below the 1000000 of a winning word.
            score = 10000L * goal + 100L * static_cast<long>(w.Word.size()) + SoakWordPoints(w.Word) % 100;
        } else if (p.NonGoalWords < 3 && w.Word.size() >= 6) {
            // Long words refresh the board and buy time when nothing fits.
            score = 100L * static_cast<long>(w.Word.size()) + SoakWordPoints(w.Word) % 100;
        }
        // Starting from 0 with a strict comparison leaves out words that scored nothing, and gives
        // a tie to the word found first.
        if (score > bestScore) {
            bestScore = score;
            best = &w;
        }
    }
    if (best == nullptr) return false;
    // Updated when the word is chosen, not when the game accepts it.
    p.NonGoalWords = GoalValue(best->Word) > 0 ? 0 : p.NonGoalWords + 1;
    out = *best;
    return true;
}

BoardCell BlastTarget(Player& p) {
    // Hard letters go first; otherwise any tile.
    std::vector<BoardCell> hard, any;
    for (int r = 0; r < BoardRows; ++r) {
        for (int c = 0; c < BoardColumns; ++c) {
            // Excludes at most the top cell of the odd columns, so the list of all tiles is never
            // empty and size() - 1 below cannot wrap.
            if (!Tappable({r, c})) continue;
            any.push_back({r, c});
            const char16_t l = Game.Board[r][c].Letter;
            if (l == u'J' || l == u'Q' || l == u'X' || l == u'Z' || l == u'V' || l == u'K' || l == u'W') {
                hard.push_back({r, c});
            }
        }
    }
    // The odds are drawn only if there is a hard letter, so a board without one uses up one random
    // number fewer.
    const std::vector<BoardCell>& from = !hard.empty() && Chance(p, 0.7) ? hard : any;
    return from[std::uniform_int_distribution<size_t>(0, from.size() - 1)(p.Random)];
}

// The outcome of the move made before this one, as the player predicted it.
void CheckPrediction(Player& p) {
    switch (p.Expecting) {
    case Expect::Nothing:
        return;
    case Expect::Pick: {
        // PlayMove has already advanced Step past the tapped cell, hence the - 1. After the second
        // tap Step is 2, so the path must hold two tiles and end in Cells[1].
        const BoardCell want = p.Plan.Cells[p.Step - 1];
        const bool picked = Game.PathLength == static_cast<int>(p.Step) &&
                            Game.SelectionPath[p.Step - 1].Row == want.Row &&
                            Game.SelectionPath[p.Step - 1].Column == want.Column;
        if (!picked) {
            Break(p, "a tap on a free neighbouring tile did not pick it (word " + p.Plan.Word + ")");
            // Abandons the word; whatever is still picked is dropped by PlayMove before it plans
            // another.
            p.Plan = {};
        }
        break;
    }
    case Expect::Accepted:
        // From 120 points, a 15-point word must give exactly 135. If it won the round, WinRound
        // has added a bonus as well, so 135 is then only the lower bound.
        if (Game.Score < p.ScoreBefore + SoakWordPoints(p.Plan.Word)) {
            Break(p, "the word " + p.Plan.Word + " was not scored as its points");
        } else if (Game.Phase != PhaseRoundWon && Game.Score != p.ScoreBefore + SoakWordPoints(p.Plan.Word)) {
            Break(p, "the word " + p.Plan.Word + " scored more than its points");
        } else {
            ++p.Tally.Words;
        }
        p.Plan = {};
        break;
    }
    // Each prediction is checked once; without the reset the next call would judge a move that was
    // never made.
    p.Expecting = Expect::Nothing;
}

// Gives rounds 22 to 33 at Easy and 6 to 17 otherwise, drawn anew for each game.
int GiveUpRoundFor(Player& p) {
    // Past the table rounds at Easy (20), a few rounds in at Medium and Hard.
    const int first = Game.Level == LevelEasy ? 22 : 6;
    return first + static_cast<int>(p.Random() % 12);
}

void CheckInvariants(Player& p) {
    for (const std::string& b : CheckRecord(Game, headless::Now())) Break(p, b);
    if (p.HaveBefore) {
        const GameState& before = p.Before;
        // Recognised from the record alone. The test on the earlier record keeps a game that waits
        // at round 1 over several calls from being counted again.
        const bool newGame = Game.Phase == PhaseReady && Game.Round == 1 && Game.Score == 0 &&
                             !(before.Phase == PhaseReady && before.Round == 1);
        const bool levelChanged = Game.Level != before.Level || (Game.Phase == PhaseIdle && before.Phase != PhaseIdle);
        if (newGame) {
            ++p.Tally.Games;
            p.GiveUpRound = GiveUpRoundFor(p);
        }
        // CheckStep compares two successive states of one game. A new game or a changed level
        // resets values, which would show up as false breaks.
        if (!newGame && !levelChanged) {
            for (const std::string& b : CheckStep(before, Game)) Break(p, b);
        }
        // Counts the change into the phase, since the phase lasts over several calls.
        if (Game.Phase == PhaseRoundWon && before.Phase != PhaseRoundWon) ++p.Tally.RoundsWon;
    }
    if (Game.Phase != PhaseIdle) p.Tally.HighestRound = std::max(p.Tally.HighestRound, static_cast<int>(Game.Round));
    // Must come last: every comparison above needs the previous record.
    p.Before = Game;
    p.HaveBefore = true;
}

// Handles a dialog over two calls: the first makes the choices or types the name and sets a flag,
// the next finds the flag set and taps Done. Other dialogs go straight to Done.
bool HandleDialog(Player& p) {
    const int id = TopDialogId();
    if (id == SettingsDialogId) {
        if (!p.SettingsChosen) {
            p.SettingsChosen = true;
            // The first visit sets the level under test. Later visits change only sound and
            // colours, so the level holds for the whole run.
            if (!p.LevelSet) {
                p.LevelSet = true;
                if (!ChooseControlItem(TopDialogControl(LevelListId), p.Run->Level)) Break(p, "the level list refused");
            } else {
                ChooseControlItem(TopDialogControl(SoundListId), static_cast<int>(p.Random() % 2));
                ChooseControlItem(TopDialogControl(ColoursListId), static_cast<int>(p.Random() % 2));
            }
            return true;
        }
    } else if (id == HighScoreNameDialogId && !p.NameTyped) {
        p.NameTyped = true;
        for (char16_t c : std::u16string(u"Soak")) {
            InputEvent e;
            e.Kind = InputKind::TextChar;
            e.Char = c;
            headless::PushInput(e);
        }
        return true;
    }
    const Rect done = DoneButtonRect();
    if (RectIsEmpty(done)) {
        Break(p, "a dialog without a Done button");
        return false;
    }
    // Cleared along with the tap on Done, so that the next dialog is filled in afresh.
    p.SettingsChosen = false;
    p.NameTyped = false;
    TapScreen(done);
    return true;
}

void OpenMenu(int command) { PostToWindow(ThisRun.MainWindow, MsgCommand, static_cast<uintptr_t>(command), 0); }

// One move on the main window during a round in play.
void PlayMove(Player& p) {
    // Comes before everything else so that no clock step or chance event separates the two taps;
    // the second has to fall within the double-tap window.
    if (p.BlastPending) {
        p.BlastPending = false;
        Tap(CellPoint(p.BlastCell));
        return;
    }
    if (!p.Plan.Cells.empty()) {
        // A three-tile word takes four taps: the first when it is planned, two here as Step goes
        // from 1 to 3, and then the last tile again to submit it.
        if (p.Step < p.Plan.Cells.size()) {
            Tap(CellPoint(p.Plan.Cells[p.Step]));
            ++p.Step;
            p.Expecting = Expect::Pick;
        } else {
            // Taken before the tap, since CheckPrediction measures the gain from here.
            p.ScoreBefore = Game.Score;
            Tap(CellPoint(p.Plan.Cells.back()));
            p.Expecting = Expect::Accepted;
        }
        return;
    }
    // Now and then what players do besides spelling.
    if (Chance(p, 0.004)) {
        Tap({120, 250});  // below the board: pause
        return;
    }
    if (Chance(p, 0.002)) {
        InputEvent e;
        e.Kind = InputKind::ProgramDeactivate;
        headless::PushInput(e);
        // The next call that finds no box or dialog open sends the matching activation.
        p.Reactivate = true;
        return;
    }
    if (Chance(p, 0.001)) {
        OpenMenu(MenuSettings);
        return;
    }
    if (Chance(p, 0.00005)) {
        OpenMenu(MenuNewGame);
        return;
    }
    if (Game.PathLength != 0) {
        // Drop what is left picked. A lone tile tapped again within the
        // double-tap window would blast, so let the window pass first.
        if (!p.DropWaited) {
            p.DropWaited = true;
            headless::AdvanceClock(600);
            return;
        }
        Tap(CellPoint({Game.SelectionPath[0].Row, Game.SelectionPath[0].Column}));
        return;
    }
    if (p.DropWaited) {
        // ...and before the next tap, in case it lands on the dropped tile.
        p.DropWaited = false;
        headless::AdvanceClock(600);
        return;
    }
    // GiveUpRound stays 0 until CheckInvariants has seen a new game begin, and 0 means keep
    // trying.
    if (p.GiveUpRound != 0 && Game.Round >= p.GiveUpRound) {
        // Giving up: let the clock run out, or at Easy spend the reserve on
        // the shortest words there are.
        if (Game.Level != LevelEasy) {
            headless::AdvanceClock(5000);
            return;
        }
        // 200 words are enough to pick a poor one from. EmptiesReserve is not consulted here,
        // because running dry is the aim. If nothing is found, the normal choice below ends in a
        // blast.
        std::vector<FoundWord> found = FindWords(LettersAtRest(), *p.Words, 200);
        if (!found.empty()) {
            p.Plan = *std::min_element(found.begin(), found.end(), [](const FoundWord& a, const FoundWord& b) {
                return SoakWordPoints(a.Word) < SoakWordPoints(b.Word);
            });
            p.Step = 1;
            Tap(CellPoint(p.Plan.Cells[0]));
            p.Expecting = Expect::Pick;
            return;
        }
    }
    FoundWord next;
    if (ChooseWord(p, next)) {
        p.Plan = next;
        p.Step = 1;
        Tap(CellPoint(p.Plan.Cells[0]));
        p.Expecting = Expect::Pick;
        return;
    }
    // Remembered because the second tap must hit the same tile to blast it.
    p.BlastCell = BlastTarget(p);
    p.BlastPending = true;
    Tap(CellPoint(p.BlastCell));
}

bool NextInput() {
    Player& p = *player;
    // Both checks come before any new input, so they see just what the last step did, and they
    // still run after the close was sent.
    CheckInvariants(p);
    CheckPrediction(p);
    if (p.CloseSent) return false;
    if (ThisRun.MainWindow == nullptr || !IsWindow(ThisRun.MainWindow)) return false;
    // With a box or dialog open the close has to wait: the code below answers it first, so a run
    // can go somewhat past its number of events.
    if (p.EventsPlayed >= p.Run->Events) {
        if (OpenMessageBox() == nullptr && TopDialog() == nullptr) {
            p.CloseSent = true;
            PostToWindow(ThisRun.MainWindow, MsgClose, 0, 0);
            return true;
        }
    }
    ++p.EventsPlayed;

    // Looked at before the dialogs, as a message box can stand on top of one. Yes is preferred, so
    // questions are agreed to.
    if (Window* box = OpenMessageBox()) {
        Rect place = MessageBoxButtonRect(box, AnswerYes);
        if (RectIsEmpty(place)) place = MessageBoxButtonRect(box, AnswerOk);
        if (RectIsEmpty(place)) {
            Break(p, "a message box without Yes or OK");
            return false;
        }
        TapScreen(place);
        return true;
    }
    if (TopDialog() != nullptr) return HandleDialog(p);
    if (p.Reactivate) {
        p.Reactivate = false;
        InputEvent e;
        e.Kind = InputKind::ProgramActivate;
        headless::PushInput(e);
        return true;
    }
    // Repeats until the Settings dialog has come up and HandleDialog has chosen the level; no
    // round is played before that.
    if (!p.LevelSet) {
        OpenMenu(MenuSettings);
        return true;
    }
    // A word planned before a pause or a change of phase no longer fits the selection, so it is
    // dropped.
    p.Plan = Game.Phase == PhasePlaying && !Game.Paused ? p.Plan : FoundWord{};
    if (Game.Phase != PhasePlaying) p.BlastPending = false;
    // PauseGame leaves AnimationRunning as it is, so a paused game must skip this branch or the
    // player would wait for frames forever.
    if (Game.AnimationRunning && !Game.Paused) {
        headless::AdvanceClock(SoakFrameMs);
        return true;
    }
    // PhaseReady also has Paused set, but there it only means that a tap is awaited.
    if (Game.Paused && Game.Phase != PhaseReady && Chance(p, 0.3)) {
        headless::AdvanceClock(1000);  // the clock must stand still meanwhile
        return true;
    }
    if (Game.Phase != PhasePlaying || Game.Paused) {
        p.Plan = {};
        p.BlastPending = false;
        // One tap serves every case, since HandleTap decides by phase whether it starts a game,
        // begins a round, moves on or resumes.
        Tap({108, 84});
        return true;
    }
    PlayMove(p);
    return true;
}

}  // namespace

SoakTally PlaySoak(const SoakRun& run, const WordTrie& words, std::ostream& errors) {
    Player p;
    p.Run = &run;
    p.Words = &words;
    p.Errors = &errors;
    // The same seed repeats the player's choices, at least with the same standard library, whose
    // distributions are its own.
    p.Random.seed(run.Seed);
    player = &p;

    std::string dir = (std::filesystem::temp_directory_path() / "tessaloom-soak-XXXXXX").string();
    // mkdtemp replaces the X's in place, so from here on dir holds the real path.
    if (mkdtemp(dir.data()) == nullptr) {
        errors << "tessaloom-soak: cannot make a temporary store\n";
        p.Tally.InvariantBreaks = 1;
        return p.Tally;
    }
    headless::InstallHeadless(run.Seed);
    SetStoreRoot(dir);
    // The directory is new, so this folder does not exist and the run finds no help in it.
    SetHelpFolder(dir + "/no-help");
    headless::SetInputSource(NextInput);
    const int status = RunProgram();
    // The source is detached before the backend goes and before the Player pointer is cleared, as
    // NextInput uses both.
    headless::SetInputSource(nullptr);
    headless::UninstallHeadless();
    SetStoreRoot("");
    SetHelpFolder("");
    std::error_code ignored;
    // With an error code a failed removal neither throws nor counts as a break.
    std::filesystem::remove_all(dir, ignored);
    player = nullptr;
    if (status != 0) {
        errors << "tessaloom-soak: the program did not start\n";
        ++p.Tally.InvariantBreaks;
    }
    return p.Tally;
}
