// Picking tiles, the two neighbourhood rules and dropping the selection.
#include "board/selection.h"

#include "rules/game_view.h"
#include "state/records.h"

namespace {

// Appends a tile's letters to CurrentWord: a Q tile reads "QU".
void AppendTileLetters(char16_t letter) {
    Game.CurrentWord[Game.WordLength++] = letter;
    if (letter == u'Q') Game.CurrentWord[Game.WordLength++] = u'U';
    Game.CurrentWord[Game.WordLength] = 0;
}

// Must agree with what AppendTileLetters writes, since TryAddTile relies on this count to keep
// CurrentWord within bounds.
int LettersOf(char16_t letter) { return letter == u'Q' ? 2 : 1; }

}  // namespace

bool CellsTouch(int row, int column, const CellPos& picked) {
    int dc = column - picked.Column;
    if (dc < -1 || dc > 1) return false;
    if (!Game.OffsetColumns || dc == 0) return row >= picked.Row - 1 && row <= picked.Row + 1;
    // An odd-column cell r overlaps the even-column cells r - 1 and r.
    if (column & 1) return row == picked.Row || row == picked.Row + 1;
    // Here the columns differ by one, so the picked cell is in an odd column: one picked at row 3
    // touches rows 2 and 3 of the even columns beside it.
    return row == picked.Row || row == picked.Row - 1;
}

bool IsNextToSelection(int row, int column) {
    for (int i = 0; i < Game.PathLength; ++i) {
        if (CellsTouch(row, column, Game.SelectionPath[i])) return true;
    }
    return false;
}

void TryAddTile(int row, int column, bool redraw) {
    if (row < 0 || row >= BoardRows || column < 0 || column >= BoardColumns) return;
    if (Game.PathLength >= MaxPathLength) return;
    Tile& tile = Game.Board[row][column];
    if (tile.Flags & TileMovingMask) return;
    // Tested before anything changes, so a refused tile leaves no trace. With one place left, a Q
    // is refused while other letters still fit.
    if (Game.WordLength + LettersOf(tile.Letter) > MaxWordLength) return;

    tile.Flags |= TileSelected;
    Game.SelectionPath[Game.PathLength++] = CellPos{row, column};
    AppendTileLetters(tile.Letter);
    if (redraw) {
        View.DrawStatusText();
        View.DrawCell(row, column);
    }
}

void TruncateSelection(unsigned n) {
    // The dropped cells are read from the path, so this runs before PathLength shrinks. Each flag
    // is cleared before its cell is redrawn.
    for (int i = static_cast<int>(n); i < Game.PathLength; ++i) {
        const CellPos& cell = Game.SelectionPath[i];
        Game.Board[cell.Row][cell.Column].Flags &= ~static_cast<uint32_t>(TileSelected);
        View.DrawCell(cell.Row, cell.Column);
    }
    if (static_cast<int>(n) < Game.PathLength) Game.PathLength = static_cast<int32_t>(n);
    // The word is spelled again from the kept cells because a Q makes letter and cell counts
    // differ, so it cannot simply be cut at n.
    Game.WordLength = 0;
    Game.CurrentWord[0] = 0;
    for (int i = 0; i < Game.PathLength; ++i) {
        const CellPos& cell = Game.SelectionPath[i];
        AppendTileLetters(Game.Board[cell.Row][cell.Column].Letter);
    }
    View.DrawStatusText();
}
