// The timing constants of a run, set once at start-up and never changed.
#pragma once

#include <cstdint>

extern uint32_t MsPerSecond;  // 1000
extern uint32_t RoundTime;    // 120000 ms: a round's time, the bar's full scale
extern uint32_t DoubleTapMs;  // 500 ms: the double-tap window
extern uint32_t FrameMs;      // 70 ms: one animation frame

// Called by start-up (and by test fixtures) before anything reads them.
void SetRunConstants();
