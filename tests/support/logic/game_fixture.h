// The common ground of the logic tests: a fresh game on the virtual clock
// and the recording view, and small helpers to lay out boards and tap cells.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

#include "state/records.h"

namespace fixture {

// Where the virtual clock starts: far from 0, so the first tap is no double tap.
constexpr uint32_t StartTick = 5000000;

// Zeroed records, the virtual clock at StartTick, an empty recording,
// seed 1, the run state as at program start (ResetRunState).
void ResetAll();

// A round in play at `level` on a board whose letters are given row by row
// (72 letters, row 0 first); the goal is a WordCount of 99 words of 3+.
void StartPlaying(int level, const char* letters, bool offset = false);

// A board of at-rest tiles with these 72 letters.
void LayBoard(const char* letters);

// Taps the middle of the visible cell (row, column) through HandleTap.
void TapCell(int row, int column);

// The folder standing for the user's "Software" key in these tests.
std::string StoreFolder();

// The 8x9 board's letters as 8 lines, for failure messages.
std::string BoardText();

}  // namespace fixture

inline bool operator==(const CellPos& a, const CellPos& b) { return a.Row == b.Row && a.Column == b.Column; }
inline std::ostream& operator<<(std::ostream& out, const CellPos& cell) {
    return out << "(" << cell.Row << ", " << cell.Column << ")";
}

class LogicTest : public ::testing::Test {
protected:
    void SetUp() override { fixture::ResetAll(); }
};
