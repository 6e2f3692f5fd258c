// Keyboard play: planning the taps a key asks for, and the layer over a
// backend that hands them over in the key's place.
//
// The plans lean on what a tap does on the board: a tap on a tile that
// touches the selection extends it; on another tile it starts a new word
// with that tile; on the first picked tile of two or more it drops them
// all. Two taps are never made where the second could be a double tap: on a
// lone picked tile, or on the tile a tap has just dropped.
#include "app/keyboard_play.h"

#include <bitset>
#include <deque>
#include <unordered_set>

#include "app/main_window.h"
#include "board/board_tap.h"
#include "board/selection.h"
#include "platform/shell/shell_menu_bar.h"
#include "platform/message/message.h"
#include "platform/window/window.h"
#include "platform/window/window_activation.h"
#include "state/records.h"
#include "state/run_state.h"

namespace {

using platform::Point;

// Where the layer taps when only the tap counts (idle, ready, paused, won,
// over): the middle of the board. And the tap below the board that pauses.
constexpr Point BoardMiddle{BoardColumns * CellSize / 2, BoardRows * CellSize / 2};
constexpr Point BelowBoard{BoardColumns * CellSize / 2, BoardRows * CellSize + 38};
// Beyond this many steps the search for a selection gives up (a board no
// letter bag deals: dozens of one letter); the letter then plays nothing.
constexpr int SearchBudget = 200000;

// The Q tile picked by typing Q, whose U the player may type next.
struct TypedQ {
    int PathLength = 0;  // 0: none
    CellPos Cell{};
};
TypedQ typed_q;

struct Selection {
    int Count = 0;
    CellPos Cells[MaxPathLength];
};

int LettersOf(char16_t letter) { return letter == u'Q' ? 2 : 1; }

bool SameCell(const CellPos& a, const CellPos& b) { return a.Row == b.Row && a.Column == b.Column; }

// A cell a tap reaches: all but the hidden upper halves of an offset round.
bool Tappable(int row, int column) { return !(Game.OffsetColumns == 1 && (column & 1) && row == 0); }

// A tile a tap could pick now (leaving aside whether it touches the selection).
bool Pickable(int row, int column) {
    const Tile& tile = Game.Board[row][column];
    return Tappable(row, column) && (tile.Flags & TileMovingMask) == 0 && tile.Letter >= u'A' && tile.Letter <= u'Z';
}

bool Selected(int row, int column) { return (Game.Board[row][column].Flags & TileSelected) != 0; }

Point CellPoint(const CellPos& cell) {
    const bool raised = Game.OffsetColumns == 1 && (cell.Column & 1);
    return {cell.Column * CellSize + CellSize / 2, cell.Row * CellSize + (raised ? 0 : CellSize / 2)};
}

Selection CurrentSelection() {
    Selection s;
    for (int i = 0; i < Game.PathLength && i < MaxPathLength; ++i) s.Cells[s.Count++] = Game.SelectionPath[i];
    return s;
}

bool TouchesAny(int row, int column, const Selection& s) {
    for (int i = 0; i < s.Count; ++i) {
        if (CellsTouch(row, column, s.Cells[i])) return true;
    }
    return false;
}

// The top-left-most selection that spells `letters` (one tile letter each,
// 'Q' for the Q tile): cells compared in picking order, each by row, then
// column. Cells already picked may be used again (the plan drops them first).
class SelectionSearch {
public:
    SelectionSearch(const char16_t* letters, int count) : letters_(letters), count_(count) {}

    bool Find(Selection& out) {
        if (!Grow()) return false;
        out = found_;
        return true;
    }

private:
    using Used = std::bitset<BoardRows * BoardColumns>;

