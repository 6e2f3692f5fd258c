// The soak player's own view of the board: which cells touch, and which
// words a board spells along paths of touching tiles.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "programs/soak/rule_invariants.h"
#include "programs/soak/word_finder.h"

namespace {

// One pair of cells with the answer expected in the plain grid (Offset false) or the offset layout
// (Offset true).
struct TouchCase {
    BoardCell A, B;
    bool Offset;
    bool Touch;
};

TEST(SoakWordFinder, CellsTouchInBothLayouts) {
    // In the plain grid the diagonals touch as well, but a cell does not touch itself. With offset
    // columns, a tile in an even column touches its own row and the next one in the neighbouring
    // columns, and a tile in an odd column its own row and the one before. So (3,2) touches (4,3)
    // but not (2,3), while (3,3) touches (2,2) but not (4,2).
    const TouchCase cases[] = {
        {{0, 0}, {1, 1}, false, true},  {{0, 0}, {0, 2}, false, false}, {{4, 4}, {4, 4}, false, false},
        {{3, 2}, {3, 3}, true, true},   {{3, 2}, {4, 3}, true, true},   {{3, 2}, {2, 3}, true, false},
        {{3, 3}, {2, 2}, true, true},   {{3, 3}, {3, 2}, true, true},   {{3, 3}, {4, 2}, true, false},
        {{3, 3}, {2, 3}, true, true},   {{3, 3}, {4, 3}, true, true},   {{3, 3}, {2, 3}, false, true},
        {{2, 2}, {1, 3}, false, true},  {{2, 2}, {1, 3}, true, false},  {{2, 2}, {3, 3}, true, true},
    };
    for (const TouchCase& c : cases) {
        EXPECT_EQ(CellsTouch(c.A, c.B, c.Offset), c.Touch)
            << "(" << c.A.Row << "," << c.A.Column << ")-(" << c.B.Row << "," << c.B.Column << ") offset " << c.Offset;
    }
}

BoardLetters Board(std::initializer_list<const char*> rows, bool offset = false) {
    BoardLetters b;
    b.OffsetColumns = offset;
    int r = 0;
    for (const char* row : rows) {
        // A dot becomes letter 0, a cell that cannot be picked. A long row is cut at
        // FinderColumns, but rows are not counted here, so pass no more than Letter holds.
        for (int c = 0; c < FinderColumns && row[c] != '\0'; ++c) b.Letter[r][c] = row[c] == '.' ? 0 : row[c];
        ++r;
    }
    return b;
}

// The pointer leads into the caller's vector, so keep that vector alive and unchanged while using
// it.
const FoundWord* Find(const std::vector<FoundWord>& found, const std::string& word) {
    auto it = std::find_if(found.begin(), found.end(), [&](const FoundWord& f) { return f.Word == word; });
    return it == found.end() ? nullptr : &*it;
}

TEST(SoakWordFinder, FindsWordsAlongPathsOfTouchingTiles) {
    WordTrie trie;
    AddWordList(trie, "cat\nact\nquit\nqat\nto\nDog\nquits\nabcdefghi\nzzz\n");
    EXPECT_EQ(trie.WordCount(), 5u);  // "qat" has no tile, "to" is short, "Dog" not lower case, 9 letters too long

    // S at (3,3) touches T at (2,2) diagonally, which extends quit to quits.
    const BoardLetters board = Board({
        "CAT......",
        ".........",
        "QIT.ZZ...",
        "...S.Z...",
    });
    const std::vector<FoundWord> found = FindWords(board, trie);
    const FoundWord* cat = Find(found, "cat");
    ASSERT_NE(cat, nullptr);
    EXPECT_EQ(cat->Cells, (std::vector<BoardCell>{{0, 0}, {0, 1}, {0, 2}}));
    EXPECT_EQ(Find(found, "act"), nullptr) << "C and T do not touch";
    const FoundWord* quit = Find(found, "quit");
    ASSERT_NE(quit, nullptr);
    EXPECT_EQ(quit->Cells.size(), 3u) << "a Q tile reads qu";
    ASSERT_NE(Find(found, "quits"), nullptr);
    EXPECT_NE(Find(found, "zzz"), nullptr);  // (2,4), (2,5), (3,5)
    // The four are cat, quit, quits and zzz. The three Z tiles all touch each other, so six
    // different paths spell zzz, yet it is listed once.
    EXPECT_EQ(found.size(), 4u) << "each word once";
}

TEST(SoakWordFinder, OffsetRoundsShiftWhichTilesTouch) {
    WordTrie trie;
    AddWordList(trie, "ace\n");
    // A at (1,0) and C at (1,1); where E may stand to finish the word.
    struct Case {
        BoardCell E;
        bool Offset;
        bool Found;
    };
    // C stands in an odd column, so with the offset it reaches rows 0 and 1 of column 2: E at
    // (0,2) works and at (2,2) does not. In the plain grid both are diagonal neighbours. E at
    // (2,1) is right below C, but at (3,1) it is two rows away.
    const Case cases[] = {
        {{0, 2}, true, true},  {{2, 2}, true, false}, {{2, 1}, true, true},
        {{0, 2}, false, true}, {{2, 2}, false, true}, {{3, 1}, false, false},
    };
    for (const Case& c : cases) {
        BoardLetters b = Board({"..", "AC"}, c.Offset);
        b.Letter[c.E.Row][c.E.Column] = u'E';
        EXPECT_EQ(FindWords(b, trie).size(), c.Found ? 1u : 0u)
            << "E at (" << c.E.Row << "," << c.E.Column << ") offset " << c.Offset;
    }
    // A cell the player cannot pick (letter 0) breaks the path.
    EXPECT_EQ(FindWords(Board({"ACE"}), trie).size(), 1u);
    EXPECT_TRUE(FindWords(Board({"A.E"}), trie).empty());
}

TEST(SoakWordFinder, WordPointsAreLengthTimesLetterValues) {
    // Length and sum come from the spelled word, not the tiles: quit counts four letters though it
    // fills three tiles.
    EXPECT_EQ(SoakWordPoints("quit"), 28u);  // 4 x (3 + 2 + 1 + 1)
    EXPECT_EQ(SoakWordPoints("cat"), 12u);   // 3 x (2 + 1 + 1)
    EXPECT_EQ(SoakWordPoints("jazz"), 64u);  // 4 x (5 + 1 + 5 + 5)
}

}  // namespace
