// The goal panel's two lines of text, composed for the present phase and goal,
// and the decimal numbers they are written with.
// Pure: the goal panel's DrawGoalText calls it and draws what it gives.
#pragma once

#include <cstdint>

// Room for either line, terminator included.
constexpr int GoalLineCapacity = 64;

// Fills both lines (zero-terminated; an empty line 2 clears it on screen).
void ComposeGoalLines(char16_t* line1, char16_t* line2);

// Appends n in decimal (a minus sign first when negative) to the
// zero-terminated text; returns the new length. The caller's buffer has room.
int AppendNumber(char16_t* text, int64_t n);
