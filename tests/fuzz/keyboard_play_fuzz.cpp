// Fuzz target: keyboard play on random boards mixed with taps and waits,
// in the real program. The input lays out a board (letters from a small
// alphabet, so words and doubles are common; square or offset), then
// events of two bytes: a key of the player (a letter, Enter, Backspace,
// Escape, Space), a tap on a cell or below the board, a wait of a few
// frames or of seconds. Across every key the check holds that keyboard play
// never blasts or submits unasked: only Enter submits, and only a word of
// 3 letters or more picked before it; no key blasts. A submit shows as the
// word sounds (190 accepted, 191 rejected), a blast as its sound (192), and
// both as tiles starting to clear and a submit as a higher score; time does
// not pass during a key, so no tile starts clearing on its own.
#include "fuzz_targets.h"

#include <sstream>
#include <string>

#include "fuzz_script.h"

#include "programs/headless/script_runner.h"
#include "state/records.h"
#include "state/run_state.h"

namespace {

constexpr size_t MaxEvents = 120;
constexpr char Alphabet[] = "AEISTRNOLCQUDP";

int ClearingTiles() {
    int count = 0;
    for (const auto& row : Game.Board)
        for (const Tile& tile : row) count += (tile.Flags & TileClearing) != 0;
    return count;
}

// The board at rest, from the input's bytes.
void LayBoard(const uint8_t* bytes, size_t count, bool offset) {
    for (int r = 0; r < BoardRows; ++r) {
        for (int c = 0; c < BoardColumns; ++c) {
            const size_t i = static_cast<size_t>(r * BoardColumns + c);
            Tile& tile = Game.Board[r][c];
            tile.Letter = char16_t(Alphabet[(i < count ? bytes[i] : i * 7) % (sizeof Alphabet - 1)]);
            tile.Flags = 0;
            tile.ClearCountdown = 0;
            tile.FallSpeed = 0;
            tile.Top = static_cast<int16_t>(r * CellSize);
        }
    }
    Game.OffsetColumns = offset ? 1 : 0;
    Game.PathLength = 0;
    Game.WordLength = 0;
    Game.CurrentWord[0] = 0;
}

struct Before {
    bool Active = false;
    char16_t Key = 0;
    size_t LogSize = 0;
    int Clearing = 0;
    int WordLength = 0;
    uint32_t Score = 0;
};

class KeysScript : public FuzzScript {
public:
    KeysScript(const uint8_t* data, size_t size, const std::ostringstream& log) : FuzzScript(data, size), log_(log) {}

protected:
    std::string NextLine() override {
        CheckLastKey();
        return Next();
    }

private:

    // What the last key did, now that its taps have been handled.
    void CheckLastKey() {
        if (!last_.Active) return;
        last_.Active = false;
        const std::string since = log_.str().substr(last_.LogSize);
        const bool submitted = since.find("sound 190") != std::string::npos ||
                               since.find("sound 191") != std::string::npos;
        FuzzCheck(since.find("sound 192") == std::string::npos, "no key blasts a row");
        const bool mayClear = last_.Key == u'\n' && last_.WordLength >= 3;
        FuzzCheck(!submitted || mayClear, "only Enter after a word of 3 letters or more submits");
        FuzzCheck(ClearingTiles() <= last_.Clearing || mayClear, "no key but Enter on a word starts a clearing");
        // A key may start a new game, which sets the score back to 0.
        FuzzCheck(Game.Score <= last_.Score || mayClear, "no key but Enter on a word scores");
    }

    std::string Key(char16_t key) {
        last_ = {true, key, log_.str().size(), ClearingTiles(), Game.WordLength, Game.Score};
        switch (key) {
        case u'\n': return "keys \\n";
        case u'\b': return "keys \\b";
        case 0x1B: return "keys \\e";
        default: return std::string("keys ") + char(key);
        }
    }

    std::string Event() {
        const uint8_t kind = Byte(), a = Byte();
        switch (kind % 12) {
        case 0: case 1: case 2: case 3: case 4: case 5:
            return Key(char16_t(u'a' + (Alphabet[a % (sizeof Alphabet - 1)] - 'A')));
        case 6: {
            static const char16_t controls[] = {u'\n', u'\n', u'\b', 0x1B, u' '};
            return Key(controls[a % 5]);
        }
        case 7:
        case 8:  // a tap on a cell: the player's own, which may pick, drop, blast or submit
            return "tap " + std::to_string((a % BoardColumns) * CellSize + 12) + " " +
                   std::to_string((a / BoardColumns % BoardRows) * CellSize + 12);
        case 9:
            return "tap 120 " + std::to_string(BoardRows * CellSize + 8 + a % 40);
        case 10:
            return "wait " + std::to_string(a * 3);
        default:
            return "wait " + std::to_string(a * 200);
        }
    }

    std::string Next() {
        switch (step_++) {
        case 0: return "menu 201";
        case 1: return "answer yes";
        case 2: return "tap 100 100";
        case 3: {
            const uint8_t layout = Byte();
            const size_t count = size_ - at_ < 72 ? size_ - at_ : 72;
            LayBoard(data_ + at_, count, (layout & 1) != 0);
            at_ += count;
            ThisRun.LastTappedCell = NoTappedCell;
            return "wait 0";
        }
        default:
            if (events_ >= MaxEvents || at_ >= size_) return {};
            ++events_;
            return Event();
        }
    }

    const std::ostringstream& log_;
    size_t events_ = 0;
    int step_ = 0;
    Before last_;
};

}  // namespace

void FuzzKeyboardPlay(const uint8_t* data, size_t size) {
    DriverOptions options;
    options.ScriptPath = "keyboard-fuzz";
    options.DataDir = "/nonexistent/tessaloom-no-help";
    std::ostringstream log;
    std::ostringstream errors;
    KeysScript lines(data, size, log);
    std::istream script(&lines);
    const int status = RunScript(options, script, log, errors);
    FuzzCheck(status == DriverOk, "every line of the keyboard fuzz script is carried out");
}
