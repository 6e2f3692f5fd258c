// Board painting, with and without the tile image cache: the banners and the
// round number, the selected and clearing looks, the Q tile, offset rounds,
// ground gaps and the falling columns.
#include <gtest/gtest.h>

#include <string>

#include "board/paint/board_fall_paint.h"
#include "board/paint/board_paint.h"
#include "board/paint/board_tile_paint.h"
#include "platform/draw/gfx_draw.h"
#include "state/records.h"
#include "tests/support/client_screen.h"
#include "ui/colour_scheme.h"
#include "ui/tile_cache.h"

namespace {

using platform::Colour;

constexpr const char* Letters =
    "ABCDEFGHI" "JKLMNOPQR" "STUVWXYZA" "BCDEFGHIJ" "KLMNOPQRS" "TUVWXYZAB" "CDEFGHIJK" "LMNOPQRST";
constexpr Colour Sentinel = platform::ColourFromHex(0xFF00FF);

class BoardPaint : public ClientScreenTest, public testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        Open({0, GetParam()});
        DealTestBoard(Letters);
        Fill(Sentinel);
    }
    bool Cached() const { return GetParam(); }

    // The 24 by 24 picture at (x, y) is the cache's image of `letter` in `band`.
    bool ShowsCacheImage(int x, int y, char16_t letter, int band) const {
        for (int j = 0; j < 24; ++j)
            for (int i = 0; i < 24; ++i)
                if (At(x + i, y + j) != platform::BitmapPixel(TileImageCache.Bitmap, CacheColumn(letter) * 24 + i, band + j))
                    return false;
        return true;
    }
    // The picture at (x, y) is a raised tile bearing `text` (empty: blank):
    // the cache's image where it has one, else the directly drawn tile.
    void ExpectRaised(int row, int column, std::u16string text) {
        const int x = column * 24, y = row * 24;
        const bool letter = text.size() == 1 && text[0] >= u'A' && text[0] <= u'Z';
        if (Cached() && (text.empty() || letter || text == u"Qu")) {
            EXPECT_TRUE(ShowsCacheImage(x, y, text.empty() ? u' ' : text[0], RaisedBand))
                << "cell " << row << "," << column;
            return;
        }
        OnReference([&] { DrawTileDirect(x, y, text.data(), int(text.size()), false); });
        EXPECT_TRUE(SameAsReference(x, y, 24, 24)) << "cell " << row << "," << column;
    }
    int InkInFace(int x, int y) const {
        int ink = 0;
        for (int j = 3; j < 22; ++j)
            for (int i = 3; i < 22; ++i) ink += At(x + i, y + j) != Colours.TileFace;
        return ink;
    }
};

TEST_P(BoardPaint, Round7PausedSpellsRoundAndNothingIsHighlighted) {
    Game.Round = 7;
    Game.Paused = 1;
    Game.Board[2][2].Flags = TileSelected;
    Game.Board[5][5].Flags = TileSelected;
    Game.Board[6][1].Flags = TileClearing;
    DrawBoard();
    const std::u16string round = u"ROUND";
    for (int row = 0; row < 8; ++row)
        for (int column = 0; column < 9; ++column) {
            if (row == 2 && column >= 2 && column <= 6) {
                ExpectRaised(row, column, round.substr(size_t(column - 2), 1));
            } else if (row == 4 && column == 4) {
                ExpectRaised(row, column, u"7");
            } else {
                ExpectRaised(row, column, u"");
            }
        }
}

struct RoundCase {
    int Round;
    const char16_t* Column3;
    const char16_t* Column4;
    const char16_t* Column5;
};

TEST_P(BoardPaint, RoundNumbersAreDrawnDirectlyInRowFour) {
    for (const RoundCase& c : {RoundCase{7, u"", u"7", u""}, RoundCase{42, u"", u"42", u""},
                               RoundCase{123, u"1", u"2", u"3"}, RoundCase{1234, u"2", u"3", u"4"}}) {
        SCOPED_TRACE(c.Round);
        Game.Phase = PhaseReady;
        Game.Round = c.Round;
        DrawBoard();
        ExpectRaised(4, 3, c.Column3);
        ExpectRaised(4, 4, c.Column4);
        ExpectRaised(4, 5, c.Column5);
        ExpectRaised(4, 2, u"");
        ExpectRaised(4, 6, u"");
    }
}