    bool Grow() {
        if (found_.Count == count_) return true;
        const char16_t letter = letters_[found_.Count];
        for (int row = 0; row < BoardRows; ++row) {
            for (int column = 0; column < BoardColumns; ++column) {
                if (++steps_ > SearchBudget) return false;
                const int index = row * BoardColumns + column;
                if (used_[size_t(index)] || Game.Board[row][column].Letter != letter || !Pickable(row, column)) continue;
                if (found_.Count > 0 && !TouchesAny(row, column, found_)) continue;
                used_.set(size_t(index));
                found_.Cells[found_.Count++] = CellPos{row, column};
                // What can follow depends only on the cells taken, so a set
                // that led nowhere is not tried again in another order.
                if (failed_.count(used_) == 0 && RestWithinReach()) {
                    if (Grow()) return true;
                    failed_.insert(used_);
                }
                --found_.Count;
                used_.reset(size_t(index));
            }
        }
        return false;
    }

    // Whether each letter still to come has a tile near enough: the k-th
    // next one at most k steps from the cells taken.
    bool RestWithinReach() const {
        const int ahead = count_ - found_.Count;
        if (ahead == 0) return true;
        int distance[BoardRows][BoardColumns];
        CellPos queue[BoardRows * BoardColumns];
        int head = 0, tail = 0;
        for (int r = 0; r < BoardRows; ++r) {
            for (int c = 0; c < BoardColumns; ++c) distance[r][c] = -1;
        }
        for (int i = 0; i < found_.Count; ++i) {
            distance[found_.Cells[i].Row][found_.Cells[i].Column] = 0;
            queue[tail++] = found_.Cells[i];
        }
        while (head < tail) {
            const CellPos from = queue[head++];
            if (distance[from.Row][from.Column] >= ahead) continue;
            for (int r = from.Row - 1; r <= from.Row + 1; ++r) {
                for (int c = from.Column - 1; c <= from.Column + 1; ++c) {
                    if (r < 0 || r >= BoardRows || c < 0 || c >= BoardColumns || distance[r][c] >= 0) continue;
                    if (!Pickable(r, c) || !CellsTouch(r, c, from)) continue;
                    distance[r][c] = distance[from.Row][from.Column] + 1;
                    queue[tail++] = CellPos{r, c};
                }
            }
        }
        for (int k = 1; k <= ahead; ++k) {
            const char16_t letter = letters_[found_.Count + k - 1];
            bool near = false;
            for (int r = 0; r < BoardRows && !near; ++r) {
                for (int c = 0; c < BoardColumns && !near; ++c) {
                    near = distance[r][c] >= 1 && distance[r][c] <= k && Game.Board[r][c].Letter == letter;
                }
            }
            if (!near) return false;
        }
        return true;
    }

    const char16_t* letters_;
    int count_;
    Selection found_;
    Used used_;
    std::unordered_set<Used> failed_;
    int steps_ = 0;
};

// Collects the taps of a plan; a tap that would not land on the main window
// (the raised input panel covers it) spoils the plan.
class Plan {
public:
    explicit Plan(KeyTaps& taps) : taps_(taps) { taps_.Count = 0; }

    void Tap(Point client) {
        const Point screen = platform::ClientToScreen(ThisRun.MainWindow, client);
        if (taps_.Count >= KeyTaps::MaxTaps || platform::WindowAtScreenPoint(screen) != ThisRun.MainWindow) {
            ok_ = false;
            return;
        }
        taps_.Points[taps_.Count++] = screen;
        tapped_ = true;
    }
    void Tap(const CellPos& cell) { Tap(CellPoint(cell)); }

    // Drops the whole selection. Two or more picked: the first of them. A
    // lone one would blast if tapped soon again, so a neighbour joins it
    // first and the pair is dropped.
    void Drop(const Selection& s) {
        if (s.Count == 0) return;
        if (s.Count >= 2) {
            Tap(s.Cells[0]);
            return;
        }
        const CellPos lone = s.Cells[0];
        for (int row = 0; row < BoardRows; ++row) {
            for (int column = 0; column < BoardColumns; ++column) {
                if (Selected(row, column) || !Pickable(row, column) || !CellsTouch(row, column, lone)) continue;
                Tap(CellPos{row, column});
                Tap(lone);
                return;
            }
        }
        ok_ = false;  // nothing to pair it with: leave the selection as it is
    }

