// Board search with a prefix tree: a depth-first walk along paths of
// touching tiles, pruned as soon as the letters so far start no word.
#include "programs/soak/word_finder.h"

#include <cstdlib>
#include <unordered_set>

// Finds the words a board can spell by walking the board and a prefix tree in step. The tree is
// filled first, through WordTrie::Add; FindWords then starts at each cell with a letter, and Walk
// recurses over the neighbours CellsTouch accepts while the tree still has a child for the next
// letter. One Search is shared by all levels: path, letters and picked marks are undone on the way
// back, while the words seen and the output persist over all starts. On an offset board cell (2,
// 1) touches (1, 0) and (2, 0) but not (3, 0).
bool CellsTouch(BoardCell a, BoardCell b, bool offsetColumns) {
    const int dc = b.Column - a.Column;
    if (dc < -1 || dc > 1) return false;
    const int dr = b.Row - a.Row;
    if (dc == 0) return dr >= -1 && dr <= 1 && dr != 0;
    if (!offsetColumns) return dr >= -1 && dr <= 1;
    // An odd-column cell r overlaps the even-column cells r - 1 and r.
    if (b.Column % 2 == 1) return dr == 0 || dr == 1;
    return dr == 0 || dr == -1;
}

// The root is node 0 and -1 marks a missing child. A zeroed node would have all its children
// pointing back at the root.
WordTrie::WordTrie() { nodes_.push_back(Node{}); for (int32_t& c : nodes_[0].Child) c = -1; }

void WordTrie::Add(std::string_view word) {
    if (word.size() < 3 || word.size() > 8) return;
    for (size_t i = 0; i < word.size(); ++i) {
        if (word[i] < 'a' || word[i] > 'z') return;
        // "quit" passes; "qat" and a final q do not. The whole word is checked before the first
        // node is made, so a refused word leaves no branch behind.
        if (word[i] == 'q' && (i + 1 >= word.size() || word[i + 1] != 'u')) return;
    }
    int32_t node = 0;
    for (char c : word) {
        const int k = c - 'a';
        if (nodes_[static_cast<size_t>(node)].Child[k] < 0) {
            Node fresh{};
            for (int32_t& child : fresh.Child) child = -1;
            // push_back may move the nodes, so the parent is looked up again by index instead of
            // through a reference held across the call.
            nodes_.push_back(fresh);
            nodes_[static_cast<size_t>(node)].Child[k] = static_cast<int32_t>(nodes_.size() - 1);
        }
        node = nodes_[static_cast<size_t>(node)].Child[k];
    }
    // A word added twice counts once.
    if (!nodes_[static_cast<size_t>(node)].Word) ++words_;
    nodes_[static_cast<size_t>(node)].Word = true;
}

void AddWordList(WordTrie& trie, std::string_view list) {
    size_t start = 0;
    while (start < list.size()) {
        size_t end = list.find('\n', start);
        if (end == std::string_view::npos) end = list.size();
        std::string_view word = list.substr(start, end - start);
        if (!word.empty() && word.back() == '\r') word.remove_suffix(1);
        trie.Add(word);
        // After a last line without a newline this is size() + 1, which also ends the loop. Empty
        // lines reach Add and fail its length test.
        start = end + 1;
    }
}

namespace {

struct Search {
    const BoardLetters* Board;
    const WordTrie* Trie;
    size_t Limit;
    std::vector<FoundWord>* Out;
    std::unordered_set<std::string> Seen;
    std::vector<BoardCell> Path;
    char Letters[10] = {};  // the word so far; a fixed buffer keeps the walk free of allocation
    size_t Length = 0;
    bool Picked[FinderRows][FinderColumns] = {};
};

// Expects the tile that led to node to be in Path, Letters and Picked already, and leaves all
// three as it found them.
void Walk(Search& s, int32_t node) {
    if (s.Out->size() >= s.Limit) return;
    const WordTrie::Node& here = s.Trie->At(node);
    if (here.Word && s.Length >= 3) {
        std::string word(s.Letters, s.Length);
        if (s.Seen.insert(word).second) s.Out->push_back({std::move(word), s.Path});
    }
    if (s.Length >= 8) return;
    // The game lets a tile touch any picked tile; following the last one
    // alone finds words as well and keeps the walk small.
    {
        // A copy, because push_back below may move the elements of Path.
        const BoardCell from = s.Path.back();
        for (int dr = -1; dr <= 1; ++dr) {
            for (int dc = -1; dc <= 1; ++dc) {
                const BoardCell cell{from.Row + dr, from.Column + dc};
                if (cell.Row < 0 || cell.Row >= FinderRows || cell.Column < 0 || cell.Column >= FinderColumns) continue;
                // Also skips the starting tile itself, at dr = dc = 0, since it is marked as
                // picked.
                if (s.Picked[cell.Row][cell.Column]) continue;
                if (!CellsTouch(from, cell, s.Board->OffsetColumns)) continue;
                const char16_t letter = s.Board->Letter[cell.Row][cell.Column];
                if (letter < u'A' || letter > u'Z') continue;
                int32_t next = here.Child[letter - u'A'];
                const bool q = letter == u'Q';
                if (q && s.Length + 2 > 8) continue;  // "qu" would pass 8 letters
                // A Q tile takes two steps down the tree, q and then u, but adds one cell to the
                // path.
                if (next >= 0 && q) next = s.Trie->At(next).Child['u' - 'a'];
                if (next < 0) continue;
                s.Picked[cell.Row][cell.Column] = true;
                s.Path.push_back(cell);
                s.Letters[s.Length++] = static_cast<char>('a' + (letter - u'A'));
                if (q) s.Letters[s.Length++] = 'u';
                Walk(s, next);
                // Takes back both letters of a Q, so Length again matches the path.
                s.Length -= q ? 2 : 1;
                s.Path.pop_back();
                s.Picked[cell.Row][cell.Column] = false;
                if (s.Out->size() >= s.Limit) return;
            }
        }
    }
}

}  // namespace

std::vector<FoundWord> FindWords(const BoardLetters& board, const WordTrie& trie, size_t limit) {
    std::vector<FoundWord> out;
    Search s{&board, &trie, limit, &out, {}, {}};
    for (int row = 0; row < FinderRows; ++row) {
        for (int column = 0; column < FinderColumns; ++column) {
            const char16_t letter = board.Letter[row][column];
            if (letter < u'A' || letter > u'Z') continue;
            int32_t next = trie.At(trie.Root()).Child[letter - u'A'];
            const bool q = letter == u'Q';
            if (next >= 0 && q) next = trie.At(next).Child['u' - 'a'];
            if (next < 0) continue;
            s.Picked[row][column] = true;
            // Each start gets a fresh one-cell path, while Seen carries over, so a word found from
            // an earlier cell is not listed again.
            s.Path.assign(1, BoardCell{row, column});
            s.Length = 0;
            s.Letters[s.Length++] = static_cast<char>('a' + (letter - u'A'));
            if (q) s.Letters[s.Length++] = 'u';
            Walk(s, next);
            s.Picked[row][column] = false;
        }
    }
    return out;
}