TEST_P(BoardPaint, RoundWonShowsItsBannerOnlyOnceTheTilesHaveSettled) {
    Game.Phase = PhaseRoundWon;
    Game.AnimationRunning = 1;
    Game.Board[3][3].Flags = TileClearing;
    DrawBoard();
    for (int row = 0; row < 8; ++row)
        for (int column = 0; column < 9; ++column)
            if (row != 3 || column != 3) ExpectRaised(row, column, u"");
    for (int j = 0; j < 24; ++j)
        for (int i = 0; i < 24; ++i) ASSERT_EQ(At(72 + i, 72 + j), Colours.BoardGround) << i << "," << j;

    Game.AnimationRunning = 0;
    Game.Board[3][3].Flags = 0;
    DrawBoard();
    for (int column = 2; column <= 6; ++column) ExpectRaised(2, column, std::u16string(1, u"ROUND"[column - 2]));
    for (int column = 3; column <= 5; ++column) ExpectRaised(4, column, std::u16string(1, u"WON"[column - 3]));
    ExpectRaised(3, 3, u"");
}

TEST_P(BoardPaint, GameOverSpellsGameOver) {
    Game.Phase = PhaseGameOver;
    DrawBoard();
    for (int column = 2; column <= 5; ++column) ExpectRaised(2, column, std::u16string(1, u"GAME"[column - 2]));
    for (int column = 3; column <= 6; ++column) ExpectRaised(4, column, std::u16string(1, u"OVER"[column - 3]));
    ExpectRaised(2, 6, u"");
    ExpectRaised(4, 2, u"");
}

TEST_P(BoardPaint, EveryTileInPlayShowsItsLetterAndQShowsQu) {
    DrawBoard();
    for (int row = 0; row < 8; ++row)
        for (int column = 0; column < 9; ++column) {
            const char16_t letter = Letters[row * 9 + column];
            ExpectRaised(row, column, letter == u'Q' ? std::u16string(u"Qu") : std::u16string(1, letter));
            EXPECT_GT(InkInFace(column * 24, row * 24), 10);
        }
    if (!Cached()) {
        // "Qu" is two letters in the narrow font: wider than any one letter.
        int first = 24, last = -1;
        for (int j = 3; j < 22; ++j)
            for (int i = 3; i < 22; ++i)
                if (At(7 * 24 + i, 24 + j) != Colours.TileFace) {
                    first = std::min(first, i);
                    last = std::max(last, i);
                }
        EXPECT_GE(last - first + 1, 14);
    }
}

TEST_P(BoardPaint, SelectedShowsFaceColouredLetterOnGroundAndClearingIsGround) {
    Game.Board[1][1].Flags = TileSelected;  // 'K'
    Game.Board[1][2].Flags = TileClearing;
    DrawCell(1, 1);
    DrawCell(1, 2);
    const int x = 24, y = 24;
    if (Cached()) {
        EXPECT_TRUE(ShowsCacheImage(x, y, u'K', SelectedBand));
    }
    int face = 0;
    for (int j = 0; j < 24; ++j)
        for (int i = 0; i < 24; ++i) {
            const Colour c = At(x + i, y + j);
            EXPECT_NE(c, Colours.TileHighlight);
            EXPECT_NE(c, Colours.TileShadow);
            face += c == Colours.TileFace;
            ASSERT_EQ(At(48 + i, y + j), Colours.BoardGround) << "clearing " << i << "," << j;
        }
    EXPECT_EQ(At(x + 1, y + 1), Colours.BoardGround);
    EXPECT_GT(face, 10);
}

