// The board tap: pixel to cell, neighbourhoods, picking limits, submit,
// double tap and RowBlast.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/board_tap.h"
#include "board/selection.h"
#include "rules/game_flow.h"
#include "state/run_constants.h"
#include "state/run_state.h"
#include "tests/support/logic/game_fixture.h"
#include "tests/support/logic/recording_view.h"
#include "tests/support/logic/test_dictionary.h"
#include "tests/support/logic/virtual_clock.h"

namespace {

using fixture::TapCell;

// Row 0 spells CAT from column 0; Q tiles sit in row 1.
constexpr const char* Letters =
    "CATERSLIN"
    "QAQUIZENO"
    "BDFGHJKMP"
    "RSTVWXYAE"
    "IOUEAIOUE"
    "LMNOPRSTU"
    "ABCDEFGHI"
    "JKLMNOPQR";

// Every test here begins in a started Easy round with the known letters. The string holds eight
// rows of nine, so the tile at (row, column) is letter row * 9 + column: (2, 2) is letter 20, an
// F.
class BoardTap : public LogicTest {
protected:
    void SetUp() override {
        LogicTest::SetUp();
        fixture::StartPlaying(LevelEasy, Letters);
    }
    // Copies only the first PathLength entries; anything the array still holds beyond them is no
    // part of the selection.
    std::vector<CellPos> Path() const { return {Game.SelectionPath, Game.SelectionPath + Game.PathLength}; }
    // Reads up to the terminating zero, so a comparison with Word() also fails if the word is not
    // ended at its new length.
    std::u16string Word() const { return Game.CurrentWord; }
};

struct PixelCase {
    bool offset;
    int x;
    int y;
    int row;  // -1: ignored; 8: pauses
    int column;
};

class PixelToCell : public BoardTap, public ::testing::WithParamInterface<PixelCase> {};

// The layout is set before the tap because the same pixel can mean another row, or no tile, when
// columns are offset.
TEST_P(PixelToCell, PicksIgnoresOrPauses) {
    const PixelCase& c = GetParam();
    Game.OffsetColumns = c.offset;
    HandleTap(static_cast<int16_t>(c.x), static_cast<int16_t>(c.y));
    if (c.row < 0) {
        EXPECT_EQ(Game.PathLength, 0);
        EXPECT_EQ(Game.Paused, 0);
        EXPECT_EQ(ThisRun.LastTapTick, 0u);  // not even the tap time is taken
        EXPECT_TRUE(view::Drawn().empty());
    } else if (c.row == 8) {
        // A tap below the board pauses and must not pick a tile as well.
        EXPECT_EQ(Game.Paused, 1);
        EXPECT_EQ(Game.PathLength, 0);
    } else {
        ASSERT_EQ(Game.PathLength, 1);
        EXPECT_EQ(Game.SelectionPath[0], (CellPos{c.row, c.column}));
        EXPECT_EQ(ThisRun.LastTapTick, fixture::StartTick);
    }
}

// Cells are 24 pixels square, so nine columns end at x = 216 and eight rows at y = 192. With
// offset columns the odd ones sit 12 pixels higher: in column 1, y = 35 gives (35 - 12) / 24 + 1 =
// row 1 and y = 36 gives row 2. Their top half cell, y 0 to 11, and the strip from 180 to 191 pick
// nothing. From y = 192 down a tap pauses, even right of the board at x = 230.
INSTANTIATE_TEST_SUITE_P(
    Layouts, PixelToCell,
    ::testing::Values(PixelCase{false, 215, 191, 7, 8}, PixelCase{false, 216, 100, -1, 0}, PixelCase{false, 100, 192, 8, 0},
                      PixelCase{false, 230, 250, 8, 0}, PixelCase{false, -1, 10, -1, 0}, PixelCase{false, 10, -1, -1, 0},
                      PixelCase{false, 0, 0, 0, 0}, PixelCase{true, 30, 0, -1, 0}, PixelCase{true, 30, 11, -1, 0},
                      PixelCase{true, 30, 12, 1, 1}, PixelCase{true, 47, 35, 1, 1}, PixelCase{true, 30, 36, 2, 1},
                      PixelCase{true, 30, 156, 7, 1}, PixelCase{true, 30, 179, 7, 1}, PixelCase{true, 30, 180, -1, 0},
                      PixelCase{true, 30, 191, -1, 0}, PixelCase{true, 30, 192, 8, 0}, PixelCase{true, 50, 0, 0, 2},
                      PixelCase{true, 50, 23, 0, 2}, PixelCase{true, 50, 191, 7, 2}, PixelCase{true, 50, 192, 8, 0}));

struct NeighbourCase {
    bool offset;
    CellPos picked;
    CellPos tested;
    bool expected;
};

class Neighbours : public BoardTap, public ::testing::WithParamInterface<NeighbourCase> {};

// An empty path has no neighbours, so the question is asked once before the pick and again after
// it.
TEST_P(Neighbours, FollowTheLayout) {
    const NeighbourCase& c = GetParam();
    Game.OffsetColumns = c.offset;
    EXPECT_FALSE(IsNextToSelection(c.tested.Row, c.tested.Column));  // empty path
    TryAddTile(c.picked.Row, c.picked.Column, false);
    EXPECT_EQ(IsNextToSelection(c.tested.Row, c.tested.Column), c.expected);
}

// With offset columns, (3, 2) covers y 72 to 95 and the raised (3, 3) covers 60 to 83, so an even
// column touches the same row and the next one in an odd column, and an odd column touches the
// same row and the one before. Without the offset, diagonal tiles count as neighbours too. Two
// cells apart is too far in either layout.
INSTANTIATE_TEST_SUITE_P(
    Layouts, Neighbours,
    ::testing::Values(NeighbourCase{true, {3, 2}, {3, 3}, true}, NeighbourCase{true, {3, 2}, {4, 3}, true},
                      NeighbourCase{true, {3, 2}, {2, 3}, false}, NeighbourCase{true, {3, 3}, {2, 2}, true},
                      NeighbourCase{true, {3, 3}, {3, 2}, true}, NeighbourCase{true, {3, 3}, {4, 2}, false},
                      NeighbourCase{true, {3, 3}, {2, 3}, true}, NeighbourCase{true, {3, 3}, {4, 3}, true},
                      NeighbourCase{false, {3, 3}, {2, 3}, true}, NeighbourCase{false, {3, 3}, {4, 3}, true},
                      NeighbourCase{false, {3, 2}, {2, 3}, true}, NeighbourCase{false, {3, 3}, {4, 2}, true},
                      NeighbourCase{false, {3, 3}, {3, 5}, false}, NeighbourCase{false, {3, 3}, {5, 3}, false},
                      NeighbourCase{true, {3, 3}, {3, 5}, false}, NeighbourCase{true, {3, 2}, {5, 2}, false}));

TEST_F(BoardTap, PickRedrawsStatusThenCell) {
    TapCell(0, 0);
    // A first pick is no neighbour of the empty path: the (empty) drop redraws the status too.
    EXPECT_EQ(view::Drawn(), (std::vector<std::string>{"DrawStatusText", "DrawStatusText", "DrawCell 0 0"}));
    EXPECT_EQ(Game.Board[0][0].Flags, TileSelected);
    EXPECT_EQ(Word(), u"C");
    // Each draw has to happen while a drawing context is open; the recording view counts those
    // that do not.
    EXPECT_EQ(view::DrawsOutsideContext, 0);
}

TEST_F(BoardTap, PathMayBranchBackNextToAnEarlierTile) {
    TapCell(0, 0);
    TapCell(1, 1);
    TapCell(2, 2);
    TapCell(0, 1);  // touches (0, 0) and (1, 1), not (2, 2)
    EXPECT_EQ(Path(), (std::vector<CellPos>{{0, 0}, {1, 1}, {2, 2}, {0, 1}}));
    EXPECT_EQ(Word(), u"CAFA");
}

TEST_F(BoardTap, FarTapStartsANewWord) {
    TapCell(0, 0);
    TapCell(0, 1);
    // Forgets the calls of the first two picks, so the list below is the far tap alone: the two
    // dropped cells and the status, then the new pick's status and cell.
    view::ClearCalls();
    TapCell(5, 5);
    EXPECT_EQ(Path(), (std::vector<CellPos>{{5, 5}}));
    EXPECT_EQ(Game.Board[0][0].Flags, 0u);
    EXPECT_EQ(view::Drawn(), (std::vector<std::string>{"DrawCell 0 0", "DrawCell 0 1", "DrawStatusText",
                                                       "DrawStatusText", "DrawCell 5 5"}));
}

// What a tap on a picked tile does depends on its place in the path: an earlier tile drops the
// whole word, the last one submits it. The clock stands still throughout, yet the repeated tap on
// the last tile makes no blast, as the path holds more than one tile.
TEST_F(BoardTap, EarlierTileDropsTheWordAndLastTileSubmitsIt) {
    testdict::UseWords({"cat"});
    TapCell(0, 0);
    TapCell(0, 1);
    TapCell(0, 2);
    TapCell(0, 1);  // the second tile: all three dropped, nothing submitted
    EXPECT_EQ(Game.PathLength, 0);
    EXPECT_EQ(Game.WordLength, 0);
    EXPECT_EQ(view::Count("Sound"), 0);
    for (int column = 0; column < 3; ++column) EXPECT_EQ(Game.Board[0][column].Flags, 0u);

    TapCell(0, 0);
    TapCell(0, 1);
    TapCell(0, 2);
    TapCell(0, 2);  // the last tile: submitted and accepted
    EXPECT_EQ(view::Only({"Sound"}), (std::vector<std::string>{"Sound 0"}));
    EXPECT_EQ(Game.Score, 12u);
    EXPECT_EQ(Game.PathLength, 0);
}

// The dictionary is empty, so any submitted word is refused with Sound 1. That sound tells a
// refusal from a silent drop, and shows that letters are counted, not tiles: Q brings QU, which
// makes two tiles three letters.
TEST_F(BoardTap, TwoTilesSubmitOnlyWithAQTile) {
    testdict::UseWords({});
    TapCell(0, 0);
    TapCell(0, 1);
    TapCell(0, 1);  // two letters: dropped
    EXPECT_EQ(Game.PathLength, 0);
    EXPECT_EQ(view::Count("Sound"), 0);

    vclock::Advance(1000);
    TapCell(1, 0);  // Q
    TapCell(1, 1);  // A: "QUA", three letters
    TapCell(1, 1);
    EXPECT_EQ(view::Only({"Sound"}), (std::vector<std::string>{"Sound 1"}));  // submitted, refused
    EXPECT_EQ(Game.PathLength, 0);
}

// The limit is on letters, so PathLength and WordLength part ways once a Q tile is in: six single
// tiles and a Q are seven tiles but eight letters.
TEST_F(BoardTap, WordHoldsAtMostEightLetters) {
    // Six single letters, then a Q tile fits (8); with seven it does not.
    const CellPos six[] = {{2, 0}, {2, 1}, {2, 2}, {2, 3}, {2, 4}, {2, 5}};
    for (const CellPos& cell : six) TryAddTile(cell.Row, cell.Column, false);
    TryAddTile(1, 2, false);  // Q
    EXPECT_EQ(Game.PathLength, 7);
    EXPECT_EQ(Game.WordLength, 8);
    EXPECT_EQ(Word(), u"BDFGHJQU");
    TryAddTile(3, 0, false);
    EXPECT_EQ(Game.PathLength, 7);

    // Empties the path so that the same six tiles can be picked again for the second half.
    TruncateSelection(0);
    for (const CellPos& cell : six) TryAddTile(cell.Row, cell.Column, false);
    TryAddTile(2, 6, false);
    TryAddTile(1, 2, false);  // Q refused at seven letters
    EXPECT_EQ(Game.WordLength, 7);
    EXPECT_EQ(Game.Board[1][2].Flags, 0u);
    // The refused Q leaves the word open: one letter of room remains, and a single-letter tile
    // still takes it.
    TryAddTile(2, 7, false);
    EXPECT_EQ(Game.WordLength, 8);
    TryAddTile(3, 0, false);  // eight letters: nothing more
    EXPECT_EQ(Game.PathLength, 8);
    // Eight letters need a ninth place for the terminating zero.
    EXPECT_EQ(Game.CurrentWord[8], 0);
}

// A moving tile is refused, but the tap still counts for the selection: next to the path it
// changes nothing, away from it the old word is dropped. The tile's own flags must come through
// untouched, or its fall would be lost.
TEST_F(BoardTap, MovingTilesCannotBePicked) {
    TapCell(0, 0);
    Game.Board[1][0].Flags = TileFalling;
    Game.Board[5][5].Flags = TilePendingFall;
    TapCell(1, 0);  // a neighbour: nothing changes
    EXPECT_EQ(Path(), (std::vector<CellPos>{{0, 0}}));
    TapCell(5, 5);  // not a neighbour: the selection is dropped, nothing picked
    EXPECT_EQ(Game.PathLength, 0);
    EXPECT_EQ(Game.Board[0][0].Flags, 0u);
    EXPECT_EQ(Game.Board[5][5].Flags, static_cast<uint32_t>(TilePendingFall));
}

// Cells taken by a blast, in path order, as StartClearing draws them.
std::vector<std::string> BlastedCells() {
    std::vector<std::string> cells;
    bool inClearing = false;
    for (const std::string& call : view::Drawn()) {
        // The first status draw opens the list and the next one closes it, so cells drawn before
        // or after the clearing are left out. Taking nine characters off "DrawCell 4 3" leaves "4
        // 3".
        if (call == "DrawStatusText") {
            if (inClearing) break;
            inClearing = true;
            continue;
        }
        if (inClearing && call.rfind("DrawCell", 0) == 0) cells.push_back(call.substr(9));
    }
    return cells;
}

// A second tap exactly DoubleTapMs after the first still blasts; the next test takes one
// millisecond more and gets an unpick instead.
TEST_F(BoardTap, DoubleTapWindowIsInclusive) {
    TapCell(4, 4);
    vclock::Advance(DoubleTapMs);
    // Without this the first recorded call would belong to the first tap, not to the blast.
    view::ClearCalls();
    TapCell(4, 4);
    ASSERT_FALSE(view::Drawn().empty());
    EXPECT_EQ(view::Drawn()[0], "Sound 2");
    EXPECT_EQ(BlastedCells(), (std::vector<std::string>{"4 4", "4 3", "4 5"}));
}

TEST_F(BoardTap, LateSecondTapUnpicksAndAThirdTapBlasts) {
    TapCell(4, 4);
    vclock::Advance(DoubleTapMs + 1);
    TapCell(4, 4);
    EXPECT_EQ(Game.PathLength, 0);
    EXPECT_EQ(ThisRun.LastTappedCell, (CellPos{4, 4}));
    EXPECT_EQ(view::Count("Sound"), 0);
    // The window is counted from the second tap, which left nothing picked; the remembered tile
    // alone turns the third tap into a blast, and the blast then forgets it.
    vclock::Advance(DoubleTapMs);
    view::ClearCalls();
    TapCell(4, 4);
    EXPECT_EQ(view::Drawn()[0], "Sound 2");
    EXPECT_EQ(ThisRun.LastTappedCell, NoTappedCell);
}

// A run starts remembering no tile: a first tap on the top-left tile right
// after the clock's zero picks it rather than blasting its row.
TEST_F(BoardTap, TheFirstTapOfARunNearTickZeroPicks) {
    ResetRunState();
    // With the last tap time at zero, a tap at this tick is exactly inside the inclusive window,
    // so only the absence of a remembered tile keeps it from being a double tap.
    vclock::Set(DoubleTapMs);
    TapCell(0, 0);
    EXPECT_EQ(Path(), (std::vector<CellPos>{{0, 0}}));
    EXPECT_EQ(view::Count("Sound"), 0);
}

TEST_F(BoardTap, RememberedTileIsForgottenByAnotherTap) {
    TapCell(4, 4);
    vclock::Advance(DoubleTapMs + 1);
    TapCell(4, 4);  // unpicked and remembered
    TapCell(6, 6);  // picks elsewhere, forgets (4, 4)
    EXPECT_EQ(ThisRun.LastTappedCell, NoTappedCell);
    // Moves past the window so that the second tap on (6, 6) drops the tile rather than blasting
    // it.
    vclock::Advance(DoubleTapMs + 1);
    TapCell(6, 6);  // drops (6, 6) and remembers it
    TapCell(4, 4);  // within the window, but not the remembered tile
    EXPECT_EQ(Path(), (std::vector<CellPos>{{4, 4}}));
    EXPECT_EQ(view::Count("Sound"), 0);
}

struct BlastCase {
    bool offset;
    CellPos tapped;
    std::vector<std::string> taken;
};

class Blast : public BoardTap, public ::testing::WithParamInterface<BlastCase> {};

// RowBlast is called directly, without taps, so the cells and the cost do not depend on the double
// tap timing. Each case costs the same 1000 ms, including those at the edge that take only two
// tiles.
TEST_P(Blast, TakesTheTappedTileAndItsSideNeighbours) {
    const BlastCase& c = GetParam();
    Game.OffsetColumns = c.offset;
    RowBlast(c.tapped.Row, c.tapped.Column);
    EXPECT_EQ(BlastedCells(), c.taken);
    EXPECT_EQ(Game.TimeRemaining, RoundTime - 1000);  // penalty 100: 1000 ms
    EXPECT_EQ(Game.TimeFactor, 99u);
}

// The tapped tile comes first, then its left and right side tiles, and a side beyond the board is
// left out. With offset columns a tile touches two on each side and the upper one is taken: row 5
// of the raised column 3 takes row 4 beside it, while row 5 of column 4 takes row 5.
INSTANTIATE_TEST_SUITE_P(
    Cases, Blast,
    ::testing::Values(BlastCase{false, {3, 0}, {"3 0", "3 1"}}, BlastCase{false, {3, 8}, {"3 8", "3 7"}},
                      BlastCase{true, {5, 3}, {"5 3", "4 2", "4 4"}}, BlastCase{true, {5, 4}, {"5 4", "5 3", "5 5"}},
                      BlastCase{false, {0, 4}, {"0 4", "0 3", "0 5"}}));

TEST_F(BoardTap, BlastSkipsAFallingSideTileAndStillChargesInFull) {
    Game.Level = LevelMedium;
    // Kept before the blast, which pulls the deadline itself forward; the charge is read from the
    // difference.
    const uint32_t deadline = Game.RoundDeadline;
    // The left side tile is in motion, so the blast takes only the tapped tile and the right one,
    // and the price does not shrink with it.
    Game.Board[2][3].Flags = TileFalling;
    RowBlast(2, 4);
    EXPECT_EQ(BlastedCells(), (std::vector<std::string>{"2 4", "2 5"}));
    EXPECT_EQ(Game.RoundDeadline, deadline - 1000);
}

}  // namespace
