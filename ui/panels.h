// The status line, the score panel and the time bar with its icon.
// All draw on CurrentDC, set by the caller.
#pragma once

void DrawStatusPanel();
// What to tap next, the level, the pause mark, or the word being picked with its value.
void DrawStatusText();
void DrawScorePanel();
// The score number; draws nothing before the score panel has been drawn once.
void DrawScoreValue();
// Returns true when the bar has run empty (the game flow ends the game then).
bool DrawTimeBar();
