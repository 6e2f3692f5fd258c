// The status line, the score panel and the time bar with its icon.
// All draw on CurrentDC, set by the caller (the full repaint, the board's
// taps, the animation, the scoring and the game flow).
#pragma once

#include <cstdint>

void DrawStatusPanel();
// What to tap next, the level, the pause mark, or the word being picked with its value.
void DrawStatusText();
// The score panel; the first one fixes where the digits start (ThisRun.ScoreValueX).
void DrawScorePanel();
// The score number; draws nothing before the score panel has been drawn once.
void DrawScoreValue();
// Returns true when the bar has run empty (the game flow ends the game then).
bool DrawTimeBar();
// The TIME icon in the text colour on the background colour; nothing when
// its bitmap is missing. Drawn by DrawTimeBar when the bar's colour changes.
void DrawTimeIcon();
