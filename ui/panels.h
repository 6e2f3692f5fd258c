// The status line, the score panel and the time bar with its icon.
// All draw on CurrentDC, set by the caller (the full repaint, the board's
// taps, the animation, the scoring and the game flow).
#pragma once

#include <cstdint>

void DrawStatusPanel();
// What to tap next, the level, the pause mark, or the word being picked with its value.
void DrawStatusText();
void DrawScorePanel();
// The score number; draws nothing before the score panel has been drawn once.
void DrawScoreValue();
// Returns true when the bar has run empty (the game flow ends the game then).
bool DrawTimeBar();
// The TIME icon in the text colour on the background colour; nothing when
// its bitmap is missing. Drawn by DrawTimeBar when the bar's colour changes.
void DrawTimeIcon();

// Where the score's digits start: set by the first DrawScorePanel from the
// width of "Score:", 0 before (not stored with the records).
extern int32_t ScoreValueX;