TEST_P(BoardPaint, OffsetRoundShowsTopEdgesAndFootHalfCells) {
    Game.OffsetColumns = 1;
    DrawBoard();
    for (int column = 1; column < 9; column += 2) {
        SCOPED_TRACE(column);
        const int x = column * 24;
        // Rows 13..23 of a blank raised tile at y 1..11 under a ground line.
        for (int i = 0; i <= 24; ++i) EXPECT_EQ(At(x + i, 0), Colours.BoardGround);
        EXPECT_EQ(At(x + 12, 1), Colours.TileFace);  // tile row 13
        EXPECT_EQ(At(x + 12, 9), Colours.TileFace);  // tile row 21
        EXPECT_EQ(At(x + 12, 10), Colours.TileShadow);
        EXPECT_EQ(At(x + 12, 11), Colours.TileShadow);
        EXPECT_EQ(At(x + 1, 11), Colours.TileHighlight);
        EXPECT_EQ(At(x + 23, 5), Colours.TileShadow);
        for (int j = 1; j <= 9; ++j)
            for (int i = 3; i <= 21; ++i) ASSERT_EQ(At(x + i, j), Colours.TileFace) << "no letter " << i << "," << j;
        // The foot half-cell: rows 0..11 of a blank raised tile at y 180..191.
        EXPECT_EQ(At(x + 12, 180), Colours.BoardGround);
        EXPECT_EQ(At(x + 12, 181), Colours.TileHighlight);
        EXPECT_EQ(At(x + 12, 182), Colours.TileHighlight);
        EXPECT_EQ(At(x + 12, 183), Colours.TileFace);
        EXPECT_EQ(At(x + 12, 191), Colours.TileFace);
        EXPECT_EQ(At(x + 23, 186), Colours.TileShadow);
        // The odd column's tiles sit 12 pixels higher: row 1 starts at y 12.
        EXPECT_EQ(At(x + 12, 12), Colours.BoardGround);
        EXPECT_EQ(At(x + 12, 13), Colours.TileHighlight);
    }
    // Nothing below the board's line on row 192.
    for (int i = 0; i < 216; ++i) {
        EXPECT_EQ(At(i, 192), Colours.BoardGround) << i;
        EXPECT_EQ(At(i, 193), Sentinel) << i;
    }
}

TEST_P(BoardPaint, GapsBelowATileAreGroundDownToTheNextTile) {
    for (int gap : {20, 24, 30, 40}) {
        SCOPED_TRACE(gap);
        Fill(Sentinel);
        Game.Board[3][2].Top = 30;
        Game.Board[4][2].Top = 30 + 24 + gap;
        DrawCell(3, 2);
        const int x = 48;
        EXPECT_EQ(At(12, 12), Sentinel);  // nothing was drawn elsewhere
        if (Cached()) {
            EXPECT_TRUE(ShowsCacheImage(x, 30, Letters[3 * 9 + 2], RaisedBand));
        }
        for (int i = 0; i < 24; ++i) {
            EXPECT_EQ(At(x + i, 29), Sentinel);
            for (int j = 54; j < 54 + gap; ++j) ASSERT_EQ(At(x + i, j), Colours.BoardGround) << i << "," << j;
            EXPECT_EQ(At(x + i, 54 + gap), Sentinel);
        }
    }
}

TEST_P(BoardPaint, ATileAboveTheBoardDrawsOnlyTheVisiblePartOfItsGap) {
    Game.Board[0][4].Top = -30;  // gap of 30 to the row-1 tile at 24
    DrawCell(0, 4);
    for (int j = 0; j < 30; ++j)
        for (int i = -1; i <= 24; ++i) {
            const bool ground = j < 24 && i >= 0 && i < 24;
            ASSERT_EQ(At(96 + i, j), ground ? Colours.BoardGround : Sentinel) << i << "," << j;
        }
}

// A column drawn frame by frame ends up as a full repaint of the new state would draw it.
struct FallCase {
    int Column;
    bool Offset;
    int Bottom;     // the new Top of row 6; rows 0..5 stack on it
    int FirstMoved;  // rows from here down to 6 moved 8 pixels this frame
};

