// A virtual tick counter for the logic tests and a driver that delivers
// GameTimer ticks when they fall due, as the window's message loop would.
#pragma once

#include <cstdint>

namespace vclock {

// Installs the virtual clock as the tick source, starting at `start`.
void Install(uint32_t start);
uint32_t Now();
void Set(uint32_t tick);

// Moves the clock on by ms, delivering every timer tick due on the way, each
// at its due tick. Returns the number of ticks delivered.
int Advance(uint32_t ms);
// Delivers ticks until the timer stops or `limit` ms have passed; returns
// the ticks delivered.
int RunUntilTimerStops(uint32_t limit = 600000);

}  // namespace vclock
