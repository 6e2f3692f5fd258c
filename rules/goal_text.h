// The goal panel's two lines of text, composed for the present phase and goal.
// Pure: the goal panel's DrawGoalText calls it and draws what it gives.
#pragma once

// Room for either line, terminator included.
constexpr int GoalLineCapacity = 64;

// Fills both lines (zero-terminated; an empty line 2 clears it on screen).
void ComposeGoalLines(char16_t* line1, char16_t* line2);
