// Finding words on a board as a player would: a path of tiles, each touching
// the one picked before it, a Q tile reading "qu", 3 to 8 letters. Pure: works on a copy of the letters, knows nothing of the game.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct BoardCell {
    int Row = 0;
    int Column = 0;
    bool operator==(const BoardCell&) const = default;
};

constexpr int FinderRows = 8;
constexpr int FinderColumns = 9;

// What the finder sees: each cell's letter ('A'..'Z'), or 0 for a cell that
// cannot be picked (moving, or hidden in an offset round).
struct BoardLetters {
    char16_t Letter[FinderRows][FinderColumns] = {};
    bool OffsetColumns = false;
};

// Whether two cells touch: square neighbourhood, or the hexagonal one of an
// offset round (odd columns half a tile up).
bool CellsTouch(BoardCell a, BoardCell b, bool offsetColumns);

// A prefix tree of the words a board can spell, built once.
class WordTrie {
public:
    // Takes lower-case words of 3 to 8 letters a..z; skips every other word
    // and any word with a "q" not followed by "u" (no tile spells it).
    void Add(std::string_view word);
    size_t WordCount() const { return words_; }

    struct Node {
        int32_t Child[26];
        bool Word;
    };
    const Node& At(int32_t index) const { return nodes_[static_cast<size_t>(index)]; }
    int32_t Root() const { return 0; }

    WordTrie();

private:
    std::vector<Node> nodes_;
    size_t words_ = 0;
};

struct FoundWord {
    std::string Word;                // lower case, "qu" for a Q tile
    std::vector<BoardCell> Cells;    // in picking order
};

// Every word of `trie` the board spells, each once (the first way found,
// searching from the top-left cell). At most `limit` words.
std::vector<FoundWord> FindWords(const BoardLetters& board, const WordTrie& trie, size_t limit = 4000);

// Builds the trie from a newline-separated list.
void AddWordList(WordTrie& trie, std::string_view list);