TEST_P(BoardPaint, FallingColumnMatchesAFullRepaint) {
    for (const FallCase& c : {FallCase{3, false, 118, 0}, FallCase{3, false, 124, 0}, FallCase{5, true, 120, 0},
                              FallCase{8, false, 140, 0}, FallCase{2, false, 130, 6}, FallCase{7, true, 110, 4}}) {
        SCOPED_TRACE(c.Column);
        DealTestBoard(Letters);
        Game.OffsetColumns = c.Offset ? 1 : 0;
        int32_t old_tops[8] = {};
        // The falling run (rows 0..6) moves down 8 pixels; row 7 is at rest.
        for (int r = 0; r <= 6; ++r) {
            Tile& t = Game.Board[r][c.Column];
            t.Flags = TileFalling;
            // A gap inside the run too; resting rows sit where the moved ones were.
            t.Top = c.Bottom - (6 - r) * 24 - (r < 3 ? 6 : 0) - (r < c.FirstMoved ? 8 : 0);
            old_tops[r] = r >= c.FirstMoved ? t.Top - 8 : t.Top;
        }
        for (int r = 0; r <= 6; ++r) std::swap(Game.Board[r][c.Column].Top, old_tops[r]);
        Fill(Sentinel);
        DrawBoard();
        for (int r = 0; r <= 6; ++r) std::swap(Game.Board[r][c.Column].Top, old_tops[r]);
        DrawFallingColumn(c.Column, 7, old_tops);
        OnReference([] { DrawBoard(); });
        EXPECT_TRUE(SameAsReference(0, 0, 217, 193));
    }
}

TEST_P(BoardPaint, AFallingTileWithoutALetterIsCopiedBlank) {
    // A tile that never got a letter (or a damaged stored one) must not send
    // the cache copy outside the cache: it shows the blank tile.
    Game.Board[3][4].Letter = 0;
    int32_t old_tops[8];
    for (int r = 0; r < 8; ++r) old_tops[r] = Game.Board[r][4].Top;
    old_tops[3] -= 6;
    DrawFallingColumn(4, 4, old_tops);
    if (Cached()) {
        EXPECT_TRUE(ShowsCacheImage(96, 72, u' ', RaisedBand));
    } else {
        for (int j = 0; j < 24; ++j)
            for (int i = 1; i < 24; ++i) ASSERT_EQ(At(96 + i, 72 + j), Sentinel);  // nothing on screen to move
    }
}

// Whether a tile's gap comes out of the cache's ground band in the tile's own
// copy (a raised tile with up to 24 rows of gap) or is filled apart: a mark
// in the ground band shows which.
class CachedGapCopy : public ClientScreenTest {};

TEST_F(CachedGapCopy, ARaisedTileTakesUpTo24RowsOfGapInItsCopy) {
    struct Case {
        int Gap;
        bool Selected;
        bool OneCopy;
    };
    constexpr Colour Mark = platform::ColourFromHex(0x123456);
    for (const Case& c : {Case{20, false, true}, Case{24, false, true}, Case{30, false, false},
                          Case{20, true, false}}) {
        SCOPED_TRACE(testing::Message() << "gap " << c.Gap << (c.Selected ? " selected" : " raised"));
        DealTestBoard(Letters);
        Fill(Sentinel);
        Tile& tile = Game.Board[3][2];  // 'U'
        tile.Top = 30;
        tile.Flags = c.Selected ? uint32_t(TileSelected) : 0u;
        Game.Board[4][2].Top = 30 + 24 + c.Gap;
        const int mark_x = CacheColumn(tile.Letter) * 24 + 5;
        ASSERT_TRUE(platform::WritePixel(TileImageCache.Context, mark_x, GroundBand + 10, Mark));
        DrawCell(3, 2);
        EXPECT_EQ(At(48 + 5, 30 + 24 + 10), c.OneCopy ? Mark : Colours.BoardGround);
        for (int j = 0; j < 24; ++j)  // the tile itself is its image
            for (int i = 0; i < 24; ++i)
                ASSERT_EQ(At(48 + i, 30 + j), platform::BitmapPixel(TileImageCache.Bitmap, CacheColumn(tile.Letter) * 24 + i,
                                                                     (c.Selected ? SelectedBand : RaisedBand) + j));
        for (int i = 0; i < 24; ++i) EXPECT_EQ(At(48 + i, 30 + 24 + c.Gap), Sentinel) << i;
        RenderTileImages();
    }
}

INSTANTIATE_TEST_SUITE_P(CacheOrDirect, BoardPaint, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& p) { return p.param ? "Cached" : "Direct"; });

}  // namespace
