// Countdowns, removal, gravity and landing of the clearing animation.
#include "board/clear_animation.h"

#include "platform/system/clock.h"
#include "rules/game_view.h"
#include "rules/letter_bag.h"
#include "rules/timer_pacing.h"
#include "state/records.h"

namespace {

constexpr int32_t Gravity = 3;         // pixels per frame added to a fall
constexpr int32_t MaxTrail = 36;       // tops of a tile coming in and the one below
constexpr uint32_t NotFlag(uint32_t flag) { return ~flag; }

bool ColumnActive(int column) { return (Game.Board[0][column].Flags & TileMovingMask) != 0; }

// Counts the column's Clearing tiles down, bottom first, removing those whose
// countdown ends; notes every row's Top before the frame moves anything.
void CountDown(int column, int32_t oldTops[8]) {
    for (int row = BoardRows - 1; row >= 0; --row) {
        Tile& tile = Game.Board[row][column];
        oldTops[row] = tile.Top;
        if (!(tile.Flags & TileClearing)) continue;
        // The game never leaves a Clearing tile at 0 or below; one read from a
        // damaged file goes now, rather than never (or past the int's end).
        const bool ends = tile.ClearCountdown <= 1;
        tile.ClearCountdown = ends ? 0 : tile.ClearCountdown - 1;
        if (ends) {
            RemoveTile(row, column);
            ++row;  // the same row again: it now holds the tile from above
        }
    }
}

// Moves the column's Falling tiles, bottom first; true when any was Falling.
bool ApplyGravity(int column) {
    bool anyFalling = false;
    for (int row = BoardRows - 1; row >= 0; --row) {
        Tile& tile = Game.Board[row][column];
        if (!(tile.Flags & TileFalling)) continue;
        anyFalling = true;
        const Tile* below = row < BoardRows - 1 ? &Game.Board[row + 1][column] : nullptr;
        if (tile.FallSpeed != 0) {
            tile.Top += tile.FallSpeed;
            tile.FallSpeed += Gravity;
        } else if (!below || tile.Top < below->Top - CellSize) {
            tile.FallSpeed = Gravity;  // a gap has opened: start next frame
        }
        // A tile still above the board keeps close behind the one below it.
        if (tile.Top < 0 && below && below->Top < CellSize) {
            if (tile.Top < below->Top - MaxTrail) {
                tile.Top = below->Top - MaxTrail;
                tile.FallSpeed = below->FallSpeed;
            } else if (tile.FallSpeed < below->FallSpeed - Gravity) {
                tile.FallSpeed += 1;
            }
        }
    }
    return anyFalling;
}

}  // namespace

void StartClearing() {
    int32_t first[BoardColumns];
    for (int32_t& f : first) f = 8;

    for (int i = 0; i < Game.PathLength; ++i) {
        const int row = Game.SelectionPath[i].Row;
        const int column = Game.SelectionPath[i].Column;
        Tile& tile = Game.Board[row][column];
        tile.Flags = (tile.Flags & NotFlag(TileSelected)) | TileClearing;
        if (i + 1 < first[column]) first[column] = i + 1;
        tile.ClearCountdown = first[column];
        tile.FallSpeed = 0;
        for (int r = row - 1; r >= 0; --r) {
            Tile& above = Game.Board[r][column];
            if (!(above.Flags & TileFalling)) above.Flags |= TilePendingFall;
        }
        // A tile of an earlier word still clearing below: vanish together.
        if (row < BoardRows - 1) {
            const Tile& below = Game.Board[row + 1][column];
            if ((below.Flags & TileClearing) && below.ClearCountdown < tile.ClearCountdown) {
                tile.ClearCountdown = below.ClearCountdown;
            }
        }
        View.DrawCell(row, column);
    }

    Game.PathLength = 0;
    Game.WordLength = 0;
    Game.CurrentWord[0] = 0;
    View.DrawStatusText();

    if (!Game.AnimationRunning) {
        Game.AnimationRunning = 1;
        Game.LastFrameTick = platform::TickCount();
        AnimationFrame();
        ScheduleTimer();
    }
}

void AnimationFrame() {
    Game.AnimationRunning = 0;
    for (int column = 0; column < BoardColumns; ++column) {
        if (!ColumnActive(column)) continue;
        Game.AnimationRunning = 1;
        int32_t oldTops[BoardRows];
        CountDown(column, oldTops);
        if (ApplyGravity(column)) SettleColumn(column, oldTops);
    }
}

void RemoveTile(int row, int column) {
    for (int r = row; r >= 1; --r) {
        Tile& tile = Game.Board[r][column];
        tile = Game.Board[r - 1][column];
        if (tile.Flags & TilePendingFall) {
            tile.Flags = (tile.Flags & NotFlag(TilePendingFall)) | TileFalling;
            tile.FallSpeed = 0;
        }
    }
    Tile& fresh = Game.Board[0][column];
    const Tile& next = Game.Board[1][column];
    fresh.Letter = DrawLetter();
    fresh.Flags = TileFalling;
    fresh.FallSpeed = next.FallSpeed;
    fresh.Top = next.Top < 0 ? next.Top - CellSize : -CellSize;
}

void SettleColumn(int column, const int32_t oldTops[8]) {
    int lowest = 0;
    for (int row = BoardRows - 1; row > 0; --row) {
        if (Game.Board[row][column].Flags & TileClearing) {
            lowest = row;
            break;
        }
    }

    int k = BoardRows;
    for (int j = 0; j < BoardRows; ++j) {
        Tile& tile = Game.Board[j][column];
        if (!(tile.Flags & TileFalling)) {
            k = j;
            break;
        }
        if (j > 0) {
            Tile& above = Game.Board[j - 1][column];
            if (tile.Top < above.Top + CellSize) {  // overlapping: pass the speed on
                int32_t speed = above.FallSpeed;
                above.FallSpeed = tile.FallSpeed;
                tile.FallSpeed = speed;
                tile.Top = above.Top + CellSize;
            }
        }
        if (tile.Top >= j * CellSize) {
            tile.Top = j * CellSize;
            tile.Flags &= NotFlag(TileFalling);
            tile.FallSpeed = 0;
            if (lowest > j) tile.Flags |= TilePendingFall;  // to fall again later
        }
    }
    View.DrawFallingColumn(column, k, oldTops);
}