    // Picks `target` on a board with nothing picked. The tile a tap has
    // just dropped would blast if its tap came within the double-tap time,
    // so another tile not touching it is tapped first (its pick is dropped
    // by the next tap, which does not touch it).
    void Pick(const Selection& target) {
        if (target.Count == 0) return;
        const CellPos first = target.Cells[0];
        if (!tapped_ && SameCell(ThisRun.LastTappedCell, first)) {
            bool placed = false;
            for (int row = 0; row < BoardRows && !placed; ++row) {
                for (int column = 0; column < BoardColumns && !placed; ++column) {
                    if (!Tappable(row, column) || CellsTouch(row, column, first)) continue;
                    Tap(CellPos{row, column});
                    placed = true;
                }
            }
            if (!placed) ok_ = false;
        }
        for (int i = 0; i < target.Count; ++i) Tap(target.Cells[i]);
    }

    bool Tapped() const { return tapped_; }
    // Ends the plan: a spoilt one makes no taps at all.
    void Finish() {
        if (!ok_) taps_.Count = 0;
    }

private:
    KeyTaps& taps_;
    bool ok_ = true;
    bool tapped_ = false;
};

// The top-left-most tile with `letter` that extends the selection by a tap.
bool FindExtension(char16_t letter, CellPos& out) {
    if (Game.PathLength >= MaxPathLength || Game.WordLength + LettersOf(letter) > MaxWordLength) return false;
    for (int row = 0; row < BoardRows; ++row) {
        for (int column = 0; column < BoardColumns; ++column) {
            if (Game.Board[row][column].Letter != letter || Selected(row, column) || !Pickable(row, column)) continue;
            if (Game.PathLength > 0 && !IsNextToSelection(row, column)) continue;
            out = CellPos{row, column};
            return true;
        }
    }
    return false;
}

bool TypedQStillPicked() {
    if (typed_q.PathLength == 0 || typed_q.PathLength != Game.PathLength) return false;
    const CellPos& last = Game.SelectionPath[Game.PathLength - 1];
    return SameCell(last, typed_q.Cell) && Game.Board[last.Row][last.Column].Letter == u'Q' &&
           Selected(last.Row, last.Column);
}

void PlanLetter(char16_t letter, Plan& plan) {
    const Selection current = CurrentSelection();
    CellPos next;
    Selection target;
    if (FindExtension(letter, next)) {
        target = current;
        target.Cells[target.Count++] = next;
        if (current.Count > 0) {
            plan.Tap(next);
        } else {
            plan.Pick(target);
        }
    } else {
        char16_t letters[MaxPathLength + 1];
        int count = 0, wordLength = LettersOf(letter);
        for (int i = 0; i < current.Count; ++i) {
            letters[count++] = Game.Board[current.Cells[i].Row][current.Cells[i].Column].Letter;
            wordLength += LettersOf(letters[count - 1]);
        }
        letters[count++] = letter;
        if (count > MaxPathLength || wordLength > MaxWordLength) return;
        if (!SelectionSearch(letters, count).Find(target)) return;
        plan.Drop(current);
        plan.Pick(target);
    }
    if (letter == u'Q') typed_q = TypedQ{target.Count, target.Cells[target.Count - 1]};
}

// Whether the keyboard's keys are the main window's now.
bool GameHasKeyboard() {
    platform::Window* main = ThisRun.MainWindow;
    if (main == nullptr || !platform::IsWindow(main)) return false;
    if (!main->Enabled || !main->Visible || platform::ActiveWindow() != main) return false;
    platform::Window* focus = platform::FocusedWindow();
    if (focus != nullptr && focus != main) return false;
    return platform::StylusCapture() == nullptr && platform::OpenMenuPopup() == nullptr;
}

enum class GameKey { None, Letter, Enter, Backspace, Escape, Space };

GameKey KindOf(const platform::InputEvent& key, char16_t& letter) {
    using platform::InputKind;
    // Alt+O and Ctrl+Enter are commands for the menus, never play.
    if (key.Alt || key.Ctrl) return GameKey::None;
    if (key.Kind == InputKind::TextChar) {
        if (key.Char >= u'a' && key.Char <= u'z') {
            letter = char16_t(key.Char - u'a' + u'A');
            return GameKey::Letter;
        }
        if (key.Char >= u'A' && key.Char <= u'Z') {
            letter = key.Char;
            return GameKey::Letter;
        }
        return key.Char == u' ' ? GameKey::Space : GameKey::None;
    }
    if (key.Kind != InputKind::KeyDown) return GameKey::None;
    switch (key.Key) {
    case platform::KeyEnter: return GameKey::Enter;
    case platform::KeyBackspace: return GameKey::Backspace;
    case platform::KeyEscape: return GameKey::Escape;
    default: return GameKey::None;
    }
}

}  // namespace

