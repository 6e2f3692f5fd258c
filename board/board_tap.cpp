// From a tap's pixel to a board cell, and the decision the tap makes there.
#include "board/board_tap.h"

#include "board/clear_animation.h"
#include "board/selection.h"
#include "platform/system/clock.h"
#include "rules/game_flow.h"
#include "rules/game_view.h"
#include "rules/round_clock.h"
#include "rules/word_scoring.h"
#include "state/run_constants.h"
#include "state/run_state.h"

namespace {

bool SameCell(const CellPos& a, int row, int column) { return a.Row == row && a.Column == column; }

// Passes SubmitWord a lower-case, zero-terminated copy and leaves Game.CurrentWord as it is.
// Setting bit 0x20 turns u'Q' (0x51) into u'q' (0x71), which works for letters only. The length
// bound leaves room for the terminator.
void Submit() {
    char16_t word[MaxWordLength + 1];
    int n = 0;
    while (n < MaxWordLength && Game.CurrentWord[n] != 0) {
        word[n] = static_cast<char16_t>(Game.CurrentWord[n] | 0x20);
        ++n;
    }
    word[n] = 0;
    SubmitWord(word);
}

}  // namespace

void HandleBoardTap(int16_t x, int16_t y) {
    // Division rounds toward zero, so a slightly negative pixel would otherwise count as column or
    // row 0.
    if (x < 0 || y < 0) return;
    int column = x / CellSize;
    int row;
    if (Game.OffsetColumns == 1 && (column & 1)) {
        // Odd columns sit half a cell higher, so their row 1 begins at y = CellSize / 2.
        row = (y + CellSize / 2) / CellSize;
        if (row == 0) return;                    // the hidden upper half-cell
        if (row == BoardRows && y < BoardRows * CellSize) return;  // the foot strip
    } else {
        row = y / CellSize;
    }
    // Tested before the column, so a tap below the board pauses at any x.
    if (row >= BoardRows) {
        PauseGame();
        return;
    }
    if (column >= BoardColumns) return;

    uint32_t now = platform::TickCount();
    // A wrapped difference: the distance since the last tap, never negative.
    uint32_t elapsed = now - ThisRun.LastTapTick;
    ThisRun.LastTapTick = now;

    if (Game.Board[row][column].Flags & TileSelected) {
        int i = 0;
        while (i < Game.PathLength && !SameCell(Game.SelectionPath[i], row, column)) ++i;
        ThisRun.LastTappedCell = NoTappedCell;
        if (Game.PathLength == 1 && elapsed <= DoubleTapMs) {
            RowBlast(row, column);
            return;
        }
        if (i == Game.PathLength - 1 && Game.WordLength >= 3) {
            Submit();
            return;
        }
        // A slow tap on the only picked tile drops it but remembers the cell, so a quick second
        // tap there still blasts, through the PathLength == 0 test below.
        if (Game.PathLength == 1) ThisRun.LastTappedCell = CellPos{row, column};
        TruncateSelection(0);
        return;
    }

    if (Game.PathLength == 0 && elapsed <= DoubleTapMs && SameCell(ThisRun.LastTappedCell, row, column)) {
        RowBlast(row, column);
    } else {
        if (!IsNextToSelection(row, column)) TruncateSelection(0);
        TryAddTile(row, column, true);
    }
    ThisRun.LastTappedCell = NoTappedCell;
}

void RowBlast(int row, int column) {
    View.PlaySoundEffect(2);
    // HandleBoardTap turns away row 0 of odd columns, so row - 1 stays at 0 or above.
    bool odd = Game.OffsetColumns == 1 && (column & 1);
    TruncateSelection(0);
    TryAddTile(row, column, false);
    // In an offset round the side cells are the ones half a tile higher.
    int sideRow = odd ? row - 1 : row;
    TryAddTile(sideRow, column - 1, false);
    TryAddTile(sideRow, column + 1, false);
    // Must follow the picks, since it reads SelectionPath. Path order sets the countdowns: with
    // all three picked, the tapped tile gets 1, the left 2 and the right 3.
    StartClearing();
    ChargeRowBlastTime();
}
