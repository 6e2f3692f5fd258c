// The board's cells with their looks and texts, the whole board, the side
// strip and the full repaint.
#include "board/paint/board_paint.h"

#include "board/paint/board_tile_paint.h"
#include "rules/panel/goal_panel.h"
#include "state/records.h"
#include "ui/colour_scheme.h"
#include "ui/current_dc.h"
#include "ui/panels.h"
#include "ui/primitives.h"
#include "ui/screen_layout.h"
#include "ui/tile_cache.h"

namespace {

// What a cell shows: up to two characters, or nothing.
struct CellText {
    char16_t Chars[2] = {0, 0};
    int Count = 0;  // 0: nothing shown
};

CellText One(char16_t c) { return {{c, 0}, 1}; }
CellText Two(char16_t a, char16_t b) { return {{a, b}, 2}; }

bool OddOffsetColumn(int column) { return Game.OffsetColumns == 1 && column % 2 == 1; }

// The round number in row 4: one cell up to 99, three cells from 100 on.
CellText RoundNumberText(int column) {
    const uint32_t round = uint32_t(Game.Round);
    auto digit = [](uint32_t d) { return char16_t(u'0' + d); };
    if (round <= 9) return column == 4 ? One(digit(round)) : CellText{};
    if (round <= 99) return column == 4 ? Two(digit(round / 10), digit(round % 10)) : CellText{};
    switch (column) {
        case 3: return One(digit((round / 100) % 10));
        case 4: return One(digit((round % 100) / 10));
        case 5: return One(digit(round % 10));
        default: return {};
    }
}

// The banner spelled across rows 2 and 4: `top` in columns 2.., `bottom` in columns 3...
CellText BannerText(int row, int column, const char16_t* banner, int top_length) {
    if (row == 2 && column >= 2 && column < 2 + top_length) return One(banner[column - 2]);
    const int bottom_length = 8 - top_length;
    if (row == 4 && column >= 3 && column < 3 + bottom_length) return One(banner[top_length + column - 3]);
    return {};
}

CellText TextOfCell(int row, int column, const Tile& tile) {
    const bool between = !Game.Paused && Game.AnimationRunning == 0;
    if (Game.Phase == PhaseReady || Game.Paused) {
        if (row == 4) return RoundNumberText(column);
        return BannerText(row, column, u"ROUNDWON", 5);  // row 4 is the number instead
    }
    if (Game.Phase == PhaseRoundWon && between) return BannerText(row, column, u"ROUNDWON", 5);
    if (Game.Phase == PhaseGameOver && between) return BannerText(row, column, u"GAMEOVER", 4);
    if (Game.Phase == PhasePlaying) {
        // A clearing tile and the untappable top tile of an offset column show nothing.
        if ((tile.Flags & TileClearing) != 0 || (row == 0 && OddOffsetColumn(column))) return {};
        return tile.Letter == u'Q' ? Two(u'Q', u'u') : One(tile.Letter);
    }
    return {};
}

bool Highlighted(const Tile& tile) {
    if (Game.Phase == PhaseReady || Game.Paused) return false;
    return (tile.Flags & (TileSelected | TileClearing)) != 0;
}

// The cache image for a shown text, or 0 when it has none (digits).
char16_t CacheImageOf(const CellText& text) {
    if (text.Count == 0) return u' ';
    if (text.Count == 2) return text.Chars[0] == u'Q' && text.Chars[1] == u'u' ? u'Q' : 0;
    const char16_t c = text.Chars[0];
    return c >= u'A' && c <= u'Z' && c != u'Q' ? c : 0;
}

}  // namespace

void DrawCell(int row, int column) {
    const Tile& tile = Game.Board[row][column];
    const bool odd = OddOffsetColumn(column);
    const int e = odd ? CellSize / 2 : 0;
    const int x = column * CellSize;
    const int y = tile.Top - e;
    const int floor = (row == 7 ? ScreenLayout::BoardBottomLine : Game.Board[row + 1][column].Top) - e;
    const int gap = floor - (y + CellSize) > 0 ? floor - (y + CellSize) : 0;
    if (y + CellSize < 0) {  // wholly above the board
        if (gap > 0) FillGround(x, y + CellSize, gap);
        return;
    }
    const CellText text = TextOfCell(row, column, tile);
    const bool highlighted = Highlighted(tile);
    const bool top_edge = row == 0 && odd && (tile.Flags & TileFalling) == 0;

    if (TileImageCacheExists()) {
        const char16_t image = CacheImageOf(text);
        if (image != 0) {
            BlitTile(image, x, y, gap, top_edge, highlighted);
            return;
        }
    }
    FillGround(x, y + CellSize, gap);
    platform::Region* saved = nullptr;
    if (top_edge) {
        SaveClip(saved);
        platform::IntersectClipRect(CurrentDC, {x, 1, x + CellSize, 13});
    }
    DrawTileDirect(x, y, text.Chars, text.Count, highlighted);
    if (top_edge) {
        RestoreClip(saved);
        DrawTopEdge(x);
    }
}

void DrawBoard() {
    for (int row = 0; row < BoardRows; ++row)
        for (int column = 0; column < BoardColumns; ++column) DrawCell(row, column);
    platform::Pen* before = platform::SelectPen(CurrentDC, GroundPen);
    DrawLine(ScreenLayout::BoardRightLine, 0, ScreenLayout::BoardRightLine, ScreenLayout::BoardBottomLine);
    DrawLine(0, ScreenLayout::BoardBottomLine, ScreenLayout::BoardRightLine - 1, ScreenLayout::BoardBottomLine);
    if (Game.OffsetColumns == 1)
        for (int column = 1; column < BoardColumns; column += 2) DrawFootHalfCell(column);
    platform::SelectPen(CurrentDC, before);
}

void DrawSideStrip() {
    FillSolidRect(ScreenLayout::SideStrip, Colours.SideStripBackground);
    DrawTimeBar();  // its empty report matters only to the game flow's ticks
}

void RepaintAll() {
    DrawBoard();
    DrawSideStrip();
    DrawStatusPanel();
    DrawGoalPanel();
    DrawScorePanel();
}
