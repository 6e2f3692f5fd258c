// The goal panel: its frame and its two lines of text.
// All draw on CurrentDC, set by the caller.
#pragma once

// Composes the two goal lines for the present phase and goal and draws them.
void DrawGoalText();
// Draws one line (1 or 2) of the goal panel; returns the text's width in pixels.
int DrawGoalLine(const char16_t* text, int line);
// Frames the panel and draws its text (part of the full repaint).
void DrawGoalPanel();
