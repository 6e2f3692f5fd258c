// The timing constants of the game.
#pragma once

#include <cstdint>

constexpr uint32_t MsPerSecond = 1000;
constexpr uint32_t RoundTime = 120000;  // ms: a round's time, the bar's full scale
constexpr uint32_t DoubleTapMs = 500;   // ms: the double-tap window
constexpr uint32_t FrameMs = 70;        // ms: one animation frame