bool KeyboardPlayTaps(const platform::InputEvent& key, KeyTaps& taps) {
    taps.Count = 0;
    char16_t letter = 0;
    const GameKey kind = KindOf(key, letter);
    if (kind == GameKey::None || !GameHasKeyboard()) return false;

    const bool playing = Game.Phase == PhasePlaying && Game.Paused == 0;
    // The U of a Q just typed is already on the board.
    const bool typedU = playing && kind == GameKey::Letter && letter == u'U' && TypedQStillPicked();
    typed_q = TypedQ{};
    if (typedU) return true;

    Plan plan(taps);
    if (!playing) {
        // Only the tap counts: it starts, begins, resumes or continues.
        if (kind != GameKey::Backspace && kind != GameKey::Escape) plan.Tap(BoardMiddle);
        plan.Finish();
        return true;
    }
    switch (kind) {
    case GameKey::Letter:
        PlanLetter(letter, plan);
        break;
    case GameKey::Enter:
        if (Game.PathLength >= 2 && Game.WordLength >= 3) plan.Tap(Game.SelectionPath[Game.PathLength - 1]);
        break;
    case GameKey::Backspace: {
        Selection shorter = CurrentSelection();
        if (shorter.Count == 0) break;
        const Selection current = shorter;
        --shorter.Count;
        plan.Drop(current);
        plan.Pick(shorter);
        break;
    }
    case GameKey::Escape:
        plan.Drop(CurrentSelection());
        break;
    case GameKey::Space:
        plan.Tap(BelowBoard);
        break;
    case GameKey::None:
        break;
    }
    plan.Finish();
    if (taps.Count == 0) typed_q = TypedQ{};
    return true;
}

void ResetKeyboardPlay() { typed_q = TypedQ{}; }

namespace {

platform::Backend inner;  // the backend under the layer
bool installed = false;
std::deque<platform::InputEvent> planned;  // the taps of the last key, down and lift each

bool LayerTakeInput(platform::InputEvent& out) {
    if (planned.empty()) {
        platform::InputEvent event;
        while (inner.TakeInput && inner.TakeInput(event)) {
            KeyTaps taps;
            if (!KeyboardPlayTaps(event, taps)) {
                out = event;
                return true;
            }
            for (int i = 0; i < taps.Count; ++i) {
                platform::InputEvent tap;
                tap.Kind = platform::InputKind::StylusDown;
                tap.X = taps.Points[i].X;
                tap.Y = taps.Points[i].Y;
                planned.push_back(tap);
                tap.Kind = platform::InputKind::StylusUp;
                planned.push_back(tap);
            }
            if (!planned.empty()) break;
        }
        if (planned.empty()) return false;
    }
    out = planned.front();
    planned.pop_front();
    return true;
}

platform::WaitResult LayerWait(bool hasDeadline, uint32_t deadline) {
    if (!planned.empty()) return platform::WaitResult::Input;
    return inner.Wait ? inner.Wait(hasDeadline, deadline) : platform::WaitResult::NoMoreInput;
}

}  // namespace

void InstallKeyboardPlay() {
    if (installed) return;
    inner = platform::CurrentBackend();
    planned.clear();
    ResetKeyboardPlay();
    platform::Backend layer = inner;
    layer.TakeInput = LayerTakeInput;
    layer.Wait = LayerWait;
    platform::InstallBackend(&layer);
    installed = true;
}

void UninstallKeyboardPlay() {
    if (!installed) return;
    platform::InstallBackend(&inner);
    planned.clear();
    installed = false;
}
